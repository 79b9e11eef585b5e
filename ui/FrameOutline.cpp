/*
 * Paints a grey border just inside a widget's edges and leaves the middle unpainted.
 */
#include "FrameOutline.h"

#include <QPainter>

namespace kelvadro {

FrameOutline::FrameOutline(QWidget* parent) : QWidget(parent) {
    // Clicks go to what lies beneath, as the widget's area includes the middle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameOutline::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor grey(128, 128, 128);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, kWidth, grey);
    painter.fillRect(0, h - kWidth, w, kWidth, grey);
    painter.fillRect(0, 0, kWidth, h, grey);
    painter.fillRect(w - kWidth, 0, kWidth, h, grey);
}

}  // namespace kelvadro
