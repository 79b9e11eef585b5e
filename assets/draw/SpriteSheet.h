#pragma once

#include <QImage>

#include "SheetLayout.h"

namespace kelvadro::art {

// The sheet of the 21 sprites, 7 columns by 3 rows of 32 × 32 at scale 1. A larger whole
// scale draws the same sheet afresh with that many pixels to each of them, for sharp
// high-density screens.
QImage DrawSpriteSheet(int scale);

}  // namespace kelvadro::art
