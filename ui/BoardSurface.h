#pragma once

#include <QPixmap>
#include <QWidget>

#include "BoardCanvas.h"

namespace kelvadro {

class Sprites;

// `Picbase`: the board. All drawing goes into a back buffer that keeps its cells while the
// surface is hidden; the screen shows it at a refresh or when the surface is shown again.
class BoardSurface : public QWidget, public BoardCanvas {
    Q_OBJECT

  public:
    BoardSurface(const Sprites& sprites, QWidget* parent);

    void DrawCell(int col, int row, int sprite) override;
    void Refresh() override;

    // Moves and sizes the surface; the back buffer keeps what it holds, and new area takes the
    // surface's background colour.
    void Place(const QRect& geometry);
    [[nodiscard]] const QPixmap& backBuffer() const { return buffer_; }

  signals:
    // A press in pixels of the surface.
    void pressed(Qt::MouseButton button, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    const Sprites& sprites_;
    QPixmap buffer_;
};

}  // namespace kelvadro
