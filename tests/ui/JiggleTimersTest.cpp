#include <chrono>
#include <thread>

#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// The wobble's two timers in the window: what runs when, and when a count begins again.
class JiggleTimersTest : public WindowTest {};

TEST_F(JiggleTimersTest, AJiggleRunsItsFramesOnlyWhileThereAreFramesToDraw) {
    PlayOn({"22333", "24444", "35551", "22444", "10111"});
    frmMain& window = Window();
    window.KickTick();
    const GameState& state = window.state();
    ASSERT_TRUE(purupuruProcTimer().isActive());
    EXPECT_EQ(purupuruProcTimer().interval(), 16);
    EXPECT_FALSE(state.jiggleCol == 0 && state.jiggleRow == 0);
    for (int frame = 0; frame < 13; ++frame) {
        window.FrameTick();
    }
    EXPECT_EQ(state.jiggleFrame, 13);
    EXPECT_FALSE(purupuruProcTimer().isActive());  // nothing left to draw: no ticks
    EXPECT_TRUE(window.jiggle().frameEnabled());
    // A press on the finished jiggle's cell switches its timer off until the next kick.
    Press(state.jiggleCol, state.jiggleRow);
    EXPECT_FALSE(window.jiggle().frameEnabled());
    window.KickTick();
    EXPECT_TRUE(purupuruProcTimer().isActive());
}

TEST_F(JiggleTimersTest, NoKickFromTheClearingPressOnNotEvenDuringTheRefill) {
    int steps = 0;
    int stepsWithKicks = 0;
    Window().SetPacingWait([&] {
        ++steps;
        stepsWithKicks += purupuruKickTimer().isActive() ? 1 : 0;
    });
    PlayOn({"22111", "11111", "11111", "11111", "11110"});
    Press(0, 0);
    EXPECT_GT(steps, 0);  // the refill ran
    EXPECT_EQ(stepsWithKicks, 0);
    EXPECT_FALSE(purupuruKickTimer().isActive());
    EXPECT_FALSE(Window().jiggle().kickEnabled());
}

// The kicks run on after a give-up; the next game's first kick still comes 1.5 s after its deal.
TEST_F(JiggleTimersTest, EachStartBeginsTheKickCountAfresh) {
    using std::chrono::milliseconds;
    frmMain& window = Window();
    window.NewGame();
    window.GiveUp();
    std::this_thread::sleep_for(milliseconds(1000));  // no events run: the timer cannot fire
    ASSERT_TRUE(purupuruKickTimer().isActive());
    ASSERT_LE(purupuruKickTimer().remainingTime(), 500);
    window.NewGame();
    EXPECT_GT(purupuruKickTimer().remainingTime(), 1000);
}

}  // namespace
}  // namespace kelvadro::test
