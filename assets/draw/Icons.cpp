/*
 * Draws two icons onto transparent images. The dome is laid out once in a 32-unit square, and the
 * painter's scale carries it to the requested size, while the pixel count decides which details
 * are added. The squares are placed directly in pixels, as their image has one fixed size.
 */
#include "Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <array>

#include "Gloss.h"

namespace kelvadro::art {

namespace {

constexpr double kIconUnits = 32.0;

QImage TransparentSquare(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended
    // in.
    image.fill(Qt::transparent);
    return image;
}

// The dome fills the icon; below 32 pixels it grows a little, since there is no room to spare.
DomeShape IconDome(int pixels) {
    if (pixels < 32) {
        return {16.0, 30.5, 15.0, 28.0, 4.0};
    }
    return {16.0, 29.5, 14.5, 27.0, 4.0};
}

}  // namespace

QImage DrawDomeIcon(int pixels) {
    QImage icon = TransparentSquare(pixels);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = pixels / kIconUnits;
    painter.scale(scale, scale);
    const DomeShape dome = IconDome(pixels);
    if (pixels >= 48) {
        PaintSoftShadow(painter, QPointF(dome.centreX + 1, dome.baseY - 0.3), dome.halfWidth + 1.2,
                        2.2, 110);
    }
    GlossStyle style;
    // Dividing by scale turns a width in pixels into icon units. At 16 pixels the scale is 0.5, so
    // the minimum of 1 pixel becomes 2 units; above 60 pixels the line thickens with the icon.
    style.outlineWidth = std::max(1.0, pixels / 60.0) / scale;
    style.innerGlow = pixels >= 32;
    style.rimLight = pixels >= 64;
    PaintGlossyBody(painter, DomePath(dome), PaletteOf(PieceColour::Red), style);
    return icon;
}

QImage DrawVersionIcon() {
    QImage icon = TransparentSquare(32);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    struct Square {
        PieceColour colour;
        QRectF place;
    };
    // Pen lines sit on pixel centres so the 1-pixel outlines stay crisp.
    const std::array<Square, 3> squares{{
        {PieceColour::Blue, QRectF(11.5, 1.5, 18, 18)},
        {PieceColour::Yellow, QRectF(2.5, 6.5, 18, 18)},
        {PieceColour::Red, QRectF(9.5, 11.5, 18, 18)},
    }};
    // Array order is stacking order: each later square tints the ones beneath it through its
    // partial alpha.
    for (const Square& square : squares) {
        const PiecePalette palette = PaletteOf(square.colour);
        QLinearGradient glaze(square.place.topLeft(), square.place.bottomRight());
        QColor light = palette.light;
        QColor body = palette.body;
        light.setAlpha(190);
        body.setAlpha(170);
        glaze.setColorAt(0, light);
        glaze.setColorAt(0.5, body);
        glaze.setColorAt(1, body);
        painter.setPen(QPen(palette.shade, 1));
        painter.setBrush(glaze);
        painter.drawRect(square.place);
    }
    return icon;
}

}  // namespace kelvadro::art
