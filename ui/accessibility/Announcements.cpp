#include "Announcements.h"

#include <QAccessible>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "BoardAccessible.h"
#include "BoardCursor.h"
#include "BoardSurface.h"
#include "Click.h"
#include "Clock.h"
#include "GameState.h"
#include "Targets.h"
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

void SayCursor(BoardSurface& board, const std::string& said) {
    BoardAccessible* table = Speaker(board);
    if (table == nullptr) {
        return;
    }
    QAccessibleEvent focus(
        table->FreshCell(board.cursor().col(), board.cursor().row(), QString::fromStdString(said)),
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
    QObject::connect(&board, &BoardSurface::cursorMoved, &board,
                     [&board](bool newRow) { AnnounceMove(board, newRow); });
    QObject::connect(&board, &BoardSurface::jumped, &board,
                     [&board](BoardKey key, bool found) { AnnounceJump(board, key, found); });
    QObject::connect(&board, &BoardSurface::edgeReached, &board, [&board] { AnnounceEdge(board); });
    QObject::connect(&board, &BoardSurface::timeAsked, &board, [&board] { AnnounceTime(board); });
    QObject::connect(&board, &BoardSurface::placeAsked, &board, [&board] { AnnouncePlace(board); });
    QObject::connect(&board, &BoardSurface::overviewAsked, &board,
                     [&board] { AnnounceOverview(board); });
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

namespace {

Position CursorCell(const BoardSurface& board) {
    return {board.cursor().col(), board.cursor().row()};
}

}  // namespace

void AnnounceCursor(BoardSurface& board) {
    BoardAccessible* table = Speaker(board);
    if (table == nullptr) {
        return;
    }
    const Position cell = CursorCell(board);
    SayCursor(board, table->TakeNewDeal() ? speech::DealWords(table->columnCount(), cell)
                                          : speech::PlaceWords(cell));
}

void AnnounceMove(BoardSurface& board, bool newRow) {
    SayCursor(board, newRow ? speech::RowWords(board.cursor().row()) : std::string());
}

// The cell is heard again, so that a held arrow ends on it too.
void AnnounceEdge(BoardSurface& board) { SayCursor(board, speech::EdgeWords(CursorCell(board))); }

void AnnounceJump(BoardSurface& board, BoardKey key, bool found) {
    const bool toGroup = key == BoardKey::kNextGroup || key == BoardKey::kPreviousGroup;
    if (!found) {
        Say(board, toGroup ? speech::kNoGroup : speech::kNoneThere);
        return;
    }
    const Position cell = CursorCell(board);
    SayCursor(board, toGroup
                         ? speech::GroupWords(GroupAround(board.drawnState(), cell).size(), cell)
                         : speech::PlaceWords(cell));
}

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
    if (BoardAccessible* speaker = Speaker(board)) {
        const QString words = QString::fromStdString(speech::PlayWords(press));
        SayThrough(board, speaker, words);
        speaker->PlaySaid(words);
    }
}

void AnnounceTime(BoardSurface& board) {
    const GameState& game = board.state();
    Say(board, game.playing ? speech::TimeLeftWords(game.timeLeft)
                            : speech::TimeAfterEndWords(game.timeLeft));
}

void AnnouncePlace(BoardSurface& board) { Say(board, speech::PlaceWords(CursorCell(board))); }

void AnnounceOverview(BoardSurface& board) {
    Say(board, speech::OverviewWords(board.drawnState()));
}

void AnnounceTiming(BoardSurface& board, const QString& said) {
    SayThrough(board, BoardInterface(board), said);
}

void AnnounceSize(BoardSurface& board, int size) {
    // After the menu has closed and the window has the focus again: the screen reader speaks
    // that focus change, and would cut words said before it.
    QTimer::singleShot(0, &board, [&board, size] {
        SayThrough(board, BoardInterface(board), QString::fromStdString(speech::SizeWords(size)));
    });
}

void AnnounceClock(BoardSurface& board, LabelColour colour) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr || !table->ColourTurned(colour) || colour == LabelColour::kWhite) {
        return;
    }
    const std::string time = speech::TimeLeftWords(board.state().timeLeft);
    const QString play = table->PlayBeingHeard();
    Say(board, play.isEmpty() ? time : speech::AfterPlayWords(play.toStdString(), time));
}

}  // namespace kelvadro
