#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
// guard. Items carry the game's names; the menus and separators nothing reads after the build
// (`mmenu`, `tinit`, `tbonus`, `sep`, ...) carry them only as their object names.
struct Menus {
    QAction* mnew = nullptr;
    QAction* gup = nullptr;
    QMenu* xy = nullptr;
    std::array<QAction*, 3> xyz{};
    // The slow clock's switch: checked while it is chosen, always enabled. An addition to the
    // game's menus, so no command state writes it.
    QAction* mslow = nullptr;
    QMenu* mtime = nullptr;
    std::array<QAction*, 4> itime{};
    std::array<QAction*, 4> bonus{};
    QMenu* mhiscore = nullptr;
    QAction* hdisp = nullptr;
    QAction* hclear = nullptr;
    QAction* mend = nullptr;
    QMenu* mhelp = nullptr;
    QAction* hGame = nullptr;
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
    // The start command's first step, before its deal: the playing state but for give-up, which
    // Enter(kPlaying) enables after the deal.
    void EnterPlayingFirstHalf();

    // Click of item `index` of an item array: the checked item stays, any other becomes the one.
    // The item arrays are plain checkable actions rather than a QActionGroup: a group moves the
    // mark before the command runs, while the size command decides by the mark the click found
    // (a click on the checked size writes nothing), and a size click held during a cleared game's
    // refill must leave the marks as they were until it runs.
    static void ApplyRadioRule(std::span<QAction* const> items, std::size_t index);
    // The checked index of `xyz`, testing 0, 1, 2 so a later mark wins; -1 when none.
    [[nodiscard]] int CheckedSize() const;
    // The board's side (5, 7 or 10) of size item `index`.
    [[nodiscard]] static std::int16_t SideOf(std::size_t index);
    // The board's side (5, 7 or 10) of the checked size item; none when no size is checked.
    [[nodiscard]] std::optional<std::int16_t> CheckedSide() const;
    // The side the start command plays: the checked size item's; with none checked (a stored
    // level outside the three sizes) the side a missing level gives, 5, whose item it checks.
    std::int16_t SideToPlay();
    // The start time in seconds of the checked `itime` item; none when none is checked.
    [[nodiscard]] std::optional<std::int16_t> CheckedStartSeconds() const;
};

}  // namespace kelvadro
