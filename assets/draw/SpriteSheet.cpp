#include "SpriteSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <array>

#include "Gloss.h"

namespace kelvadro::art {

namespace {

// The game shows a sprite's first 31 × 31 pixels enlarged to the cell, so pictures are
// composed in that square; the last column and row only continue what lies beside them.
constexpr double kShown = 31.0;
constexpr double kHalf = 16.0;

const QColor kFloorGrey(192, 192, 196);
const QColor kFloorWhite(255, 255, 255);
const QColor kWhispers(242, 242, 242);

enum class Wobble { Resting, Squashed, Stretched };

void PaintFloor(QPainter& painter) {
    painter.fillRect(QRectF(0, 0, kHalf, kHalf), kFloorGrey);
    painter.fillRect(QRectF(kHalf, 0, kHalf, kHalf), kFloorWhite);
    painter.fillRect(QRectF(0, kHalf, kHalf, kHalf), kFloorWhite);
    painter.fillRect(QRectF(kHalf, kHalf, kHalf, kHalf), kFloorGrey);
}

// One raised tile: a face between four bevels, lit from the upper left.
void PaintTile(QPainter& painter, const QRectF& tile, const QColor& face) {
    constexpr double bevel = 2.0;
    const QRectF inner = tile.adjusted(bevel, bevel, -bevel, -bevel);
    const QPolygonF lit{tile.bottomLeft(), tile.topLeft(),  tile.topRight(),
                        inner.topRight(),  inner.topLeft(), inner.bottomLeft()};
    const QPolygonF shaded{tile.topRight(),    tile.bottomRight(),  tile.bottomLeft(),
                           inner.bottomLeft(), inner.bottomRight(), inner.topRight()};
    QLinearGradient faceShading(inner.topLeft(), inner.bottomRight());
    faceShading.setColorAt(0, face.lighter(108));
    faceShading.setColorAt(1, face.darker(108));
    painter.fillRect(inner, faceShading);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.lighter(135));
    painter.drawPolygon(lit);
    painter.setBrush(face.darker(175));
    painter.drawPolygon(shaded);
}

// Four tiles, 2 × 2, darker and lighter in turn. The right and lower tiles end at the shown
// edge so their shaded bevels show whole; the hidden column and row carry the shade on.
void PaintBlock(QPainter& painter) {
    const QColor darker(136, 136, 140);
    const QColor lighter(174, 174, 178);
    const double rest = kShown - kHalf;
    painter.fillRect(QRectF(0, 0, kSpritePixels, kSpritePixels), darker.darker(175));
    painter.fillRect(QRectF(kShown, 0, 1, kHalf), lighter.darker(175));
    painter.fillRect(QRectF(0, kShown, kHalf, 1), lighter.darker(175));
    PaintTile(painter, QRectF(0, 0, kHalf, kHalf), darker);
    PaintTile(painter, QRectF(kHalf, 0, rest, kHalf), lighter);
    PaintTile(painter, QRectF(0, kHalf, kHalf, rest), lighter);
    PaintTile(painter, QRectF(kHalf, kHalf, rest, rest), darker);
}

DomeShape DomeFor(Wobble wobble) {
    constexpr double centre = kShown / 2;
    constexpr double base = 27.5;
    switch (wobble) {
        case Wobble::Resting:
            return {centre, base, 13.5, 23.5, 4.5};
        case Wobble::Squashed:
            return {centre, base, 15.0, 19.0, 5.0};
        case Wobble::Stretched:
            return {centre, base, 11.0, 26.0, 4.0};
    }
    return {};
}

void PaintPiece(QPainter& painter, PieceColour colour, Wobble wobble, int scale) {
    PaintFloor(painter);
    const DomeShape dome = DomeFor(wobble);
    PaintSoftShadow(painter, QPointF(dome.centreX + 2.0, dome.baseY - 0.5), dome.halfWidth + 2.0,
                    3.5, 165);
    GlossStyle style;
    style.outlineWidth = (scale + 1.0) / (2.0 * scale);
    style.rimLight = scale >= 2;
    PaintGlossyBody(painter, DomePath(dome), PaletteOf(colour), style);
}

// The wobble frames of the empty cell and of the block: white, with a few specks just off
// white, so a jiggle that lands on them flashes the cell blank.
void PaintWhite(QPainter& painter, int variant) {
    static const std::array<std::array<QPoint, 4>, 4> specks{{
        {{{5, 9}, {22, 4}, {13, 21}, {27, 26}}},
        {{{9, 3}, {25, 13}, {4, 24}, {18, 17}}},
        {{{14, 6}, {3, 15}, {24, 22}, {10, 28}}},
        {{{20, 9}, {7, 12}, {28, 3}, {16, 25}}},
    }};
    painter.fillRect(QRectF(0, 0, kSpritePixels, kSpritePixels), Qt::white);
    for (const QPoint& speck : specks.at(static_cast<std::size_t>(variant))) {
        painter.fillRect(QRectF(speck, QSizeF(1, 1)), kWhispers);
    }
}

void PaintSprite(QPainter& painter, int sprite, int scale) {
    const int column = sprite % kSheetColumns;
    const int row = sprite / kSheetColumns;
    if (column >= 2) {
        const auto colour = static_cast<PieceColour>(column - 2);
        PaintPiece(painter, colour, static_cast<Wobble>(row), scale);
    } else if (row == 0 && column == 0) {
        PaintFloor(painter);
    } else if (row == 0) {
        PaintBlock(painter);
    } else {
        PaintWhite(painter, (row - 1) * 2 + column);
    }
}

}  // namespace

QImage DrawSpriteSheet(int scale) {
    QImage sheet(kSheetColumns * kSpritePixels * scale, kSheetRows * kSpritePixels * scale,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    for (int sprite = 0; sprite < kSheetColumns * kSheetRows; ++sprite) {
        painter.save();
        painter.translate((sprite % kSheetColumns) * kSpritePixels,
                          (sprite / kSheetColumns) * kSpritePixels);
        painter.setClipRect(QRectF(0, 0, kSpritePixels, kSpritePixels));
        PaintSprite(painter, sprite, scale);
        painter.restore();
    }
    return sheet;
}

}  // namespace kelvadro::art
