/*
 * Checks the conversions between UTF-8 and two other encodings, code page 932 and little-endian
 * UTF-16. Input that has no counterpart does not stop a conversion in these cases: on the way out
 * of UTF-8 it becomes a question mark, on the way back U+FFFD, and the text around it is kept. The
 * two code page suites share one case type, and UTF-16 has a single test for the round trip and
 * the repairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::PrintTo;
using test_support::RowName;

// `from` is UTF-8 and `to` is code page bytes in the ToCp932 suite; in FromCp932 it is the other
// way round.
struct ConversionCase {
    const char* name;
    std::string from;
    std::string to;
};

class ToCp932 : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ToCp932, StoresWhatTheCodePageHoldsAndQuestionMarksTheRest) {
    EXPECT_EQ(text::Utf8ToCp932(GetParam().from), GetParam().to);
}

// Literals are split after a hex escape because the escape takes in every hex digit that follows,
// so "\x93c" would be one number. A whole character outside the code page gives one question mark,
// even the four-byte emoji, but bytes that are not valid UTF-8 give one each: the cut-off e5 b1
// becomes two.
INSTANTIATE_TEST_SUITE_P(Cases, ToCp932,
                         ::testing::Values(ConversionCase{"Ascii", "Level=1 [x]", "Level=1 [x]"},
                                           ConversionCase{"Kanji", "山田",
                                                          "\x8e"
                                                          "R\x93"
                                                          "c"},
                                           ConversionCase{"HalfWidthKana", "ｶﾙ", "\xb6\xd9"},
                                           ConversionCase{"NecSpecial", "①", "\x87\x40"},
                                           ConversionCase{"IbmExtension", "髙", "\xfb\xfc"},
                                           ConversionCase{"FullWidthTilde", "～", "\x81\x60"},
                                           ConversionCase{"NotInCodePage", "aüb", "a?b"},
                                           ConversionCase{"OutsideBasicPlane", "😀x", "?x"},
                                           ConversionCase{"InvalidUtf8",
                                                          "\xff"
                                                          "a\xc0\xaf",
                                                          "?a??"},
                                           ConversionCase{"TruncatedAtEnd", "a\xe5\xb1", "a??"}),
                         RowName());

class FromCp932 : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FromCp932, ReplacesBadBytesAndKeepsTheRest) {
    EXPECT_EQ(text::Cp932ToUtf8(GetParam().from), GetParam().to);
}

// A lead byte takes the next byte with it only if that can be a trail byte. 85 40 is a well-formed
// pair without a character, so both bytes become one U+FFFD, while 81 before a carriage return is
// replaced alone and the line end survives.
INSTANTIATE_TEST_SUITE_P(Cases, FromCp932,
                         ::testing::Values(ConversionCase{"Kanji",
                                                          "\x8e"
                                                          "R\x93"
                                                          "c",
                                                          "山田"},
                                           ConversionCase{"YenSignByteIsBackslash", "\\", "\\"},
                                           ConversionCase{"UnusedSingleBytes",
                                                          "\x80"
                                                          "a\xa0"
                                                          "b\xfd\xfe\xff",
                                                          "\uFFFDa\uFFFDb\uFFFD\uFFFD\uFFFD"},
                                           ConversionCase{"UnmappedPair", "\x85\x40z", "\uFFFDz"},
                                           ConversionCase{"LeadBeforeNonTrail", "\x81\r\n",
                                                          "\uFFFD\r\n"},
                                           ConversionCase{"LeadAtEnd", "a\x81", "a\uFFFD"},
                                           ConversionCase{"UserDefinedArea", "\xf0\x40", "\uE000"}),
                         RowName());

TEST(Utf16Le, RoundTripsAndRepairs) {
    // Each length of UTF-8 sequence, with the lead byte's highest payload bit set and clear.
    const std::string text = "aЊü山髙～😀\U0010FFFF";
    const std::string units = text::Utf8ToUtf16Le(text);
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // Six characters of two bytes and two surrogate pairs of four make 20.
    EXPECT_EQ(units, std::string("a\0\x0a\x04\xfc\0\x71\x5c\xd9\x9a\x5e\xff\x3d\xd8\x00\xde"
                                 "\xff\xdb\xff\xdf",
                                 20));
    EXPECT_EQ(text::Utf16LeToUtf8(units), text);
    // A low surrogate with nothing before it and a high surrogate at the very end: each half is
    // replaced alone, and the letter between them stays.
    EXPECT_EQ(text::Utf16LeToUtf8(std::string("\x00\xdc"
                                              "a\0\x3d\xd8",
                                              6)),
              "\uFFFDa\uFFFD");
    EXPECT_EQ(text::Utf8ToUtf16Le("\xff"), std::string("?\0", 2));
}

}  // namespace
}  // namespace kelvadro::storage_test
