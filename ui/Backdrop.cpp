/*
 * Fills itself through its palette and forwards mouse presses to a stored callback.
 */
#include "Backdrop.h"

namespace kelvadro {

Backdrop::Backdrop(std::function<void()> onPress) : onPress_(std::move(onPress)) {
    // Without this, a child widget leaves its Window colour unpainted.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void Backdrop::mousePressEvent(QMouseEvent* /*event*/) { onPress_(); }

}  // namespace kelvadro
