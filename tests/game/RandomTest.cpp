/*
 * Checks the random number generator on a fixed clock and on the real one: the values it gives,
 * the range it is cut down to, and what a reseed does. Most tests use a clock that gives the same
 * reading at every call, so their results repeat from run to run. Stream draws the values to
 * compare and moves its generator on, so the order of its calls matters.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace kelvadro {
namespace {

constexpr std::uint64_t kReading = 123456789;

std::vector<float> Stream(Random& random, int length) {
    std::vector<float> values;
    for (int i = 0; i < length; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

Random FixedRandom() {
    return Random([] { return kReading; });
}

TEST(RandomTest, NextIsWholeStepsOfTwoToTheMinus24BelowOne) {
    Random random = FixedRandom();
    for (const float r : Stream(random, 10000)) {
        ASSERT_GE(r, 0.0F);
        ASSERT_LT(r, 1.0F);
        // ldexp multiplies by 2^24 without rounding, so k / 2^24 becomes the whole number k: 0.5
        // gives 8388608. Anything finer leaves a fraction and differs from its floor.
        const float steps = std::ldexp(r, 24);
        ASSERT_EQ(steps, std::floor(steps));
    }
}

TEST(RandomTest, NextBelowCoversExactlyZeroToNMinusOne) {
    Random random = FixedRandom();
    for (const int n : {4, 5, 7, 10}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(random.NextBelow(n));
        }
        // n different integers with smallest 0 and largest n - 1 leave no gap, so the three checks
        // together prove the exact range.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n = " << n;
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), n - 1);
    }
}

TEST(RandomTest, SameClockGivesTheSameGame) {
    Random first = FixedRandom();
    Random second = FixedRandom();
    first.Reseed();
    second.Reseed();
    EXPECT_EQ(Stream(first, 50), Stream(second, 50));
}

TEST(RandomTest, ReseedsAtTheSameReadingStartDifferentStreams) {
    Random random = FixedRandom();
    const std::vector<float> beforeReseed = Stream(random, 50);
    random.Reseed();
    const std::vector<float> afterReseed = Stream(random, 50);
    random.Reseed();
    EXPECT_NE(beforeReseed, afterReseed);
    // The clock reading has not changed, so a Reseed that used the clock alone would repeat the
    // previous stream here.
    EXPECT_NE(afterReseed, Stream(random, 50));
}

TEST(RandomTest, SystemClockSeedsDifferentGames) {
    Random first;
    Random second;
    EXPECT_NE(Stream(first, 50), Stream(second, 50));
}

}  // namespace
}  // namespace kelvadro
