#pragma once

#include <QImage>
#include <QRect>

// How the board's keyboard cursor stands out, measured on a picture of the board.
namespace kelvadro::vision {

// The contrast ratio of two 8-bit sRGB colours by their relative luminance, 1 to 21; 3 is the
// least a focus indicator needs against what lies beside it.
double ContrastRatio(QRgb first, QRgb second);

// The cursor's rings as drawn: `halo` light device pixels at the cell's edge, then `core` dark
// ones, then `halo` light ones again.
struct RingWidths {
    int halo = 0;
    int core = 0;
};

// The least and the most contrast over every cross-section of the ring, corners left out.
struct ContrastRange {
    double least = 21;
    double most = 1;
};

struct CursorMeasure {
    ContrastRange coreAgainstOuterHalo;  // the core's outer edge against the pixel beside it
    ContrastRange coreAgainstInnerHalo;  // the core's inner edge against the pixel beside it
    ContrastRange haloAgainstNeighbour;  // the outer halo against the next cell's pixel
    ContrastRange haloAgainstSprite;     // the inner halo against the cell's own sprite
};

// `shown` is a picture in device pixels with the cursor on the cell `cell`, which must have a
// pixel of the picture on every side.
CursorMeasure MeasureCursor(const QImage& shown, const QRect& cell, RingWidths rings);

// The focus indicator's area: the pixels whose colour the cursor changes by at least 3 : 1,
// between two pictures of the same size without and with it. A cursor as large as a ring two
// logical pixels wide along the cell's edge, 240 pixels at 1x, is what a player's eye is asked
// to find.
int ChangedArea(const QImage& without, const QImage& with);

}  // namespace kelvadro::vision
