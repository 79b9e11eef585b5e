/*
 * Checks three number conversions from tables of rows: text to double, double to 32-bit integer
 * and float to text. Each row runs as a test of its own, so one failing case does not hide the
 * rest. The float tests also send their text back through ParseNumber, so a change to the parser
 * can fail them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Numbers.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::PrintTo;
using test_support::RowName;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ParseCase {
    const char* name;
    // A std::string rather than a pointer, because the overflow and underflow rows build their
    // 400-digit texts at run time.
    std::string text;
    double expected;
};

class NumberParse : public ::testing::TestWithParam<ParseCase> {};

// The comparison is exact, so "1.2.3" has to give the very double that the literal 1.2 gives. A
// negative zero would still equal the expected 0.
TEST_P(NumberParse, ReadsTheLeadingNumber) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected);
}

// Parsing stops at the first character that cannot continue a plain decimal: "1e3" stops at the e
// and gives 1, "0x10" stops at the x and gives 0. Text with no digits to read gives 0, not an
// error. The long rows leave the range of a double: 1 with 400 zeros is past about 1.8e308 and
// becomes infinity, and 1e-401 is below the smallest double and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberParse,
    ::testing::Values(ParseCase{"Empty", "", 0}, ParseCase{"Integer", "1185", 1185},
                      ParseCase{"Fraction", "1185.5", 1185.5}, ParseCase{"Negative", "-1", -1},
                      ParseCase{"Plus", "+7", 7}, ParseCase{"PointZero", "1.0", 1},
                      ParseCase{"NoWholePart", ".5", 0.5}, ParseCase{"NoFraction", "5.", 5},
                      ParseCase{"LeadingBlanks", " \t 12", 12},
                      ParseCase{"TrailingText", "12abc", 12},
                      ParseCase{"SecondPointStops", "1.2.3", 1.2},
                      ParseCase{"NoExponent", "1e3", 1}, ParseCase{"NoGroups", "1,000", 1},
                      ParseCase{"NoHex", "0x10", 0}, ParseCase{"Text", "abc", 0},
                      ParseCase{"SignAlone", "-", 0}, ParseCase{"PointAlone", ".", 0},
                      ParseCase{"TwoSigns", "--1", 0}, ParseCase{"BlankAfterSign", "- 5", 0},
                      ParseCase{"FullWidthDigits", "１２", 0},
                      ParseCase{"Overflow", "1" + std::string(400, '0'), kInfinity},
                      ParseCase{"NegativeOverflow", "-9" + std::string(400, '9'), -kInfinity},
                      ParseCase{"Underflow", "0." + std::string(400, '0') + "1", 0}),
    RowName());

struct RoundCase {
    const char* name;
    double value;
    std::int32_t expected;
};

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, GoesHalfToEvenWithinInt32) {
    EXPECT_EQ(RoundToInt32(GetParam().value), GetParam().expected);
}

// 0.49999999999999994 is the last double below 0.5; adding 0.5 and taking the floor would give 1,
// since the sum rounds up to 1.0. The half past the highest value would go to the even 2147483648,
// which does not fit, so it is held at kMax. NaN has no nearest integer and is pinned to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rounding,
    ::testing::Values(
        RoundCase{"HalfUpToEven", 1185.5, 1186}, RoundCase{"HalfDownToEven", 1184.5, 1184},
        RoundCase{"NegativeHalfToEven", -1.5, -2}, RoundCase{"NegativeHalfToZero", -0.5, 0},
        RoundCase{"BelowHalf", 0.49999999999999994, 0},
        RoundCase{"AboveHalf", 2.5000000000000004, 3}, RoundCase{"Highest", 2147483647.4, kMax},
        RoundCase{"HalfPastHighest", 2147483647.5, kMax}, RoundCase{"BeyondHighest", 3e9, kMax},
        RoundCase{"Lowest", -2147483648.0, kMin}, RoundCase{"HalfPastLowest", -2147483648.5, kMin},
        RoundCase{"BeyondLowest", -3e9, kMin}, RoundCase{"Infinity", kInfinity, kMax},
        RoundCase{"NegativeInfinity", -kInfinity, kMin}, RoundCase{"NotANumber", std::nan(""), 0}),
    RowName());

struct SingleCase {
    const char* name;
    float value;
    const char* expected;
};

class SingleText : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleText, IsShortDecimalWithoutExponent) {
    const SingleCase& c = GetParam();
    const std::string text = SingleToText(c.value);
    EXPECT_EQ(text, c.expected);
    // The tolerance grows with the value: 12345678 may come back as 12345680, as 2 is below the
    // allowed 12.3. For zero it is 0, so zero has to come back exactly.
    EXPECT_NEAR(ParseNumber(text), c.value, std::abs(c.value) * 1e-6);
}

// At most seven significant digits are kept, and zeros fill the places before the point: 12345678
// becomes 1234568 and one zero. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Cases, SingleText,
                         ::testing::Values(SingleCase{"Whole", 1185.0F, "1185"},
                                           SingleCase{"Half", 1185.5F, "1185.5"},
                                           SingleCase{"Negative", -15.0F, "-15"},
                                           SingleCase{"Zero", 0.0F, "0"},
                                           SingleCase{"NegativeZero", -0.0F, "0"},
                                           SingleCase{"NoBinaryNoise", 0.1F, "0.1"},
                                           SingleCase{"Quarter", 3840.25F, "3840.25"},
                                           SingleCase{"SevenDigits", 1234567.0F, "1234567"},
                                           SingleCase{"RoundedToSeven", 12345678.0F, "12345680"},
                                           SingleCase{"FractionRounded", 1234.56789F, "1234.568"},
                                           SingleCase{"Large", 1e10F, "10000000000"},
                                           SingleCase{"Small", 0.000123F, "0.000123"}),
                         RowName());

}  // namespace
}  // namespace kelvadro::storage_test
