#pragma once

#include <QImage>

namespace kelvadro::vision {

// A dealt 10 × 10 board drawn with the sprites of `sheet` (at any scale), then the same board as
// each kind of colour vision sees it and in greyscale, side by side and named below.
QImage DrawVisionStrip(const QImage& sheet);

}  // namespace kelvadro::vision
