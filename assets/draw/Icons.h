#pragma once

#include <QImage>

namespace kelvadro::art {

// The game's icon, a glossy red dome on transparency, drawn for a square of pixels × pixels:
// small icons get bolder strokes and larger highlights, large ones a soft shadow and the glow
// inside the jelly.
QImage DrawDomeIcon(int pixels);

// The version dialog's own 32 × 32 icon: three overlapping translucent squares.
QImage DrawVersionIcon();

}  // namespace kelvadro::art
