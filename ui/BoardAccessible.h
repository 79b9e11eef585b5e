#pragma once

class QWidget;

namespace kelvadro {

class BoardSurface;

// What a screen reader reads of the window: the board as a table of named cells, and the inner
// area without its decorations. Installed once, before the window's controls are made; free
// while no assistive technology asks.
void InstallAccessibility();

// Keeps `decoration` (a picture that says nothing, like the board's frame) out of the tree: its
// parent reads as its other children alone, whatever class the parent is.
void HideFromAccessibility(QWidget& decoration);

// Sends the board's announcements below as the board tells of its deals, cursor and refreshes.
void ConnectAnnouncements(BoardSurface& board);

// The announcements of the board, sent only while an assistive technology listens:
// a new deal (the whole table changed), the cursor on a new cell (the focus moves to it), and
// the cells whose contents changed since the last announcement.
void AnnounceNewBoard(BoardSurface& board);
void AnnounceCursor(BoardSurface& board);
void AnnounceChangedCells(BoardSurface& board);

}  // namespace kelvadro
