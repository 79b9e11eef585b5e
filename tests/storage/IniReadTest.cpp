/*
 * Passes the bytes of a whole settings file to ini::ReadValue and compares the UTF-8 text that
 * comes back, with no file on disk involved. Bytes that start with a mark are read as UTF-16 or
 * UTF-8, and the others as code page 932. A missing section, a missing key and an empty value give
 * the same empty string. IniLongValue wraps one long value in a file to check the 510-byte limit,
 * and the last table repeats that check for marked files.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "IniFile.h"
#include "TableRows.h"
#include "TestBytes.h"

namespace kelvadro::storage_test {
namespace {

using test_support::PrintTo;
using test_support::RowName;

using namespace std::string_literals;

// section and key are C strings and end at their first NUL, so the rows about NUL bytes put them
// in file, which keeps its full length.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValueAsWindowsDoes) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ini::ReadValue(c.file, c.section, c.key), c.expected);
}

// One pair of equal quotes around a value comes off; a quote without its partner, or a mixed pair,
// stays as text. Blanks outside the quotes go first, so spaced gives two blanks, x and two blanks.
const std::string kQuotes =
    "[Q]\r\nd=\"dq\"\r\ns='q'\r\nopen=\"abc\r\nmixed=\"abc'\r\none=\"\r\nempty=\"\"\r\n"
    "spaced=  \"  x  \"  \r\n";
// The second section has the same name once case is ignored, and key c stands nowhere else.
// Reading c gives an empty string, which shows that the search ends with the first matching
// section.
const std::string kDuplicates = "[G]\r\na=1\r\nb=first\r\nb=second\r\n[g]\r\na=2\r\nc=3\r\n";
// 山田　太郎 in code page 932, the full-width space included.
const std::string kYamadaCp932 =
    "\x8e"
    "R\x93"
    "c\x81@\x91\xbe\x98Y";

// A section name is trimmed inside its brackets and its header may be indented, so "[ Game ]"
// matches Game. The first "=" splits a line: eq=a=b has the key eq and the value a=b. A lone CR
// ends a line as well as CR LF does.
INSTANTIATE_TEST_SUITE_P(
    Examples, IniRead,
    ::testing::Values(
        ReadCase{"Plain", "[Game]\r\nLevel=1\r\n", "Game", "Level", "1"},
        ReadCase{"CaseIgnored", "[Game]\r\nLevel=1\r\n", "GAME", "level", "1"},
        ReadCase{"HeaderTrimmed", "[ Game ]\r\nLevel=1\r\n   [Location]   \r\nLeft=1185\r\n",
                 "Game", "Level", "1"},
        ReadCase{"IndentedHeader", "[ Game ]\r\nLevel=1\r\n   [Location]   \r\nLeft=1185\r\n",
                 "Location", "Left", "1185"},
        ReadCase{"KeyAndValueTrimmed", "[G]\r\n  a  =  x y  \r\nc=\t\t\r\neq=a=b\r\n", "G", "a",
                 "x y"},
        ReadCase{"OnlyBlanks", "[G]\r\n  a  =  x y  \r\nc=\t\t\r\neq=a=b\r\n", "G", "c", ""},
        ReadCase{"FirstEqualsSplits", "[G]\r\n  a  =  x y  \r\nc=\t\t\r\neq=a=b\r\n", "G", "eq",
                 "a=b"},
        ReadCase{"DoubleQuotes", kQuotes, "Q", "d", "dq"},
        ReadCase{"SingleQuotes", kQuotes, "Q", "s", "q"},
        ReadCase{"OpenQuote", kQuotes, "Q", "open", "\"abc"},
        ReadCase{"MixedQuotes", kQuotes, "Q", "mixed", "\"abc'"},
        ReadCase{"LoneQuote", kQuotes, "Q", "one", "\""},
        ReadCase{"EmptyQuotes", kQuotes, "Q", "empty", ""},
        ReadCase{"BlanksInsideQuotesStay", kQuotes, "Q", "spaced", "  x  "},
        ReadCase{"FirstKeyWins", kDuplicates, "G", "b", "first"},
        ReadCase{"FirstSectionWins", kDuplicates, "G", "a", "1"},
        ReadCase{"LaterSectionUnseen", kDuplicates, "G", "c", ""},
        ReadCase{"InSection", "top=0\r\n[G]\r\na=1\r\n", "G", "a", "1"},
        ReadCase{"BeforeFirstHeaderUnseen", "top=0\r\n[G]\r\na=1\r\n", "G", "top", ""},
        ReadCase{"CarriageReturnsOnly", "[Game]\rLevel=1\r[Location]\rTop=200\r", "Game", "Level",
                 "1"},
        ReadCase{"CarriageReturnsOnlyLater", "[Game]\rLevel=1\r[Location]\rTop=200\r", "Location",
                 "Top", "200"},
        ReadCase{"Cp932Name", "[Hiscore]\r\nName0=" + kYamadaCp932 + "\r\n", "Hiscore", "Name0",
                 "山田　太郎"}),
    RowName());

// Tab, vertical tab, form feed and the byte 1A are trimmed like spaces, but the full-width space
// is text and stays. A header ends at the last "]" of its line, so "[G] x]y" names the section "G]
// x". A line that opens with "[" but has no "]" is no header: "[x=5" holds the key "[x", and
// "[oops" leaves section G open for the keys below it. A key line without "=" still counts as the
// first match, so lonely reads as empty although lonely=2 follows.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniRead,
    ::testing::Values(
        ReadCase{"LineFeeds", "[G]\na=1\nb=2\n", "G", "b", "2"},
        ReadCase{"MixedLineEnds", "[G]\r\na=1\rb=2\nc=3", "G", "c", "3"},
        ReadCase{"NoFinalLineEnd", "[G]\r\na=1", "G", "a", "1"},
        ReadCase{"BlankLinesBetween", "[G]\r\n\r\n \t \n\r\na=1\r\n", "G", "a", "1"},
        ReadCase{"AllBlanksTrimmed", "[G]\r\n\x1A\v\f a\t=\f\x1A x \v\x1A\r\n", "G", "a", "x"},
        ReadCase{"FullWidthSpaceKept", "[G]\r\na=\x81@x\x81@\r\n", "G", "a", "　x　"},
        ReadCase{"TextAfterHeaderIgnored", "[Game] ; ours\r\nLevel=2\r\n", "Game", "Level", "2"},
        ReadCase{"LastBracketCloses", "[G] x]y\r\na=1\r\n", "G] x", "a", "1"},
        ReadCase{"BracketWithoutCloseIsAKey", "[G]\r\n[x=5\r\n", "G", "[x", "5"},
        ReadCase{"BracketWithoutCloseKeepsSection", "[G]\r\n[oops\r\na=1\r\n", "G", "a", "1"},
        ReadCase{"CommentLine", "[G]\r\n;a=1\r\na=2\r\n", "G", "a", "2"},
        ReadCase{"IndentedComment", "[G]\r\n  ;a=1\r\na=2\r\n", "G", "a", "2"},
        ReadCase{"HashIsOrdinary", "[G]\r\n#a=1\r\n", "G", "#a", "1"},
        ReadCase{"NoCommentAfterValue", "[G]\r\na=4 ; note\r\n", "G", "a", "4 ; note"},
        ReadCase{"KeyWithoutEquals", "[G]\r\nlonely\r\nlonely=2\r\n", "G", "lonely", ""},
        ReadCase{"SpacesInNames", "[My Game]\r\nmy key = v\r\n", "My Game", "my key", "v"},
        ReadCase{"MissingSection", "[G]\r\na=1\r\n", "H", "a", ""},
        ReadCase{"EmptyFile", "", "G", "a", ""}),
    RowName());

// A NUL ends a section's name, a key and a value where it stands, before they are trimmed or
// unquoted; a "]" or "=" after it still shapes the line.
INSTANTIATE_TEST_SUITE_P(
    Nul, IniRead,
    ::testing::Values(
        ReadCase{"EndsSectionName", "[g\0]\r\na=1\r\n"s, "G", "a", "1"},
        ReadCase{"EndsSectionNameBeforeText", "[g\0x]\r\na=1\r\n"s, "G", "a", "1"},
        ReadCase{"CutSectionComesFirst", "[g\0x]\r\na=1\r\n[g]\r\na=2\r\n"s, "G", "a", "1"},
        ReadCase{"EndsKey", "[G]\r\na\0=1\r\n"s, "G", "a", "1"},
        ReadCase{"EndsKeyWithoutEquals", "[G]\r\na\0x\r\na=2\r\n"s, "G", "a", ""},
        ReadCase{"EndsValue", "[G]\r\na=x\0y\r\n"s, "G", "a", "x"},
        ReadCase{"BeforeQuotesAreRemoved", "[G]\r\na=\"\0\"\r\n"s, "G", "a", "\""},
        ReadCase{"QuotedValueLosesItsClose", "[G]\r\na=\"x\0y\"\r\n"s, "G", "a", "\"x"},
        ReadCase{"BeforeTrimming", "[ g \0x]\r\n a \0b = x \0y\r\n"s, "G", "a", "x"},
        ReadCase{"Utf16", Utf16LeFile(u"[g\0]\r\na\0=\"\0\"\r\n"s), "G", "a", "\""}),
    RowName());

// Code page 932 bytes: only ASCII letters fold, and a second byte is never a character itself.
INSTANTIATE_TEST_SUITE_P(
    DoubleByte, IniRead,
    ::testing::Values(
        // ア is 83 41: its second byte is "A", which must not match "a" (83 61).
        ReadCase{"SecondByteNotFolded",
                 "[G]\r\n\x83"
                 "a=1\r\n",
                 "G", "ア", ""},
        ReadCase{"DoubleByteKey",
                 "[G]\r\n\x83"
                 "A=1\r\n",
                 "G", "ア", "1"},
        // 83 5D holds "]" as its second byte; the header still closes at the real "]".
        ReadCase{"SecondByteNotABracket", "[Game]\x83]\r\nLevel=2\r\n", "Game", "Level", "2"},
        ReadCase{"HalfWidthKana", "[G]\r\na=\xb6\xd9\xcd\xde\r\n", "G", "a", "ｶﾙﾍﾞ"},
        ReadCase{"InvalidBytesReplaced", "[G]\r\na=\x80x\xa0\xfd\r\nb=2\r\n", "G", "a",
                 "\uFFFDx\uFFFD\uFFFD"},
        ReadCase{"UnmappedPairIsOneCharacter", "[G]\r\na=\x85\x40!\r\n", "G", "a", "\uFFFD!"},
        ReadCase{"StrayLeadKeepsLineEnd", "[G]\r\na=x\x81\r\nb=2\r\n", "G", "b", "2"},
        ReadCase{"StrayLeadAlone", "[G]\r\na=x\x81\r\nb=2\r\n", "G", "a", "x\uFFFD"},
        ReadCase{"LeadAtEndOfFile", "[G]\r\na=\x82\xa0\x81", "G", "a", "あ\uFFFD"},
        ReadCase{"BinaryBeforeSection", "\x00\xff\xfe\x81\r\n[G]\r\na=1\r\n"s, "G", "a", "1"}),
    RowName());

// Marked files can hold characters that code page 932 lacks, such as 😀, and these come back
// intact. Broken text is replaced piece by piece: a lone surrogate gives one U+FFFD, and in UTF-8
// the bytes E5 B1 before an x give two. The bytes E5 B1 B1 are 山 in UTF-8, but without the mark
// they split into the pair E5 B1 and the single byte B1.
INSTANTIATE_TEST_SUITE_P(
    MarkedFiles, IniRead,
    ::testing::Values(
        ReadCase{"Utf16", Utf16LeFile(u"[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=山田😀\r\n"),
                 "Hiscore", "Name0", "山田😀"},
        ReadCase{"Utf16CaseIgnored", Utf16LeFile(u"[GAME]\r\nLEVEL=2\r\n"), "game", "level", "2"},
        ReadCase{"Utf16Quotes", Utf16LeFile(u"[G]\r\na = ' x '\r\n"), "G", "a", " x "},
        ReadCase{"Utf16LoneSurrogate", Utf16LeFile(u"[G]\r\na=x\xD800y\r\n"), "G", "a", "x\uFFFDy"},
        // A last single byte is the character with that byte as its code point.
        ReadCase{"Utf16OddByteIsACharacter", Utf16LeFile(u"[G]\r\na=1") + "\x41", "G", "a", "1A"},
        ReadCase{"Utf16OddByteNotAscii", Utf16LeFile(u"[G]\r\na=1") + "\xFC", "G", "a", "1ü"},
        ReadCase{"Utf8Mark", Utf8BomFile("[Hiscore]\r\nName0=山田\r\n"), "Hiscore", "Name0",
                 "山田"},
        ReadCase{"Utf8MarkInvalidBytes", Utf8BomFile("[G]\r\na=\xe5\xb1x\xff\r\n"), "G", "a",
                 "\uFFFD\uFFFDx\uFFFD"},
        // Without its mark a UTF-8 file is code page 932, as on a Japanese Windows system.
        ReadCase{"Utf8WithoutMark", "[G]\r\na=\xe5\xb1\xb1\r\n", "G", "a", "螻ｱ"}),
    RowName());

struct CutCase {
    const char* name;
    std::string value;     // as stored
    std::string expected;  // as read back
};

class IniLongValue : public ::testing::TestWithParam<CutCase> {};

TEST_P(IniLongValue, IsCutTo510BytesOnACharacterBoundary) {
    const CutCase& c = GetParam();
    // The key w gives the value a line end and a neighbour, so the cut is measured inside a file
    // and not at its end.
    EXPECT_EQ(ini::ReadValue("[G]\r\nv=" + c.value + "\r\nw=1\r\n", "G", "v"), c.expected);
}

const std::string kYama =
    "\x8e"
    "R";  // 山

// Trimming and quote removal come before the cut. Of 602 stored bytes the two quotes go first,
// then 510 of the 600 letters remain; a cut made first would lose the closing quote and keep the
// opening one. After 509 letters a pair would end at byte 511, so it is dropped whole; after 508
// it ends at 510 and fits. A blank that the cut leaves at the end is not trimmed again.
INSTANTIATE_TEST_SUITE_P(
    Cp932, IniLongValue,
    ::testing::Values(
        CutCase{"Exactly510", std::string(510, 'a'), std::string(510, 'a')},
        CutCase{"Longer", std::string(600, 'a'), std::string(510, 'a')},
        CutCase{"PairWouldSplit", std::string(509, 'a') + kYama, std::string(509, 'a')},
        CutCase{"PairFits", std::string(508, 'a') + kYama + "b", std::string(508, 'a') + "山"},
        CutCase{"QuotesRemovedFirst", "\"" + std::string(600, 'a') + "\"", std::string(510, 'a')},
        CutCase{"KeepsBlanksAtTheCut", std::string(509, 'a') + " b", std::string(509, 'a') + " "}),
    RowName());

// Repeats whole characters, whatever their size: あ takes three bytes in UTF-8 but two in code page
// 932, and the limit counts the latter.
std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Puts the value where the rows look for it, in key v of section G. あ counts as two bytes, so 200
// of them stay whole and 300 are cut to 255, which is 510 bytes; ｱ counts as one, so 510 of 600
// remain.
std::string Utf8Value(std::string_view value) {
    return Utf8BomFile("[G]\r\nv=" + std::string(value) + "\r\n");
}

// The size in the file does not matter: 300 letters take 600 bytes in UTF-16 but count as 300. 😀
// takes two units here yet counts as one byte, so after 509 letters it still fits, at exactly 510.
std::string Utf16Value(std::u16string_view value) {
    return Utf16LeFile(u"[G]\r\nv=" + std::u16string(value) + u"\r\n");
}

// In a marked file the cut counts the value as the Windows calls hand it back, in code page
// 932: a character it lacks is the one byte "?".
INSTANTIATE_TEST_SUITE_P(
    MarkedFilesCutInCp932, IniRead,
    ::testing::Values(
        ReadCase{"Utf16AsciiWhole", Utf16Value(std::u16string(300, u'a')), "G", "v",
                 std::string(300, 'a')},
        ReadCase{"Utf8HiraganaWhole", Utf8Value(Repeated("あ", 200)), "G", "v",
                 Repeated("あ", 200)},
        ReadCase{"Utf8HiraganaCut", Utf8Value(Repeated("あ", 300)), "G", "v", Repeated("あ", 255)},
        ReadCase{"Utf8HalfWidthKanaOneByte", Utf8Value(Repeated("ｱ", 600)), "G", "v",
                 Repeated("ｱ", 510)},
        ReadCase{"Utf16DoubleByteNotSplit", Utf16Value(std::u16string(509, u'a') + u"山"), "G", "v",
                 std::string(509, 'a')},
        ReadCase{"Utf16PairIsOneQuestionMark", Utf16Value(std::u16string(509, u'a') + u"😀b"), "G",
                 "v", std::string(509, 'a') + "😀"},
        ReadCase{"Utf8InvalidByteIsOneQuestionMark", Utf8Value(std::string(509, 'a') + "\xff\xff"),
                 "G", "v", std::string(509, 'a') + "\uFFFD"}),
    RowName());

}  // namespace
}  // namespace kelvadro::storage_test
