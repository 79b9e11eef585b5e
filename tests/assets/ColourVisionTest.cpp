/*
 * Checks the colour difference against reference pairs, and the path from sRGB values through
 * linear light and a simulated vision to Lab. The pairs run as one parameterised test over
 * DifferenceCase rows. The remaining tests walk all of kVisions and the whole 0 to 255 range.
 */
#include "ColourVision.h"
#include "TableRows.h"

#include <gtest/gtest.h>

namespace kelvadro::vision {
namespace {

using test_support::PrintTo;
using test_support::RowName;

struct DifferenceCase {
    const char* name;
    Lab first;
    Lab second;
    double expected;
};

class Ciede2000Pairs : public ::testing::TestWithParam<DifferenceCase> {};

// Published reference pairs for CIEDE2000, chosen for the parts of the formula that are easy to
// get wrong: the hue that wraps past 0°, the mean hue across it, a grey, the blue rotation.
TEST_P(Ciede2000Pairs, MatchTheReferenceValues) {
    const DifferenceCase& pair = GetParam();
    // The references have four decimals, so 5e-5 is half a unit in their last place: 2.0425
    // accepts 2.04245 to 2.04255.
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.expected, 5e-5);
    // The same pair swapped: the difference must not depend on which colour comes first, even
    // where a hue step changes sign.
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.expected, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Reference, Ciede2000Pairs,
    ::testing::Values(
        DifferenceCase{"BlueRotation", {50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        DifferenceCase{"BlueRotationFar", {50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        DifferenceCase{"FromGrey", {50, 0, 0}, {50, -1, 2}, 2.3669},
        DifferenceCase{"HueWrapsBelow180", {50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        DifferenceCase{"HueWrapsAbove180", {50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        DifferenceCase{"MeanHueWraps", {50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
        DifferenceCase{"LightnessAndHue", {50, 2.5, 0}, {73, 25, -18}, 27.1492},
        DifferenceCase{"LargeHueStep", {50, 2.5, 0}, {56, -27, -3}, 31.9030},
        DifferenceCase{
            "Greens", {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        DifferenceCase{"NearBlack", {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}),
    RowName());

TEST(ColourVision, WhiteAndBlackLookTheSameToEveryVision) {
    for (const Vision vision : kVisions) {
        SCOPED_TRACE(NameOf(vision));
        // Equal linear light in the three channels must stay a neutral white, so a and b stay at 0
        // whichever vision is simulated.
        const Lab white = LabFromLinear(Simulate(vision, {1, 1, 1}));
        EXPECT_NEAR(white.l, 100, 1e-3);
        EXPECT_NEAR(white.a, 0, 1e-3);
        EXPECT_NEAR(white.b, 0, 1e-3);
        const Lab black = LabFromLinear(Simulate(vision, {0, 0, 0}));
        EXPECT_NEAR(black.l, 0, 1e-9);
    }
}

TEST(ColourVision, EverySrgbValueSurvivesTheTripToLinearLight) {
    for (int value = 0; value <= 255; ++value) {
        EXPECT_EQ(SrgbFromLinear(LinearFromSrgb(value)), value);
    }
    // Light outside 0 to 1 is clamped to the nearest end instead of wrapping: -0.2 gives 0 and 1.3
    // gives 255.
    EXPECT_EQ(SrgbFromLinear(-0.2), 0);
    EXPECT_EQ(SrgbFromLinear(1.3), 255);
}

}  // namespace
}  // namespace kelvadro::vision
