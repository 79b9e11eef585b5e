#pragma once

class QString;
class QWidget;

namespace kelvadro {

class BoardSurface;
enum class LabelColour;
enum class PlayOutcome;

// What a screen reader reads of the window: the board as a table of named cells, and the inner
// area without its decorations. Installed once, before the window's controls are made; free
// while no assistive technology asks.
void InstallAccessibility();

// Keeps `decoration` (a picture that says nothing, like the board's frame) out of the tree: its
// parent reads as its other children alone, whatever class the parent is.
void HideFromAccessibility(QWidget& decoration);

// Sends the board's announcements below as the board tells of its deals, cursor, edge, time key
// and refreshes.
void ConnectAnnouncements(BoardSurface& board);

// The announcements of the board, sent only while an assistive technology listens: a new deal
// (the whole table changed), and the cells whose contents changed since the last announcement.
void AnnounceNewBoard(BoardSurface& board);
void AnnounceChangedCells(BoardSurface& board);

// What the player hears while on the board, each as a focus change, the one thing Orca 43 speaks
// for a Qt 6.4 program as it is sent (it drops the cells' and labels' name changes, and Qt's
// description changes carry no text it can speak): the cursor cell, its content then its place;
// an arrow that stays at the edge; what a play did; the popup opening; the time left, asked for or
// as the time label turns yellow and red. Nothing but the popup's opening is said while the board
// is hidden or has not the keys.
void AnnounceCursor(BoardSurface& board);
void AnnounceEdge(BoardSurface& board);
void AnnouncePopup(BoardSurface& board);
void AnnouncePlay(BoardSurface& board, PlayOutcome outcome);
void AnnounceTime(BoardSurface& board);
void AnnounceClock(BoardSurface& board, LabelColour colour);
// The slow clock switched, from the board, the window or the menu: heard wherever the keys are,
// like the popup's opening, as the switch works on the title screen too.
void AnnounceTiming(BoardSurface& board, const QString& said);

}  // namespace kelvadro
