#pragma once

namespace kelvadro {

// Where the rules draw the board: the main window's back buffer, or a recorder in the tests.
class BoardCanvas {
  public:
    virtual ~BoardCanvas() = default;
    // Copies sprite `sprite` (0 to 20) into the back buffer at the cell (col, row); no refresh.
    virtual void DrawCell(int col, int row, int sprite) = 0;
    // Shows the back buffer on the screen.
    virtual void Refresh() = 0;
};

}  // namespace kelvadro
