#pragma once

#include <array>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kelvadro {

enum class CommandState {
    kPlaying,      // a game runs: only give-up and quit in the game menu
    kIdle,         // after a give-up, a lone piece or a cleared board
    kMenuBarIdle,  // after start-up and a time-up: the popup keeps what it had
};

// The menu bar, the hidden popup `mpop`, and the command states that are the commands' only
// guard. Items carry the game's names.
struct Menus {
    QMenu* mmenu = nullptr;
    QAction* mnew = nullptr;
    QAction* gup = nullptr;
    QAction* sep = nullptr;
    QMenu* xy = nullptr;
    std::array<QAction*, 3> xyz{};
    // The slow clock's switch: checked while it is chosen, always enabled. An addition to the
    // game's menus, so no command state writes it.
    QAction* mslow = nullptr;
    QMenu* mtime = nullptr;
    QMenu* tinit = nullptr;
    std::array<QAction*, 4> itime{};
    QMenu* tbonus = nullptr;
    std::array<QAction*, 4> bonus{};
    QAction* sep2 = nullptr;
    QMenu* mhiscore = nullptr;
    QAction* hdisp = nullptr;
    QAction* hclear = nullptr;
    QAction* sep3 = nullptr;
    QAction* mend = nullptr;
    QMenu* mhelp = nullptr;
    QAction* hGame = nullptr;
    QAction* sepp = nullptr;
    QAction* hversion = nullptr;
    QMenu* mpop = nullptr;
    QAction* mgiveup = nullptr;
    QAction* mnewgame = nullptr;
    QAction* pnew = nullptr;
    QAction* mcontinue = nullptr;
    QAction* pend = nullptr;

    // Builds the whole tree with the window definition's flags; the popup is owned by `owner`.
    void Build(QMenuBar& bar, QWidget* owner);
    // Start-up: 30 s and bonus 5 checked, the time submenu hidden, no size checked.
    void PrepareAtStartUp();

    void Enter(CommandState state);
    // The start command writes the playing state in two steps around its deal.
    void EnterPlayingFirstHalf();
    void CompletePlayingState();

    // Click of item `index` of an item array: the checked item stays, any other becomes the one.
    // The item arrays are plain checkable actions rather than a QActionGroup: a group moves the
    // mark before the command runs, while the size command decides by the mark the click found
    // (a click on the checked size writes nothing), and a size click held during a cleared game's
    // refill must leave the marks as they were until it runs.
    static void ApplyRadioRule(std::span<QAction* const> items, std::size_t index);
    // The checked index of `xyz`, testing 0, 1, 2 so a later mark wins; -1 when none.
    [[nodiscard]] int CheckedSize() const;
    [[nodiscard]] int CheckedStartTime() const;
};

}  // namespace kelvadro
