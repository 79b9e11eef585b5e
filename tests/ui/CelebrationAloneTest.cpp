/*
 * Runs Celebration directly, with a fixed random source and a recording canvas, to check how it
 * holds commands and a close. Run takes the work, during which Hold and HoldClose accept, and a
 * callback that then gets each held command in order. Its result tells whether a close was held.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "Celebration.h"
#include "GameFixtures.h"

namespace kelvadro::test {
namespace {

// The celebration of a cleared 5 x 5 board, with no window around it.
class CelebrationAloneTest : public ::testing::Test {
  protected:
    CelebrationAloneTest() {
        state_.boardWidth = 5;
        state_.boardHeight = 5;
    }

    bool RunRefill() {
        return celebration_.Run([this] { celebration_.SpiralRefill(random_, canvas_); },
                                [this](HeldCommand command) { ran_.push_back(command); });
    }

    GameState state_;
    Celebration celebration_{state_};
    Random random_{[] { return std::uint64_t{20261220}; }};
    RecordingCanvas canvas_;
    std::vector<HeldCommand> ran_;
};

TEST_F(CelebrationAloneTest, CommandsAreHeldOnlyWhileItRunsThenRunInTheirOrder) {
    EXPECT_FALSE(celebration_.Hold(HeldCommand::kStart));
    EXPECT_FALSE(celebration_.HoldClose());
    const bool closeNow = celebration_.Run(
        [this] {
            EXPECT_TRUE(celebration_.celebrating());
            EXPECT_TRUE(celebration_.Hold(HeldSizeCommand(2)));
            EXPECT_TRUE(celebration_.Hold(HeldCommand::kPopupStart));
        },
        [this](HeldCommand command) {
            EXPECT_FALSE(celebration_.celebrating());  // a held start is not held again
            ran_.push_back(command);
        });
    EXPECT_FALSE(closeNow);
    EXPECT_EQ(ran_, (std::vector{HeldCommand::kSize2, HeldCommand::kPopupStart}));
    EXPECT_EQ(HeldSizeIndex(ran_.front()), 2);

    ran_.clear();
    // An empty wait lets the refill run through without real pauses.
    celebration_.SetPacingWait([] {});
    EXPECT_FALSE(RunRefill());
    EXPECT_TRUE(ran_.empty());  // the next celebration starts with nothing held
}

TEST_F(CelebrationAloneTest, ACloseEndsTheRefillAtOnceAndIsReportedOnce) {
    int waits = 0;
    celebration_.SetPacingWait([&] {
        if (++waits == 3) {
            EXPECT_TRUE(celebration_.HoldClose());
        }
    });
    EXPECT_TRUE(RunRefill());
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(canvas_.Refreshes(), 2);  // the steps after the first two waits, none after

    celebration_.SetPacingWait([] {});
    EXPECT_FALSE(RunRefill());
    // The ended run's 2 refreshes plus a full refill's 26. The second run goes to its end, so the
    // earlier close was not carried over.
    EXPECT_EQ(canvas_.Refreshes(), 2 + 26);
}

TEST_F(CelebrationAloneTest, ACloseEndsTheRealPacingWaitBeforeItsTick) {
    bool held = false;
    // No pacing wait is set here, so the real one runs. The timer can fire only if that wait
    // processes events, and the close then ends it before a tick is counted or a step drawn.
    QTimer::singleShot(0, [&] { held = celebration_.HoldClose(); });
    EXPECT_TRUE(RunRefill());
    EXPECT_TRUE(held);
    EXPECT_EQ(state_.waitTicks, 0);
    EXPECT_EQ(canvas_.Refreshes(), 0);
}

}  // namespace
}  // namespace kelvadro::test
