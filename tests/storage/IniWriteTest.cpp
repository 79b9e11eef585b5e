/*
 * Applies writes to the bytes of a settings file in memory and compares the whole result, so a
 * change outside the written line fails too. ini::WriteValue returns the new file, or nullopt if
 * the stored value is already the asked one; AfterWrites turns that into a running state for rows
 * with several writes. IniSameValue checks the nullopt answer itself, which AfterWrites would
 * hide. The last tests pass written files to ini::ReadValue to check that both sides agree on
 * names and on the 510-byte cut.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "IniFile.h"
#include "TableRows.h"
#include "TestBytes.h"

namespace kelvadro::storage_test {
namespace {

using test_support::PrintTo;
using test_support::RowName;

using namespace std::string_literals;
using namespace std::string_view_literals;

// value is a std::string so that it can carry a NUL; the names are C strings and end at one.
struct Write {
    const char* section;
    const char* key;
    std::string value;
};

// The file after a row of writes, each applied to what the one before left.
std::optional<std::string> AfterWrites(std::optional<std::string> file,
                                       const std::vector<Write>& writes) {
    for (const Write& write : writes) {
        // A nullopt result means no change, whereas a nullopt passed in means no file. Assigning
        // it to file would lose the content, and the next write would start from nothing.
        if (std::optional<std::string> next =
                ini::WriteValue(file, write.section, write.key, write.value)) {
            file = std::move(next);
        }
    }
    return file;
}

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    std::vector<Write> writes;
    std::string after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatWindowsChanges) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(AfterWrites(c.before, c.writes), c.after);
}

// New sections go to the end of the file and new keys to the end of their section, so NewFile
// comes out in the order of its writes. Writing an empty value to lonely still changes the line to
// lonely=, although it reads as empty before and after.
INSTANTIATE_TEST_SUITE_P(
    Examples, IniWrite,
    ::testing::Values(
        WriteCase{"NewFile",
                  std::nullopt,
                  {{"Game", "Level", "1"},
                   {"Location", "Left", "1185"},
                   {"Location", "Top", "200"},
                   {"Hiscore", "Score0", "37"},
                   {"Hiscore", "Name0", "ABC"},
                   {"Hiscore", "Score1", ""},
                   {"Hiscore", "Name1", "なし"},
                   {"Hiscore", "Score2", ""},
                   {"Hiscore", "Name2", ""}},
                  "[Game]\r\nLevel=1\r\n[Location]\r\nLeft=1185\r\nTop=200\r\n[Hiscore]\r\n"
                  "Score0=37\r\nName0=ABC\r\nScore1=\r\nName1=\x82\xc8\x82\xb5\r\nScore2=\r\n"
                  "Name2=\r\n"},
        WriteCase{
            "NewSection", "[A]\r\nx=1\r\n", {{"New", "k", "v"}}, "[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterOpenLine",
                  "[A]\r\nx=1",
                  {{"New", "k", "v"}},
                  "[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
        WriteCase{"FilesSpellingKept",
                  "[game]\r\nlevel=0\r\n",
                  {{"Game", "Level", "2"}},
                  "[game]\r\nlevel=2\r\n"},
        WriteCase{"KeyWithoutEquals",
                  "[G]\r\nlonely\r\n",
                  {{"G", "lonely", ""}, {"G", "new", ""}},
                  "[G]\r\nlonely=\r\nnew=\r\n"},
        WriteCase{"OthersByteForByte",
                  "; settings\n[Game]\nLevel = 1\n\n[Location]\n  Left = 1185   \nTop=200\n",
                  {{"Location", "Top", "5"}},
                  "; settings\n[Game]\nLevel = 1\n\n[Location]\n  Left = 1185   \nTop=5\n"}),
    RowName());

// A new key goes after the last line of its section that is not blank, and a comment counts as
// such a line; blank lines before the next header stay below the new key. If the file ends without
// a line end, CR LF is added first, so "[A]" does not run into "z=3". A new section's lines end in
// CR LF even in a file of bare LF or CR. A key above the first header belongs to no section: top=0
// stays, and G gets a top of its own.
INSTANTIATE_TEST_SUITE_P(
    Placement, IniWrite,
    ::testing::Values(
        WriteCase{"AfterLastNonBlankLine",
                  "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
                  {{"A", "z", "3"}},
                  "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"CommentCounts",
                  "[A]\r\nx=1\r\n; end of A\r\n\r\n[B]\r\n",
                  {{"A", "z", "3"}},
                  "[A]\r\nx=1\r\n; end of A\r\nz=3\r\n\r\n[B]\r\n"},
        WriteCase{"RightAfterHeader",
                  "[A]\r\n\r\n \r\n[B]\r\n",
                  {{"A", "z", "3"}},
                  "[A]\r\nz=3\r\n\r\n \r\n[B]\r\n"},
        WriteCase{
            "AfterOpenLastLine", "[A]\r\nx=1   ", {{"A", "z", "3"}}, "[A]\r\nx=1   \r\nz=3\r\n"},
        WriteCase{"AfterOpenHeader", "[A]", {{"A", "z", "3"}}, "[A]\r\nz=3\r\n"},
        WriteCase{"IntoFirstOfTwoSections",
                  "[A]\r\nx=1\r\n[a]\r\nz=9\r\n",
                  {{"A", "z", "3"}},
                  "[A]\r\nx=1\r\nz=3\r\n[a]\r\nz=9\r\n"},
        WriteCase{"NotIntoTextBeforeFirstHeader",
                  "top=0\r\n[G]\r\na=1\r\n",
                  {{"G", "top", "5"}},
                  "top=0\r\n[G]\r\na=1\r\ntop=5\r\n"},
        WriteCase{"NewSectionAfterLineFeed",
                  "[A]\nx=1\n",
                  {{"New", "k", "v"}},
                  "[A]\nx=1\n[New]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterCarriageReturn",
                  "[A]\rx=1\r",
                  {{"New", "k", "v"}},
                  "[A]\rx=1\r[New]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterBlankLines",
                  "[A]\r\nx=1\r\n\r\n\r\n",
                  {{"New", "k", "v"}},
                  "[A]\r\nx=1\r\n\r\n\r\n[New]\r\nk=v\r\n"},
        WriteCase{"EmptyFile", "", {{"New", "k", "v"}}, "[New]\r\nk=v\r\n"},
        WriteCase{
            "StrayLeadAtEnd", "[A]\r\nx=\x81", {{"A", "y", "2"}}, "[A]\r\nx=\x81\r\ny=2\r\n"}),
    RowName());

// The first matching line is rebuilt as key=value: "  X  =  1  " becomes "X=5", with the file's
// spelling but without its blanks. The line end is kept, and a last line without one stays so. The
// full stored text decides whether there is a change: 600 letters and the 510 written would read
// back the same, yet the line is rewritten.
INSTANTIATE_TEST_SUITE_P(
    Replacement, IniWrite,
    ::testing::Values(
        WriteCase{"KeepsLineFeed", "[A]\nx=1\ny=2\n", {{"A", "x", "5"}}, "[A]\nx=5\ny=2\n"},
        WriteCase{"KeepsCarriageReturn", "[A]\rx=1\ry=2", {{"A", "x", "5"}}, "[A]\rx=5\ry=2"},
        WriteCase{
            "KeepsItsOwnLineEnd", "[A]\nx=1\r\ny=2\n", {{"A", "x", "5"}}, "[A]\nx=5\r\ny=2\n"},
        WriteCase{"LastLineStaysOpen", "[A]\r\nx=1", {{"A", "x", "5"}}, "[A]\r\nx=5"},
        WriteCase{
            "BlanksAroundEqualsGo", "[A]\r\n  X  =  1  \r\n", {{"A", "x", "5"}}, "[A]\r\nX=5\r\n"},
        WriteCase{"OnlyFirstDuplicate",
                  "[A]\r\nx=1\r\nx=2\r\n",
                  {{"A", "x", "5"}},
                  "[A]\r\nx=5\r\nx=2\r\n"},
        WriteCase{"LongValueReplacedWhole",
                  "[A]\r\nx=" + std::string(600, 'a') + "\r\n",
                  {{"A", "x", std::string(510, 'a')}},
                  "[A]\r\nx=" + std::string(510, 'a') + "\r\n"},
        // The stored text is compared, so a quoted value written unquoted is rewritten.
        WriteCase{
            "QuotesAreStoredText", "[A]\r\nx=\"1\"\r\n", {{"A", "x", "1"}}, "[A]\r\nx=1\r\n"}),
    RowName());

// Each run of CR and LF becomes one space, so a value cannot start a new line or section. A
// character that code page 932 lacks, or a byte that is not UTF-8, becomes one "?". In the first
// cut row byte 510 is the second quote, so one more byte is stored, 511 in all. In the other,
// bytes 509 and 510 are blanks and 511 is the quote, so the text runs on to the x at 512.
INSTANTIATE_TEST_SUITE_P(
    Values, IniWrite,
    ::testing::Values(
        WriteCase{"Cp932",
                  "[H]\r\n",
                  {{"H", "n", "山田　太郎"}},
                  "[H]\r\nn=\x8e"
                  "R\x93"
                  "c\x81@\x91\xbe\x98Y\r\n"},
        WriteCase{"UnknownToCp932", "[H]\r\n", {{"H", "n", "Müller 😀"}}, "[H]\r\nn=M?ller ?\r\n"},
        WriteCase{"NotUtf8", "[H]\r\n", {{"H", "n", "a\xff\xe3\x81"}}, "[H]\r\nn=a???\r\n"},
        WriteCase{"LineBreakInjection",
                  "[Game]\r\nLevel=1\r\n[H]\r\n",
                  {{"H", "n", "x\r\n[Game]\r\nLevel=2"}},
                  "[Game]\r\nLevel=1\r\n[H]\r\nn=x [Game] Level=2\r\n"},
        WriteCase{"LineBreakRuns", "", {{"H", "n", "\ra\n\n\r\nb\r"}}, "[H]\r\nn= a b \r\n"},
        WriteCase{"EndsAtNul", "", {{"H", "n", "ab\0cd"s}}, "[H]\r\nn=ab\r\n"},
        // A value stored cut reads as the whole one does up to the cut: it never ends in the
        // quote it opens, which a read would remove with the opening one.
        WriteCase{"CutNeverClosesItsOpeningQuote",
                  "",
                  {{"H", "n", "\"" + std::string(508, 'a') + "\"bc"}},
                  "[H]\r\nn=\"" + std::string(508, 'a') + "\"b\r\n"},
        WriteCase{"CutAtBlanksBeforeItsOpeningQuote",
                  "",
                  {{"H", "n", "'" + std::string(507, 'a') + "  'x  ''y"}},
                  "[H]\r\nn='" + std::string(507, 'a') + "  'x\r\n"}),
    RowName());

// Names in the file end at a NUL, for writes as for reads: a write finds what a read finds.
INSTANTIATE_TEST_SUITE_P(Nul, IniWrite,
                         ::testing::Values(WriteCase{"NoSecondSection",
                                                     "[G\0x]\r\na=1\r\n"s,
                                                     {{"G", "b", "2"}},
                                                     "[G\0x]\r\na=1\r\nb=2\r\n"s},
                                           WriteCase{"KeyLineReplaced",
                                                     "[G]\r\na\0x=1\r\nb=2\r\n"s,
                                                     {{"G", "a", "5"}},
                                                     "[G]\r\na=5\r\nb=2\r\n"}),
                         RowName());

// The file's encoding is kept and decides what can be stored: 😀 and ü stay as they are here, where
// an unmarked file gets "?". A file of just the UTF-16 mark counts as empty but stays UTF-16. When
// the value 1A is replaced, its odd last byte goes with it, which leaves the file with an even
// length.
INSTANTIATE_TEST_SUITE_P(
    MarkedFiles, IniWrite,
    ::testing::Values(
        WriteCase{"Utf16Replace",
                  Utf16LeFile(u"[G]\r\na=1\r\nb=2\r\n"),
                  {{"G", "a", "Њ髙😀"}},
                  Utf16LeFile(u"[G]\r\na=Њ髙😀\r\nb=2\r\n")},
        WriteCase{"Utf16NewKeyAndSection",
                  Utf16LeFile(u"[G]\r\na=1"),
                  {{"G", "b", "2"}, {"H", "c", "3"}},
                  Utf16LeFile(u"[G]\r\na=1\r\nb=2\r\n[H]\r\nc=3\r\n")},
        // A last single byte stays where it is, the character that ends its line: text added
        // after it completes it with a zero byte, an edit before it leaves it alone.
        WriteCase{"Utf16OddByteKeepsItsLine",
                  Utf16LeFile(u"[G]\r\na=1") + "A",
                  {{"H", "c", "3"}},
                  Utf16LeFile(u"[G]\r\na=1A\r\n[H]\r\nc=3\r\n")},
        WriteCase{"Utf16OddByteThenNewKey",
                  Utf16LeFile(u"[G]\r\na=1") + "A",
                  {{"G", "b", "2"}},
                  Utf16LeFile(u"[G]\r\na=1A\r\nb=2\r\n")},
        WriteCase{"Utf16OddByteAfterAnEdit",
                  Utf16LeFile(u"[G]\r\na=1\r\nb=2") + "A",
                  {{"G", "a", "5"}},
                  Utf16LeFile(u"[G]\r\na=5\r\nb=2") + "A"},
        WriteCase{"Utf16OddByteInReplacedValue",
                  Utf16LeFile(u"[G]\r\na=1") + "A",
                  {{"G", "a", "5"}},
                  Utf16LeFile(u"[G]\r\na=5")},
        WriteCase{"Utf16MarkOnly", "\xFF\xFE", {{"H", "c", "3"}}, Utf16LeFile(u"[H]\r\nc=3\r\n")},
        WriteCase{"Utf8Mark",
                  Utf8BomFile("[G]\r\na=1\r\n"),
                  {{"G", "a", "山😀"}, {"H", "c", "ü"}},
                  Utf8BomFile("[G]\r\na=山😀\r\n[H]\r\nc=ü\r\n")}),
    RowName());

// There is no section field: the test asks for section A, so each file here needs a header [A] or
// [a].
struct SameValueCase {
    const char* name;
    std::string file;
    const char* key;
    std::string value;
};

class IniSameValue : public ::testing::TestWithParam<SameValueCase> {};

TEST_P(IniSameValue, LeavesTheFileUntouched) {
    const SameValueCase& c = GetParam();
    EXPECT_EQ(ini::WriteValue(c.file, "A", c.key, c.value), std::nullopt);
}

// The value is compared in its stored form: "a", CR LF, "b" first becomes "a b", which is already
// there. A match also keeps the blanks of a line: "  X =  1  " is left alone, while a different
// value would rebuild it without them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSameValue,
    ::testing::Values(SameValueCase{"Plain", "[A]\r\nx=1\r\n", "x", "1"},
                      SameValueCase{"Spaced", "[a]\r\n  X =  1  \r\n", "x", "1"},
                      SameValueCase{"Empty", "[A]\r\nx=\r\n", "x", ""},
                      SameValueCase{"LineBreakAsStored", "[A]\r\nx=a b\r\n", "x", "a\r\nb"},
                      SameValueCase{"Cp932", "[A]\r\nx=\x82\xc8\x82\xb5\r\n", "x", "なし"},
                      SameValueCase{"Utf16", Utf16LeFile(u"[A]\r\nx=なし\r\n"), "x", "なし"},
                      SameValueCase{"UpToNul", "[A]\r\nx=1\0y\r\n"s, "x", "1"},
                      SameValueCase{"Utf16OddByte", Utf16LeFile(u"[A]\r\nx=1") + "A", "x", "1A"}),
    RowName());

// The names the game asks for end at a NUL as well, so such a key still reads back.
TEST(IniWriteNul, RequestedNamesEndAtNul) {
    // The sv literals keep the text after the NUL; a plain C string would end there before the
    // call and prove nothing.
    const std::optional<std::string> file = ini::WriteValue(std::nullopt, "G\0x"sv, "a\0y"sv, "1");
    EXPECT_EQ(file, "[G]\r\na=1\r\n");
    // The tails differ from those written, z in place of x and y, so a match shows that just the
    // text before the NUL counts.
    EXPECT_EQ(ini::ReadValue(file.value_or(""), "G\0z"sv, "a\0z"sv), "1");
}

// A value the game writes into a marked file reads back whole while its code page 932 form fits
// the cut, however many bytes it takes in the file.
TEST(IniWriteMarkedFiles, ValueWithinTheCutReadsBackWhole) {
    std::string hiragana;
    std::string umlauts;  // each one "?" in code page 932
    // 255 characters of two bytes and 510 umlauts of one "?" each both count as exactly 510,
    // though they take 765 and 1020 bytes in UTF-8.
    for (int i = 0; i < 255; ++i) {
        hiragana += "あ";
        umlauts += "üü";
    }
    for (const std::string& file : {Utf8BomFile("[G]\r\n"), Utf16LeFile(u"[G]\r\n")}) {
        for (const std::string& value : {hiragana, umlauts}) {
            const std::optional<std::string> written = ini::WriteValue(file, "G", "v", value);
            // Ends the test before the dereference below, which needs a written file.
            ASSERT_TRUE(written);
            EXPECT_EQ(ini::ReadValue(*written, "G", "v"), value);
            // Starts again from the file without v, not from written. The x would be byte 511, so
            // the read leaves it out and gives the shorter value.
            const std::optional<std::string> longer = ini::WriteValue(file, "G", "v", value + "x");
            ASSERT_TRUE(longer);
            EXPECT_EQ(ini::ReadValue(*longer, "G", "v"), value);
        }
    }
}

}  // namespace
}  // namespace kelvadro::storage_test
