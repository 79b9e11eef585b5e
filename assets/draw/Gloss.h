#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace kelvadro::art {

// The five kinds of piece, in the order of their cell values.
enum class PieceColour { Blue, Yellow, Green, Red, Cyan };
inline constexpr int kPieceColourCount = 5;

// The colours of one kind of piece, from its lit crown to the outline at its foot.
struct PiecePalette {
    QColor light;
    QColor body;
    QColor shade;
    QColor outline;
};

PiecePalette PaletteOf(PieceColour colour);

// A jelly dome standing on the floor: a tall half ellipse over a shallow one, so the foot
// looks flattened by the dome's own weight.
struct DomeShape {
    double centreX = 0;
    double baseY = 0;  // the lowest point, where the dome touches the floor
    double halfWidth = 0;
    double height = 0;
    double footDepth = 0;  // how far the shallow lower half reaches below the widest line
};

QPainterPath DomePath(const DomeShape& shape);

// How much finish a body gets. Small pictures want bolder, simpler strokes.
struct GlossStyle {
    double outlineWidth = 1;  // in the painter's units
    bool innerGlow = true;    // light that passed through the jelly, seen above its foot
    bool rimLight = false;    // a thin lit edge on the lamp's side, for large pictures
};

// Fills a closed body with a lit gradient, then lays the outline and two highlights on it.
// Everything is placed relative to the body's bounding box, so it follows squashed shapes.
void PaintGlossyBody(QPainter& painter, const QPainterPath& body, const PiecePalette& palette,
                     const GlossStyle& style);

// A blurred elliptic shadow, darkest in the middle.
void PaintSoftShadow(QPainter& painter, QPointF centre, double radiusX, double radiusY, int alpha);

}  // namespace kelvadro::art
