#include "Gloss.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace kelvadro::art {

namespace {

// Paints a radial gradient stretched into an ellipse: the painter is moved so that a unit
// circle at the origin becomes the ellipse, rotated by angle degrees.
void PaintEllipticGradient(QPainter& painter, QPointF centre, double radiusX, double radiusY,
                           double angle, const QGradientStops& stops) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.scale(radiusX, radiusY);
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setStops(stops);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    painter.restore();
}

QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

void FillBody(QPainter& painter, const QPainterPath& body, const PiecePalette& palette) {
    const QRectF box = body.boundingRect();
    const QPointF lit(box.left() + 0.36 * box.width(), box.top() + 0.30 * box.height());
    QRadialGradient gradient(lit, 0.95 * std::max(box.width(), box.height()), lit);
    gradient.setColorAt(0.0, palette.light);
    gradient.setColorAt(0.38, palette.body);
    gradient.setColorAt(0.78, palette.shade);
    gradient.setColorAt(1.0, palette.shade.darker(130));
    painter.fillPath(body, gradient);
}

// Jelly lets light through: it gathers in a warm patch just above the foot, away from the lamp.
void PaintInnerGlow(QPainter& painter, const QPainterPath& body, const PiecePalette& palette) {
    const QRectF box = body.boundingRect();
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    PaintEllipticGradient(
        painter, QPointF(box.left() + 0.58 * box.width(), box.bottom() - 0.13 * box.height()),
        0.36 * box.width(), 0.20 * box.height(), 0,
        {{0.0, WithAlpha(palette.light, 170)},
         {0.5, WithAlpha(palette.light, 80)},
         {1.0, WithAlpha(palette.light, 0)}});
    painter.restore();
}

// The edge turned to the lamp catches a thin line of light just inside the outline.
void PaintRimLight(QPainter& painter, const QPainterPath& body, const PiecePalette& palette) {
    const QRectF box = body.boundingRect();
    QLinearGradient fade(box.topLeft(), box.center());
    fade.setColorAt(0.0, WithAlpha(palette.light, 230));
    fade.setColorAt(1.0, WithAlpha(palette.light, 0));
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(fade), 0.09 * box.width()));
    painter.drawPath(body);
    painter.restore();
}

void PaintOutline(QPainter& painter, const QPainterPath& body, const PiecePalette& palette,
                  double width) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(body);
    painter.restore();
}

// The window of the lamp, mirrored on the crown, and a smaller glint of a second light.
void PaintHighlights(QPainter& painter, const QPainterPath& body) {
    const QRectF box = body.boundingRect();
    const QColor white(255, 255, 255);
    PaintEllipticGradient(
        painter, QPointF(box.left() + 0.34 * box.width(), box.top() + 0.25 * box.height()),
        0.19 * box.width(), 0.11 * box.height(), -32,
        {{0.0, WithAlpha(white, 255)}, {0.55, WithAlpha(white, 235)}, {1.0, WithAlpha(white, 0)}});
    const double glint = 0.065 * std::min(box.width(), box.height());
    PaintEllipticGradient(
        painter, QPointF(box.left() + 0.63 * box.width(), box.top() + 0.18 * box.height()),
        1.2 * glint, glint, 40,
        {{0.0, WithAlpha(white, 255)}, {0.65, WithAlpha(white, 235)}, {1.0, WithAlpha(white, 0)}});
}

}  // namespace

// The four dealt kinds differ in lightness as much as in hue: yellow the lightest, then green,
// red and a deep blue. So they stay apart for players who see red and green poorly, for those
// who confuse blue with green, and in greyscale, not only for full colour vision. Green leans to
// jade and yellow to lemon, which keeps the two apart when red and green merge. The tests
// measure how far apart the drawn domes look under each kind of vision.
PiecePalette PaletteOf(PieceColour colour) {
    switch (colour) {
        case PieceColour::Blue:
            return {QColor(73, 131, 180), QColor(2, 66, 129), QColor(0, 22, 60), QColor(0, 14, 50)};
        case PieceColour::Yellow:
            return {QColor(239, 255, 161), QColor(255, 244, 3), QColor(215, 168, 0),
                    QColor(161, 125, 0)};
        case PieceColour::Green:
            return {QColor(220, 255, 231), QColor(6, 203, 138), QColor(0, 135, 90),
                    QColor(2, 89, 58)};
        case PieceColour::Red:
            return {QColor(247, 151, 128), QColor(219, 27, 22), QColor(117, 12, 0),
                    QColor(40, 14, 0)};
        case PieceColour::Cyan:
            return {QColor(224, 252, 255), QColor(5, 206, 230), QColor(7, 139, 156),
                    QColor(3, 94, 105)};
    }
    return {};
}

QPainterPath DomePath(const DomeShape& shape) {
    const double left = shape.centreX - shape.halfWidth;
    const double width = 2 * shape.halfWidth;
    const double widest = shape.baseY - shape.footDepth;
    const double crown = shape.baseY - shape.height;
    QPainterPath path(QPointF(left, widest));
    path.arcTo(QRectF(left, crown, width, 2 * (widest - crown)), 180, -180);
    path.arcTo(QRectF(left, widest - shape.footDepth, width, 2 * shape.footDepth), 0, -180);
    path.closeSubpath();
    return path;
}

void PaintGlossyBody(QPainter& painter, const QPainterPath& body, const PiecePalette& palette,
                     const GlossStyle& style) {
    FillBody(painter, body, palette);
    if (style.innerGlow) {
        PaintInnerGlow(painter, body, palette);
    }
    if (style.rimLight) {
        PaintRimLight(painter, body, palette);
    }
    PaintOutline(painter, body, palette, style.outlineWidth);
    PaintHighlights(painter, body);
}

void PaintSoftShadow(QPainter& painter, QPointF centre, double radiusX, double radiusY, int alpha) {
    const QColor black(0, 0, 0);
    PaintEllipticGradient(painter, centre, radiusX, radiusY, 0,
                          {{0.0, WithAlpha(black, alpha)},
                           {0.6, WithAlpha(black, alpha / 2)},
                           {1.0, WithAlpha(black, 0)}});
}

}  // namespace kelvadro::art
