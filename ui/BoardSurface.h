#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "BoardCanvas.h"
#include "BoardCursor.h"

class QAccessibleEvent;

namespace kelvadro {

class Sprites;
struct GameState;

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
    // What a screen reader is told of: a new deal, and the focus on the cursor cell (a cursor
    // move or the board's focus).
    void dealt();
    void cursorFocused();
    // An arrow that left the cursor where it was, at the board's edge; the time key (N).
    void edgeReached();
    void timeAsked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void MoveCursor(BoardKey key);

    const Sprites& sprites_;
    const GameState& state_;
    QPixmap buffer_;
    BoardCursor cursor_;
    int drawnColumns_ = 0;
    int drawnRows_ = 0;
    AccessibleListener listener_;
};

}  // namespace kelvadro
