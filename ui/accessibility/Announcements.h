#pragma once

namespace kelvadro {

class BoardSurface;
enum class LabelColour;
struct PressResult;

// Sends the board's announcements below as the board tells of its deals, cursor, edge and time
// key.
void ConnectAnnouncements(BoardSurface& board);

// The whole table changed: a new deal (whose cursor cell is then heard), or the refill after a
// win.
void AnnounceNewBoard(BoardSurface& board);
void AnnounceRefilledBoard(BoardSurface& board);

// What the player hears while on the board, each as a focus change, the one thing Orca 43 speaks
// for a Qt 6.4 program as it is sent (it drops the cells' and labels' name changes, and Qt's
// description changes carry no text it can speak): the cursor cell, its content then its place;
// an arrow that stays at the edge; what a play did; the popup opening; the time left, asked for or
// as the time label turns yellow and red. Nothing but the popup's opening is said while the board
// is hidden or has not the keys. A play also renames the cells it changed, for those who read
// the table rather than listen.
void AnnounceCursor(BoardSurface& board);
void AnnounceEdge(BoardSurface& board);
void AnnouncePopup(BoardSurface& board);
void AnnouncePlay(BoardSurface& board, const PressResult& press);
void AnnounceTime(BoardSurface& board);
void AnnounceClock(BoardSurface& board, LabelColour colour);

}  // namespace kelvadro
