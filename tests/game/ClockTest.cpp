#include "Clock.h"

#include <gtest/gtest.h>

#include "TableRows.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvadro {
namespace {

using test_support::PrintTo;
using test_support::RowName;

GameState RunningAt(std::int16_t timeLeft) {
    GameState state;
    state.playing = true;
    state.timeLeft = timeLeft;
    return state;
}

struct ColourRow {
    const char* name;
    std::int16_t after;
    LabelColour colour;
};

class LabelColourTest : public ::testing::TestWithParam<ColourRow> {};

TEST_P(LabelColourTest, FollowsTheTimeLeftAfterATick) {
    const std::int16_t after = GetParam().after;
    const LabelColour colour = GetParam().colour;
    GameState state = RunningAt(static_cast<std::int16_t>(after + 1));
    const TickResult tick = CountDown(state);
    EXPECT_TRUE(tick.counted);
    EXPECT_EQ(state.timeLeft, after);
    EXPECT_EQ(tick.colour, colour);
    EXPECT_EQ(ColourAfterTick(after), colour);
    EXPECT_FALSE(tick.timeUp);
    EXPECT_TRUE(state.playing);
}

INSTANTIATE_TEST_SUITE_P(CountDownTest, LabelColourTest,
                         ::testing::Values(ColourRow{"Eleven", 11, LabelColour::kWhite},
                                           ColourRow{"Ten", 10, LabelColour::kWhite},
                                           ColourRow{"Nine", 9, LabelColour::kYellow},
                                           ColourRow{"Six", 6, LabelColour::kYellow},
                                           ColourRow{"Five", 5, LabelColour::kRed},
                                           ColourRow{"One", 1, LabelColour::kRed}),
                         RowName());

TEST(CountDownTest, LastSecondEndsTheGameAndLaterTicksDoNothing) {
    GameState state = RunningAt(1);
    const TickResult last = CountDown(state);
    EXPECT_TRUE(last.counted);
    EXPECT_TRUE(last.timeUp);
    EXPECT_EQ(last.colour, LabelColour::kRed);
    EXPECT_EQ(state.timeLeft, 0);
    EXPECT_FALSE(state.playing);

    const TickResult after = CountDown(state);
    EXPECT_FALSE(after.counted);
    EXPECT_FALSE(after.timeUp);
    EXPECT_EQ(state.timeLeft, 0);
}

TEST(CountDownTest, NoGameNoCount) {
    GameState state = RunningAt(20);
    state.playing = false;
    EXPECT_FALSE(CountDown(state).counted);
    EXPECT_EQ(state.timeLeft, 20);
}

TEST(FormatTimeTest, AtLeastFourDigits) {
    const std::vector<std::pair<std::int16_t, std::string>> cases{
        {-5, "-0005"}, {0, "0000"},    {5, "0005"},     {30, "0030"},
        {999, "0999"}, {1234, "1234"}, {12345, "12345"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FormatTime(seconds), text);
    }
}

}  // namespace
}  // namespace kelvadro
