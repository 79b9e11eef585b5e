/*
 * Tests the game clock: how a tick takes a second off and picks the label's colour, when the time
 * ends the game, how long a second lasts, when the timing is fixed, and how the time is written.
 * CountDown changes the state it is given and reports the rest in a TickResult, so the tests look
 * at both.
 */
#include "Clock.h"

#include <gtest/gtest.h>

#include "Click.h"
#include "GameFixtures.h"
#include "Jiggle.h"
#include "TableRows.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvadro {
namespace {

using test_support::PrintTo;
using test_support::RowName;

// The least state that CountDown needs: a running game and its seconds, with no board laid out.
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

// The rows stand at the edges of the colours: white down to 10, yellow from 9 to 6, red from 5.
class LabelColourTest : public ::testing::TestWithParam<ColourRow> {};

TEST_P(LabelColourTest, FollowsTheTimeLeftAfterATick) {
    const std::int16_t after = GetParam().after;
    const LabelColour colour = GetParam().colour;
    // Starts one second higher, as the colour belongs to the time after the tick: 10 counts down
    // to 9 and turns yellow.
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

    // The end is reported by one tick only. The next finds playing cleared, so it neither counts
    // below 0 nor says timeUp again.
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

TEST(TimingTest, TheSlowSecondLastsTenStandardOnes) {
    EXPECT_EQ(SecondMs(Timing::kStandard), 1000);
    EXPECT_EQ(SecondMs(Timing::kSlow), 10 * SecondMs(Timing::kStandard));
}

TEST(TimingTest, FixedFromTheFirstPlayPressToTheGamesEnd) {
    // The press at pixel (5, 5) lands on a blue pair, but what it does to the board is not the
    // point; it only has to start the clock.
    GameState state = test::BoardFromPicture({"223", "345", "534"});
    state.clockStarted = 0;
    EXPECT_FALSE(TimingFixedForThisGame(state)) << "dealt, no press yet";

    JiggleAnimation jiggle;
    test::RecordingCanvas canvas;
    ASSERT_TRUE(PlayPress(state, jiggle, canvas, 5, 5).clockStarted);
    EXPECT_TRUE(TimingFixedForThisGame(state)) << "the clock runs";

    // clockStarted is not reset here, so the answer depends on playing as well.
    state.playing = false;  // any end
    EXPECT_FALSE(TimingFixedForThisGame(state)) << "ended";
}

struct FormatRow {
    const char* name;
    std::int16_t seconds;
    const char* text;
};

// Zeros pad the digits to four and a minus sign comes on top, so -5 gives "-0005"; longer numbers
// are not cut.
class FormatTimeTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatTimeTest, AtLeastFourDigits) {
    EXPECT_EQ(FormatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FormatTimeTest,
    ::testing::Values(FormatRow{"Negative", -5, "-0005"}, FormatRow{"Zero", 0, "0000"},
                      FormatRow{"OneDigit", 5, "0005"}, FormatRow{"TwoDigits", 30, "0030"},
                      FormatRow{"ThreeDigits", 999, "0999"}, FormatRow{"FourDigits", 1234, "1234"},
                      FormatRow{"FiveDigits", 12345, "12345"}),
    RowName());

}  // namespace
}  // namespace kelvadro
