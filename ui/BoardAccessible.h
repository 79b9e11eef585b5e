#pragma once

class QWidget;

namespace kelvadro {

class BoardSurface;

// What a screen reader reads of the window: the board as a table of named cells, and the inner
// area without its decorations. Installed once; free while no assistive technology asks.
void InstallAccessibility();

// Keeps `decoration` (a picture that says nothing, like the board's frame) out of the tree.
void HideFromAccessibility(QWidget& decoration);

// The announcements of the board, sent only while an assistive technology listens:
// a new deal (the whole table changed), the cursor on a new cell (the focus moves to it), and
// the cells whose contents changed since the last announcement.
void AnnounceNewBoard(BoardSurface& board);
void AnnounceCursor(BoardSurface& board);
void AnnounceChangedCells(BoardSurface& board);

}  // namespace kelvadro
