#pragma once

#include <QImage>

namespace kelvadro::art {

inline constexpr int kTitlePixels = 256;

// The title picture: glossy balls over a tilted checkerboard and the game's name below, on
// pure black so it melts into the window. scale is the number of pixels to a title pixel.
QImage DrawTitle(int scale);

}  // namespace kelvadro::art
