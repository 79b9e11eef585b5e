#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Celebration.h"
#include "Click.h"
#include "Clock.h"
#include "GameState.h"
#include "GameTimers.h"
#include "HighScores.h"
#include "Jiggle.h"
#include "Layouts.h"
#include "Menus.h"
#include "Modal.h"
#include "Random.h"
#include "SettingsFile.h"
#include "Sprites.h"
#include "WindowGeometry.h"

class QLabel;

namespace kelvadro {

class Backdrop;
class BoardSurface;
class FrameOutline;
class TimeLabel;

// The game's window. It owns the game's state, its random numbers and, through GameTimers, its
// three timers (the refill's pacing tick is the celebration's); its public routines are the
// game's event handlers, so tests can drive them directly.
class frmMain : public QMainWindow {
    Q_OBJECT

  public:
    // The quit command ends the process at once, from anywhere, even inside a modal box or the
    // refill's wait: no close handler runs, so nothing is saved (what the game wrote before
    // still reaches the file).
    using QuitFunction = std::function<void()>;

    // `modal` answers every box; null shows the real ones. `settings` is the file the restores,
    // the size and place and the high scores go to. `quit` is what the quit command does; null
    // ends the process.
    explicit frmMain(std::unique_ptr<Modal> modal = nullptr,
                     std::unique_ptr<Random> random = nullptr,
                     SettingsFile settings = SettingsFile::OfThisProgram(),
                     QuitFunction quit = nullptr);
    ~frmMain() override;

    void NewGame();
    void GiveUp();
    void SizeCommand(int index);
    void BoardPress(Qt::MouseButton button, int x, int y);
    void BackgroundPress();
    // The right press's branch, with the popup at `at` (global coordinates).
    void BoardPopup(QPoint at);
    void ClockTick();
    void KickTick();
    void FrameTick();
    void ShowRules();
    void ShowVersion();
    void ShowHiscoreTable();
    void ClearHiscoreTable();
    // The slow clock's switch (T, or its menu item): the choice written, shown and said.
    void SwitchTiming();

    // Tests replace the refill's wait for its 30 ms pacing tick.
    void SetPacingWait(Celebration::PacingWait wait) {
        celebration_.SetPacingWait(std::move(wait));
    }

    [[nodiscard]] const GameState& state() const { return state_; }
    [[nodiscard]] GameState& state() { return state_; }
    [[nodiscard]] Menus& menus() { return menus_; }
    [[nodiscard]] const JiggleAnimation& jiggle() const { return jiggle_; }
    [[nodiscard]] bool celebrating() const { return celebration_.celebrating(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void ConnectMenus();
    void StartUp();
    void RestoreBoardSize();
    void RestoreWindowPosition();
    void SaveWindowPosition();
    [[nodiscard]] static bool PlatformPlacesWindows();
    // Twips of one of the game's pixels where the window's place on the screen is concerned.
    [[nodiscard]] Twips PlaceTwips() const;

    void SetWindowOuterSize(int width, int height);
    void CentreTitle();
    [[nodiscard]] GameLayout CurrentLayout() const;
    void PlaceLabel(const GameLayout& layout);
    void ApplyTitleLayout();
    void ApplyGameLayout();

    void LonePieceEnd();
    void EndWithoutScore(const char* message);
    void GameCleared();
    void HiscoreCheck();

    // The timing the menu item's mark chooses; the one the last clock started in.
    [[nodiscard]] Timing ChosenTiming() const;
    [[nodiscard]] static ScoreTable TableOf(Timing timing);
    void TimingSwitched();
    void ShowTiming();

    void StartCommand(HeldCommand from);
    void SizeItemClicked(int index, bool checkedNow);
    void RunHeldCommand(HeldCommand command);

    GameState state_;
    std::unique_ptr<Modal> modal_;
    QuitFunction quit_;
    std::unique_ptr<Random> random_;
    SettingsFile settings_;
    JiggleAnimation jiggle_;
    GameTimers timers_;
    Twips twips_;
    Sprites sprites_;
    Menus menus_;
    WindowGeometry geometry_;
    Celebration celebration_;
    // The timing of the game whose clock started last, fixed until the next clock start: its
    // records are the ones a clear of that game goes to.
    Timing clockTiming_ = Timing::kStandard;

    Backdrop* backdrop_ = nullptr;
    QLabel* Image1 = nullptr;
    FrameOutline* waku = nullptr;
    BoardSurface* Picbase = nullptr;
    TimeLabel* dtime = nullptr;
};

}  // namespace kelvadro
