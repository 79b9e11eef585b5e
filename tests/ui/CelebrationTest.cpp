#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// Counts the paints of the board, that is what reaches the screen, and keeps the last one.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(BoardSurface& board) : board_(board) { board.installEventFilter(this); }
    ~PaintRecorder() override { board_.removeEventFilter(this); }

    int paints = 0;
    QImage lastPainted;
    std::vector<std::chrono::steady_clock::time_point> times;  // when each paint began
    std::chrono::milliseconds pause{0};                        // how long each paint takes

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            times.push_back(std::chrono::steady_clock::now());
            lastPainted = board_.backBuffer().toImage();
            std::this_thread::sleep_for(pause);
        }
        return false;
    }

  private:
    BoardSurface& board_;
};

class CelebrationTest : public WindowTest {
  protected:
    // A board one erase away from cleared, and the press that clears it.
    void ClearABoard() {
        PlayOn({"22111", "11111", "11111", "11111", "11110"});
        Press(0, 0);
    }
};

TEST_F(CelebrationTest, RefillTakesOneStepPerTickAndFillsEveryCell) {
    int ticks = 0;
    int piecesAtFirstTick = -1;
    Window().SetPacingWait([&] {
        if (ticks++ == 0) {
            const auto& board = Window().state().board;
            piecesAtFirstTick = static_cast<int>(std::count_if(
                board.begin(), board.begin() + 25, [](std::int16_t value) { return value >= 2; }));
        }
    });
    ClearABoard();
    EXPECT_EQ(ticks, 26);
    EXPECT_EQ(piecesAtFirstTick, 0);  // nothing was drawn before the first tick came
    const GameState& state = Window().state();
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(::testing::Message() << "cell " << i % 5 << "," << i / 5);
        EXPECT_GE(state.board[static_cast<std::size_t>(i)], 2);
        EXPECT_LE(state.board[static_cast<std::size_t>(i)], 5);
    }
    EXPECT_FALSE(state.playing);
}

TEST_F(CelebrationTest, StartAndSizeCommandsWaitUntilTheScoreIsTaken) {
    int ticks = 0;
    frmMain& window = Window();
    window.SetPacingWait([&] {
        if (++ticks == 3) {
            ASSERT_TRUE(window.menus().mnew->isEnabled());
            window.menus().xyz[1]->trigger();
            window.menus().mnew->trigger();
        }
    });
    log_.names = {std::string("RAY")};
    ClearABoard();
    EXPECT_EQ(ticks, 26);  // the whole refill of the cleared 5 x 5 board
    // The score went to the 5 x 5 slot, then the held commands ran in order.
    EXPECT_NE(IniText().find("Score0=32\r\nName0=RAY\r\n"), std::string::npos);
    EXPECT_NE(IniText().find("Level=1"), std::string::npos);
    EXPECT_TRUE(window.state().playing);
    EXPECT_EQ(window.state().boardWidth, 7);
    EXPECT_EQ(window.state().kindCount[0], 1);
}

TEST_F(CelebrationTest, AStartHeldBeforeASizeMakesTheSizeUnreachable) {
    frmMain& window = Window();
    int ticks = 0;
    window.SetPacingWait([&] {
        if (++ticks == 1) {
            window.menus().pnew->trigger();
            window.menus().xyz[2]->trigger();
        }
    });
    ClearABoard();
    EXPECT_TRUE(window.state().playing);
    EXPECT_EQ(window.state().boardWidth, 5);
    EXPECT_TRUE(window.menus().xyz[0]->isChecked());
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
}

TEST_F(CelebrationTest, ClosingDuringTheRefillStillRecordsTheScore) {
    frmMain& window = Window();
    window.show();
    int ticks = 0;
    window.SetPacingWait([&] {
        if (++ticks == 2) {
            window.close();
        }
    });
    log_.names = {std::string("EVE")};
    ClearABoard();
    EXPECT_EQ(ticks, 2);  // the refill ended at once
    EXPECT_NE(IniText().find("Name0=EVE"), std::string::npos);
    EXPECT_NE(IniText().find("[Location]"), std::string::npos);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CelebrationTest, TheRealPacingWaitLetsEventsRunAndTicksEvery30ms) {
    // With the real 30 ms tick: a 5 x 5 refill takes its 26 ticks and returns.
    log_.names = {std::string("ZED")};
    ClearABoard();
    EXPECT_NE(IniText().find("Name0=ZED"), std::string::npos);
    EXPECT_EQ(Window().state().waitTicks, 1);
}

TEST_F(CelebrationTest, EachRefillStepIsOnTheScreenBeforeTheRefillGoesOn) {
    frmMain& window = Window();
    window.show();
    QCoreApplication::processEvents();  // the window is up on the screen
    int ticks = 0;
    int paintsAtTicks = 0;  // paints that had come before each tick
    PaintRecorder recorder(Picbase());
    window.SetPacingWait([&] {
        ++ticks;
        paintsAtTicks += recorder.paints;
        recorder.paints = 0;
    });
    log_.names = {std::string("ANN")};
    ClearABoard();
    ASSERT_EQ(ticks, 26);
    // No event loop ran from the last step to the name prompt, so what the prompt opened over
    // is what the last step painted.
    ASSERT_EQ(log_.prompts.size(), 1U);
    EXPECT_EQ(recorder.paints, 1);
    EXPECT_EQ(recorder.lastPainted, Picbase().backBuffer().toImage());
    EXPECT_EQ(paintsAtTicks, 1 + 25);  // the clearing erase, then one paint a step
}

TEST_F(CelebrationTest, TheRefillKeepsItsPaceWhenItsStepsAreSlow) {
    frmMain& window = Window();
    window.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder(Picbase());
    recorder.pause = std::chrono::milliseconds(20);
    ClearABoard();
    ASSERT_GE(recorder.times.size(), 26U);
    // From the first step's paint to the last: 25 ticks of 30 ms, the first step perhaps a
    // little late. Waits that began after each step's 20 ms would take 25 x 50 ms.
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(
        recorder.times.back() - recorder.times[recorder.times.size() - 26]);
    EXPECT_GE(span.count(), 25 * 30 - 30);
    EXPECT_LT(span.count(), 25 * 30 + 250);
}

TEST_F(WindowTest, AnEraseAndAJiggleFramePaintTheBoardOnceEach) {
    frmMain& window = Window();
    window.show();
    // A cross of five pieces: the erase refreshes after each of them.
    PlayOn({"14122", "44411", "14111", "11111", "11110"});
    QCoreApplication::processEvents();
    PaintRecorder recorder(Picbase());
    Press(1, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.state().Cell(1, 1), 1);  // erased: a block now
    EXPECT_EQ(recorder.paints, 1);
    recorder.paints = 0;
    PlayOn({"22333", "24444", "35551", "22444", "10111"});
    QCoreApplication::processEvents();
    window.KickTick();
    recorder.paints = 0;
    window.FrameTick();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.paints, 1);
}

}  // namespace
}  // namespace kelvadro::test
