#pragma once

class QString;

namespace kelvadro {

class BoardSurface;
enum class BoardKey;
enum class LabelColour;
struct PressResult;

// Sends the board's announcements below as the board tells of its deals, cursor, edge and the
// keys that ask.
void ConnectAnnouncements(BoardSurface& board);

// The whole table changed: a new deal (whose cursor cell is then heard), or the refill after a
// win.
void AnnounceNewBoard(BoardSurface& board);
void AnnounceRefilledBoard(BoardSurface& board);

// What the player hears while on the board, each as a focus change, the one thing Orca 43 speaks
// for a Qt 6.4 program as it is sent (it drops the cells' and labels' name changes, and Qt's
// description changes carry no text it can speak). Each starts with what the player needs after
// the key, as the cell's name, Orca's first utterance; what is needed less follows as its
// description, which the next key cuts:
// - the board's focus: the cursor cell, then its place (at a new deal, the size first);
// - an arrow, Home, End, Page Up, Page Down or a digit: the cell alone, and the row when it is
//   another;
// - a move that stays at the edge: the cell, then "はし" and its place;
// - a jump: the cell, then its place (for a group, how many pieces first), or that there is none;
// - a play: what it did; the popup opening; the time left, asked for or as the time label turns
//   yellow and red (after a play's words that may still be heard, which the turn would cut,
//   those words first); the place and the board at a glance, asked for.
// Nothing but the popup's opening, a size choice and the slow clock's switch is said while the
// board is hidden or has not the keys. A play also renames the cells it changed, for those who read
// the table rather than listen.
void AnnounceCursor(BoardSurface& board);
void AnnounceMove(BoardSurface& board, bool newRow);
void AnnounceEdge(BoardSurface& board);
void AnnounceJump(BoardSurface& board, BoardKey key, bool found);
void AnnouncePopup(BoardSurface& board);
void AnnouncePlay(BoardSurface& board, const PressResult& press);
void AnnounceTime(BoardSurface& board);
void AnnouncePlace(BoardSurface& board);
void AnnounceOverview(BoardSurface& board);
void AnnounceClock(BoardSurface& board, LabelColour colour);
// A size chosen in the menu, said as the menu closes over the title.
void AnnounceSize(BoardSurface& board, int size);
// The slow clock switched, from the board, the window or the menu: heard wherever the keys are,
// like the popup's opening, as the switch works on the title screen too.
void AnnounceTiming(BoardSurface& board, const QString& said);

}  // namespace kelvadro
