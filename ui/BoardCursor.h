#pragma once

#include <QRect>
#include <optional>

class QKeyEvent;
class QPainter;

namespace kelvadro {

// What a key pressed on the board asks for.
enum class BoardKey {
    kNone,
    kLeft,
    kRight,
    kUp,
    kDown,
    kRowStart,
    kRowEnd,
    kColumnStart,
    kColumnEnd,
    // 1 to 9 and 0: the cursor row's column of that number, 0 for the tenth.
    kColumn1,
    kColumn2,
    kColumn3,
    kColumn4,
    kColumn5,
    kColumn6,
    kColumn7,
    kColumn8,
    kColumn9,
    kColumn10,
    kPlay,
    kPopup,
    kTime,
    kTiming,
    // The jumps to where play happens, and what is said on request.
    kEmptyCell,
    kNextSliding,
    kPreviousSliding,
    kNextGroup,
    kPreviousGroup,
    kNextOfKind,
    kPreviousOfKind,
    kPlace,
    kOverview,
};

// The arrows and the keypad's arrows, Home, End, Space, Return and the keypad's Enter, the Menu
// key and Shift+F10, Page Up and Page Down (the ends of the column), the digits (a column of the
// row), N, which has the time left said, T, which switches the slow clock, and the letters that
// jump or tell (E, S, G, C, the last three backwards with Shift; P, I). A menu's
// letter without Alt works only inside the open menu, so keys held with Alt or Ctrl are left to
// the menus' mnemonics.
BoardKey BoardKeyFor(const QKeyEvent& event);

// The column (from 0) a digit key asks for; none for every other key.
[[nodiscard]] std::optional<int> ColumnOf(BoardKey key);

// The keys that take the cursor straight to a cell.
[[nodiscard]] bool IsJump(BoardKey key);

// The cell (col, row) in pixels of the board.
[[nodiscard]] QRect CellPixelRect(int col, int row);

// The keyboard's place on the board. It starts on the empty cell of each deal, unseen: a player
// who never touches a cursor key sees the board exactly as the mouse leaves it.
class BoardCursor {
  public:
    void Reset(int col, int row, int columns, int rows);
    // Moves by one cell, to an end of the row or the column, or to the column of a digit,
    // staying inside the board; shows the cursor. False when the cursor stayed where it was.
    bool Move(BoardKey key);
    // The digit of the column the cursor is on: the cursor is where the key asks, not at an edge.
    [[nodiscard]] bool OnColumnOf(BoardKey key) const;
    // Puts the cursor on (col, row) of the board and shows it.
    void JumpTo(int col, int row);
    void Hide() { shown_ = false; }

    [[nodiscard]] int col() const { return col_; }
    [[nodiscard]] int row() const { return row_; }
    [[nodiscard]] bool shown() const { return shown_; }
    // The cursor cell in pixels of the board.
    [[nodiscard]] QRect CellRect() const;

  private:
    int col_ = 0;
    int row_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    bool shown_ = false;
};

// The cursor's rings in device pixels, from the cell's edge inwards: a light halo, the dark
// core and a light halo again. Each is a whole number of device pixels, the core at least three
// logical pixels and each halo at least one, so the core has the halo's contrast on both sides
// whatever sprite lies under it, on a dark sprite the halos stand out instead, and on the white
// floor the core alone still changes more pixels than a ring two pixels wide along the cell's
// edge would.
struct CursorRings {
    int halo = 1;
    int core = 3;
};
[[nodiscard]] CursorRings CursorRingsAt(qreal devicePixelRatio);

// Draws the cursor's rings inside the cell's edge.
void PaintCursorOutline(QPainter& painter, const QRect& cell, qreal devicePixelRatio);

}  // namespace kelvadro
