#include <QMenu>
#include <random>

#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// Thousands of seeded random presses, commands and ticks on all three sizes, with the board's
// invariants checked after every step. Commands also arrive in the middle of the celebration.
class RandomPlay : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window().SetPacingWait([this] {
            // Every tenth wait, something happens while the refill runs.
            if (Pick(10) == 0 && !HasFailure()) {
                Step(/*inCelebration=*/true);
                CheckWobbleTimers();
            }
        });
        log_.onMessage = [this](const std::string& text) {
            ++messages_;
            cleared_ += text == "おめでとーございます" ? 1 : 0;
        };
    }

    // Gives 0 to n - 1, and n must be at least 1. The distribution may give other numbers with
    // another standard library, so a failing step number repeats only with the same one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

    void TriggerIfEnabled(QAction* action) {
        if (action->isEnabled() && action->isVisible()) {
            action->trigger();
        }
    }

    // The menus are the commands' only guard, so only what a player could reach is chosen.
    void Command() {
        Menus& m = Window().menus();
        QAction* const reachable[] = {
            m.mnew, m.gup, m.hdisp, m.hclear, m.hGame, m.hversion, m.xyz[0], m.xyz[1], m.xyz[2],
        };
        QAction* action = reachable[Pick(static_cast<int>(std::size(reachable)))];
        const bool inSubmenu = action == m.hdisp || action == m.hclear;
        const bool inSizeMenu = action == m.xyz[0] || action == m.xyz[1] || action == m.xyz[2];
        const bool inHelp = action == m.hGame || action == m.hversion;
        // An action stays enabled when the menu that holds it is disabled, so the parent menu is
        // tested apart from the action itself.
        if ((inSubmenu && !m.mhiscore->menuAction()->isEnabled()) ||
            (inSizeMenu && !m.xy->menuAction()->isEnabled()) ||
            (inHelp && !m.mhelp->menuAction()->isEnabled())) {
            return;
        }
        TriggerIfEnabled(action);
    }

    void PressSomewhere() {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                  Qt::RightButton};
        const Qt::MouseButton button = buttons[Pick(4)];
        if (button == Qt::RightButton) {
            static const char* const choices[] = {"", "あきらめる", "開始", "つづける"};
            // The popup asks for its answer during BoardPress, so the answer has to be queued
            // first.
            log_.popupChoices.push_back(QString::fromUtf8(choices[Pick(4)]));
        }
        const QSize board = Picbase().size();
        Window().BoardPress(button, Pick(board.width()), Pick(board.height()));
    }

    // A board one erase away from cleared, so celebrations happen often.
    void RigNearlyCleared() {
        GameState& state = Window().state();
        const int cells = state.boardWidth * state.boardHeight;
        state.board.fill(kBlock);
        state.kindCount.fill(0);
        state.board[0] = kRed;
        state.board[1] = kRed;
        // The empty cell goes to the far corner, away from the pair. Next to the pressed piece it
        // would cause a slide instead of the erase that clears the board.
        state.board[static_cast<std::size_t>(cells - 1)] = kEmpty;
        state.kindCount[kRed] = 2;
    }

    void Step(bool inCelebration) {
        log_.names.push_back(Pick(2) == 0 ? std::optional<std::string>("P") : std::nullopt);
        // During a celebration only the first three cases can be drawn, so their order matters: a
        // clock tick or a rigged board must stay at 3 or above. Otherwise 7 falls to the default,
        // which makes presses two cases in eight.
        switch (Pick(inCelebration ? 3 : 8)) {
            case 0:
                Command();
                break;
            case 1:
                PressSomewhere();
                break;
            case 2:
                Window().FrameTick();
                break;
            case 3:
                Window().ClockTick();
                break;
            case 4:
                Window().KickTick();
                break;
            case 5:
                Window().BackgroundPress();
                break;
            case 6:
                if (Pick(10) == 0 && Window().state().playing) {
                    RigNearlyCleared();
                    // Pixel (40, 8) lies in column 40 / 32 = 1 and row 0.
                    Window().BoardPress(Qt::LeftButton, 40, 8);  // the pair's second piece
                }
                break;
            default:
                PressSomewhere();
                break;
        }
    }

    // Whichever handler ran last, the wobble's timers run as the jiggle says, with no ticks for
    // a finished jiggle: a handler that changed the jiggle and forgot the decision shows here.
    void CheckWobbleTimers() {
        const JiggleAnimation& jiggle = Window().jiggle();
        ASSERT_EQ(purupuruKickTimer().isActive(), jiggle.kickEnabled());
        ASSERT_EQ(purupuruProcTimer().isActive(), jiggle.FramesPending(Window().state()));
    }

    void CheckInvariants() {
        ASSERT_NO_FATAL_FAILURE(CheckWobbleTimers());
        const GameState& state = Window().state();
        ASSERT_TRUE(state.boardWidth == 0 || state.boardWidth == 5 || state.boardWidth == 7 ||
                    state.boardWidth == 10);
        ASSERT_EQ(state.boardWidth, state.boardHeight);
        if (!state.playing) {
            return;
        }
        std::array<int, kCellValueCount> counts{};
        for (int i = 0; i < state.boardWidth * state.boardHeight; ++i) {
            const int value = state.board[static_cast<std::size_t>(i)];
            ASSERT_TRUE(value >= kEmpty && value <= kRed)
                << "cell " << i % state.boardWidth << "," << i / state.boardWidth << " holds "
                << value;
            ++counts[static_cast<std::size_t>(value)];
        }
        ASSERT_EQ(counts[kEmpty], 1);
        for (int kind = kBlue; kind <= kRed; ++kind) {
            ASSERT_EQ(state.kindCount[static_cast<std::size_t>(kind)],
                      counts[static_cast<std::size_t>(kind)]);
        }
        ASSERT_EQ(state.kindCount[kCyan], 0);
        ASSERT_GE(state.timeLeft, 0);
        ASSERT_FALSE(Window().celebrating());
    }

    std::mt19937 engine_{20261220};
    int messages_ = 0;
    int cleared_ = 0;
};

TEST_F(RandomPlay, InvariantsHoldOverThousandsOfSteps) {
    for (int step = 0; step < 20000; ++step) {
        Step(/*inCelebration=*/false);
        // A failed ASSERT leaves only CheckInvariants, so this wrapper is what stops the loop at
        // the first bad step.
        ASSERT_NO_FATAL_FAILURE(CheckInvariants()) << "after step " << step;
    }
    EXPECT_GT(messages_, 100);  // games really ended, many times
    // The rigged case is drawn about 20000 / 8 / 10 = 250 times, and acts only while a game runs,
    // so 50 leaves a wide margin.
    EXPECT_GT(cleared_, 50);
    std::printf("%d messages, %d cleared boards\n", messages_, cleared_);
}

}  // namespace
}  // namespace kelvadro::test
