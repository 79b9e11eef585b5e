#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "BoardCanvas.h"
#include "BoardCursor.h"
#include "GameState.h"

class QAccessibleEvent;

namespace kelvadro {

class Sprites;

// `Picbase`: the board. All drawing goes into a back buffer that keeps its cells while the
// surface is hidden; the screen shows it at a refresh or when the surface is shown again.
// While shown it holds the keyboard focus, and keys play the cell under its cursor.
class BoardSurface : public QWidget, public BoardCanvas {
    Q_OBJECT

  public:
    BoardSurface(const Sprites& sprites, const GameState& state, QWidget* parent);

    void DrawCell(int col, int row, int sprite) override;
    void Refresh() override;

    // Moves and sizes the surface; the back buffer keeps what it holds, and new area takes the
    // surface's background colour.
    void Place(const QRect& geometry);
    [[nodiscard]] const QPixmap& backBuffer() const { return buffer_; }

    // A new deal: the cursor goes to its empty cell, unseen until a cursor key.
    void NewBoard();
    // The size of the board the back buffer shows: the last deal's, which a size command does
    // not change until the next deal; 0 before the first.
    [[nodiscard]] int drawnColumns() const { return drawnColumns_; }
    [[nodiscard]] int drawnRows() const { return drawnRows_; }
    [[nodiscard]] const BoardCursor& cursor() const { return cursor_; }
    [[nodiscard]] const GameState& state() const { return state_; }
    // The game's state with the size of the board drawn, which a size command does not change.
    [[nodiscard]] GameState drawnState() const;

    // Where the board's accessibility events go: the toolkit, or a test that hears them instead.
    using AccessibleListener = std::function<void(QAccessibleEvent*)>;
    void SetAccessibleListener(AccessibleListener listener) { listener_ = std::move(listener); }
    [[nodiscard]] bool HasAccessibleListener() const { return static_cast<bool>(listener_); }
    void Announce(QAccessibleEvent* event) const;

  signals:
    // A press in pixels of the surface.
    void pressed(Qt::MouseButton button, int x, int y);
    // The Menu key or Shift+F10: the popup, at `at` in global coordinates.
    void popupAsked(QPoint at);
    // What a screen reader is told of: a new deal; the board's focus, on the cursor cell; a
    // cursor move by an arrow, Home, End, Page Up, Page Down or a digit (also the digit of the
    // cursor's own column), and whether it went to another row; a jump (E, S, G, C), and whether
    // it found a cell to go to.
    void dealt();
    void cursorFocused();
    void cursorMoved(bool newRow);
    void jumped(BoardKey key, bool found);
    // A move that left the cursor where it was, at the board's edge; the keys that ask for the
    // time left (N), the cursor's place (P) and the board at a glance (I); the slow clock's switch
    // (T).
    void edgeReached();
    void timeAsked();
    void placeAsked();
    void overviewAsked();
    void timingAsked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void MoveCursor(BoardKey key);
    void Jump(BoardKey key);
    // Where a jump key takes the cursor, if anywhere.
    [[nodiscard]] std::optional<Position> JumpTarget(BoardKey key) const;

    const Sprites& sprites_;
    const GameState& state_;
    QPixmap buffer_;
    BoardCursor cursor_;
    int drawnColumns_ = 0;
    int drawnRows_ = 0;
    AccessibleListener listener_;
    bool focusQueued_ = false;  // the focus's cursorFocused is on its way
};

}  // namespace kelvadro
