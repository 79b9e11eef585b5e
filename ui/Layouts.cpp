/*
 * Computes the window's geometry in twips from cell counts and cell sizes.
 */
#include "Layouts.h"

#include <cmath>

namespace kelvadro {

double RoundHalfEven(double value) { return std::nearbyint(value); }

double CentredEdgeTwips(double inner, double item) {
    // With inner 100 and item 95, 2.5 becomes 2; with the two swapped, -2.
    return std::trunc(RoundHalfEven(inner - item) / 2.0);
}

GameLayout LayoutFor(int width, int height, double cw, double ch) {
    GameLayout layout;
    layout.window = QSizeF((width + 4) * cw, (height + 5) * ch);
    layout.board = QRectF(2 * cw, ch, width * cw, height * ch);
    layout.frame =
        QRectF(2 * cw - 0.1 * cw, ch - 0.1 * ch, width * cw + 0.2 * cw, height * ch + 0.2 * ch);
    // This is the board's bottom edge, so the frame reaches a tenth of a cell below it.
    layout.labelTop = (height + 1) * ch;
    return layout;
}

}  // namespace kelvadro
