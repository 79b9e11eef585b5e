#include "Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvadro {
namespace {

GameState RunningAt(std::int16_t timeLeft) {
    GameState state;
    state.playing = true;
    state.timeLeft = timeLeft;
    return state;
}

TEST(CountDownTest, LabelColourFollowsTheTimeLeft) {
    const std::vector<std::pair<std::int16_t, LabelColour>> cases{
        {11, LabelColour::kWhite}, {10, LabelColour::kWhite}, {9, LabelColour::kYellow},
        {6, LabelColour::kYellow}, {5, LabelColour::kRed},    {1, LabelColour::kRed}};
    for (const auto& [after, colour] : cases) {
        GameState state = RunningAt(static_cast<std::int16_t>(after + 1));
        const TickResult tick = CountDown(state);
        EXPECT_TRUE(tick.counted);
        EXPECT_EQ(state.timeLeft, after);
        EXPECT_EQ(tick.colour, colour) << "at " << after;
        EXPECT_EQ(ColourAfterTick(after), colour) << "at " << after;
        EXPECT_FALSE(tick.timeUp);
        EXPECT_TRUE(state.playing);
    }
}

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
