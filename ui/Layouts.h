#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "Twips.h"

namespace kelvadro {

// The created window's inner area, before any layout.
inline constexpr double kCreatedInnerWidthTwips = 11550.0;
inline constexpr double kCreatedInnerHeightTwips = 6105.0;
// The board surface's design place, where it stands before the first game.
inline constexpr QRectF kBoardDesignTwips{360.0, 1200.0, 2295.0, 1815.0};
inline constexpr double kLabelWidthTwips = 1080.0;
inline constexpr double kLabelHeightTwips = 495.0;
inline constexpr int kTitlePixels = 256;

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);
// A child's left (or top) edge that centres `item` in `inner`: the difference rounded to whole
// twips, halves to even, then halved toward zero.
double CentredEdgeTwips(double inner, double item);

struct GameLayout {
    QSizeF window;  // outer size, frame and menu bar included
    QRectF board;
    QRectF frame;  // the board grown by a tenth of a cell on every side
    double labelTop = 0.0;
};

// All in twips, for a board of `width` x `height` cells of cw x ch twips.
GameLayout LayoutFor(int width, int height, double cw, double ch);

}  // namespace kelvadro
