#include "Announcements.h"

#include <QAccessible>
#include <algorithm>
#include <vector>

#include "BoardAccessible.h"
#include "BoardCursor.h"
#include "BoardSurface.h"
#include "Click.h"
#include "Clock.h"
#include "GameState.h"
#include "Words.h"

namespace kelvadro {
namespace {

// Nothing is sent while no assistive technology listens. The toolkit may have made the board's
// interface all the same (its own focus events ask for it), so that is no sign.
BoardAccessible* BoardInterface(BoardSurface& board) {
    if (!QAccessible::isActive() && !board.HasAccessibleListener()) {
        return nullptr;
    }
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
}

// The board speaks only while the player is on it: not while it is hidden behind its popup, nor
// while a box or a menu has the keys.
BoardAccessible* Speaker(BoardSurface& board) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr || !board.isVisible() || !board.hasFocus() || table->CellCount() == 0) {
        return nullptr;
    }
    return table;
}

void SayThrough(BoardSurface& board, BoardAccessible* table, const QString& text) {
    if (table == nullptr) {
        return;
    }
    QAccessibleEvent focus(table->FreshMessage(text), QAccessible::Focus);
    board.Announce(&focus);
}

void Say(BoardSurface& board, const std::string& text) {
    SayThrough(board, Speaker(board), QString::fromStdString(text));
}

void SayCursor(BoardSurface& board, const QString& said) {
    BoardAccessible* table = Speaker(board);
    if (table == nullptr) {
        return;
    }
    QAccessibleEvent focus(table->FreshCell(board.cursor().col(), board.cursor().row(), said),
                           QAccessible::Focus);
    board.Announce(&focus);
}

// The cells a play changed, in the table's order.
std::vector<int> ChangedCells(const PressResult& press, int columns) {
    std::vector<Position> cells;
    if (press.slide) {
        cells = {press.slide->from, press.slide->to};
    } else if (press.erase) {
        cells = press.erase->cells;
    }
    std::vector<int> indexes;
    for (const Position& cell : cells) {
        indexes.push_back(cell.row * columns + cell.col);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void ResetTable(BoardSurface& board) {
    QAccessibleTableModelChangeEvent reset(&board, QAccessibleTableModelChangeEvent::ModelReset);
    board.Announce(&reset);
}

}  // namespace

void ConnectAnnouncements(BoardSurface& board) {
    QObject::connect(&board, &BoardSurface::dealt, &board, [&board] { AnnounceNewBoard(board); });
    QObject::connect(&board, &BoardSurface::cursorFocused, &board,
                     [&board] { AnnounceCursor(board); });
    QObject::connect(&board, &BoardSurface::edgeReached, &board, [&board] { AnnounceEdge(board); });
    QObject::connect(&board, &BoardSurface::timeAsked, &board, [&board] { AnnounceTime(board); });
}

void AnnounceNewBoard(BoardSurface& board) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr) {
        return;
    }
    table->Renew();
    ResetTable(board);
    AnnounceCursor(board);
}

void AnnounceRefilledBoard(BoardSurface& board) {
    if (BoardInterface(board) != nullptr) {
        ResetTable(board);
    }
}

void AnnounceCursor(BoardSurface& board) { SayCursor(board, {}); }

// The cell is heard again, so that a held arrow ends on it too.
void AnnounceEdge(BoardSurface& board) { SayCursor(board, QString::fromUtf8(speech::kEdge)); }

// Said once the board is hidden: hiding it moves the focus, and the toolkit's focus event for that
// would come after the words and be heard instead of them.
void AnnouncePopup(BoardSurface& board) {
    SayThrough(board, BoardInterface(board), QString::fromUtf8(speech::kMenu));
}

void AnnouncePlay(BoardSurface& board, const PressResult& press) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr) {
        return;
    }
    for (const int index : ChangedCells(press, table->columnCount())) {
        QAccessibleEvent renamed(&board, QAccessible::NameChanged);
        renamed.setChild(index);
        board.Announce(&renamed);
    }
    Say(board, speech::PlayWords(press));
}

void AnnounceTime(BoardSurface& board) {
    const GameState& game = board.state();
    Say(board, game.playing ? speech::TimeLeftWords(game.timeLeft) : speech::kGameOver);
}

void AnnounceClock(BoardSurface& board, LabelColour colour) {
    BoardAccessible* table = BoardInterface(board);
    if (table != nullptr && table->ColourTurned(colour) && colour != LabelColour::kWhite) {
        Say(board, speech::TimeLeftWords(board.state().timeLeft));
    }
}

}  // namespace kelvadro
