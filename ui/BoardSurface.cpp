#include "BoardSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "GameState.h"
#include "Sprites.h"

namespace kelvadro {

BoardSurface::BoardSurface(const Sprites& sprites, QWidget* parent)
    : QWidget(parent), sprites_(sprites) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void BoardSurface::DrawCell(int col, int row, int sprite) {
    QPainter painter(&buffer_);
    painter.drawPixmap(QPointF(col * kCellPixels, row * kCellPixels), sprites_.Cell(sprite));
}

void BoardSurface::Refresh() { update(); }

void BoardSurface::Place(const QRect& geometry) {
    const qreal ratio = sprites_.devicePixelRatio();
    if (buffer_.isNull() || buffer_.deviceIndependentSize().toSize() != geometry.size()) {
        QPixmap grown(QSize(static_cast<int>(std::lround(geometry.width() * ratio)),
                            static_cast<int>(std::lround(geometry.height() * ratio))));
        grown.setDevicePixelRatio(ratio);
        grown.fill(palette().color(QPalette::Window));
        if (!buffer_.isNull()) {
            QPainter painter(&grown);
            painter.drawPixmap(0, 0, buffer_);
        }
        buffer_ = grown;
    }
    setGeometry(geometry);
}

void BoardSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, buffer_);
}

void BoardSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit pressed(event->button(), static_cast<int>(std::floor(at.x())),
                 static_cast<int>(std::floor(at.y())));
}

}  // namespace kelvadro
