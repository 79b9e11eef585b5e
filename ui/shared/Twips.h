#pragma once

#include <QRect>
#include <QRectF>
#include <cmath>

namespace kelvadro {

// Window and dialog geometry is worked out in twips, as the game's layouts are given, and turned
// into pixels only here.
struct Twips {
    double perPixel = 15.0;  // 1440 / the screen's logical dots per inch

    [[nodiscard]] double ToPixels(double twips) const { return twips / perPixel; }
    [[nodiscard]] double FromPixels(double pixels) const { return pixels * perPixel; }
    [[nodiscard]] int ToWholePixels(double twips) const {
        return static_cast<int>(std::lround(ToPixels(twips)));
    }
    // Each edge and length rounded to whole pixels on its own.
    [[nodiscard]] QRect ToWholePixels(const QRectF& twips) const {
        return {ToWholePixels(twips.x()), ToWholePixels(twips.y()), ToWholePixels(twips.width()),
                ToWholePixels(twips.height())};
    }
    // The smallest pixel rectangle that covers the area.
    [[nodiscard]] QRect ToCoveringPixels(const QRectF& twips) const {
        return QRectF(ToPixels(twips.x()), ToPixels(twips.y()), ToPixels(twips.width()),
                      ToPixels(twips.height()))
            .toAlignedRect();
    }
};

}  // namespace kelvadro
