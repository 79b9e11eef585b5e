#include "Title.h"

#include <QFont>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Gloss.h"

namespace kelvadro::art {

namespace {

constexpr int kBoardSquares = 6;
const QColor kBoardGrey(150, 150, 156);
const QColor kBoardWhite(240, 240, 244);

// The board lies tilted and seen in perspective: its square of 6 × 6 squares is carried onto
// this quadrilateral (far left, far right, near right, near left).
QTransform BoardToPicture() {
    const double n = kBoardSquares;
    const QPolygonF square{QPointF(0, 0), QPointF(n, 0), QPointF(n, n), QPointF(0, n)};
    const QPolygonF seen{QPointF(66, 92), QPointF(194, 76), QPointF(238, 150), QPointF(22, 174)};
    QTransform transform;
    QTransform::quadToQuad(square, seen, transform);
    return transform;
}

// The near edges get a thickness, so the board reads as a slab and not a painted floor.
void PaintBoardEdge(QPainter& painter, const QTransform& board) {
    const double n = kBoardSquares;
    const QPointF farRight = board.map(QPointF(n, 0));
    const QPointF nearRight = board.map(QPointF(n, n));
    const QPointF nearLeft = board.map(QPointF(0, n));
    const QPointF drop(0, 7);
    QLinearGradient side(nearLeft, nearLeft + drop);
    side.setColorAt(0, QColor(96, 96, 104));
    side.setColorAt(1, QColor(28, 28, 32));
    painter.setPen(Qt::NoPen);
    painter.setBrush(side);
    painter.drawPolygon(QPolygonF{nearLeft, nearRight, nearRight + drop, nearLeft + drop});
    painter.setBrush(QColor(60, 60, 66));
    painter.drawPolygon(QPolygonF{nearRight, farRight, farRight + drop * 0.6, nearRight + drop});
}

void PaintBoardSquares(QPainter& painter, const QTransform& board) {
    painter.save();
    painter.setTransform(board, true);
    for (int row = 0; row < kBoardSquares; ++row) {
        for (int column = 0; column < kBoardSquares; ++column) {
            const bool grey = (row + column) % 2 == 0;
            painter.fillRect(QRectF(column, row, 1, 1), grey ? kBoardGrey : kBoardWhite);
        }
    }
    painter.restore();
}

// The far side of the board sinks into the dark, which gives the picture its depth.
void PaintBoardDusk(QPainter& painter, const QTransform& board) {
    const double n = kBoardSquares;
    QPainterPath top;
    top.addPolygon(
        board.map(QPolygonF{QPointF(0, 0), QPointF(n, 0), QPointF(n, n), QPointF(0, n)}));
    top.closeSubpath();
    QLinearGradient dusk(QPointF(0, 76), QPointF(0, 174));
    dusk.setColorAt(0, QColor(0, 0, 0, 120));
    dusk.setColorAt(0.55, QColor(0, 0, 0, 40));
    dusk.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillPath(top, dusk);
}

// A ball on or above the board, given by the point of the board under it.
struct Ball {
    PieceColour colour;
    QPointF onBoard;  // in board squares
    double lift;      // height above the board, in title pixels
};

// How wide one board square looks at a point of the board, in title pixels.
double SquareWidthAt(const QTransform& board, QPointF onBoard) {
    const QPointF left = board.map(onBoard - QPointF(0.5, 0));
    const QPointF right = board.map(onBoard + QPointF(0.5, 0));
    return std::hypot(right.x() - left.x(), right.y() - left.y());
}

double RadiusOf(const QTransform& board, const Ball& ball) {
    return 0.62 * SquareWidthAt(board, ball.onBoard);
}

void PaintBallShadow(QPainter& painter, const QTransform& board, const Ball& ball) {
    // A ball up in the air throws a wider, fainter shadow.
    // The lamp stands to the upper left, so the shadow falls towards the near right.
    const double spread = 0.5 + ball.lift / 160.0;
    const int alpha = std::max(100, 200 - static_cast<int>(ball.lift * 1.2));
    painter.save();
    painter.setTransform(board, true);
    PaintSoftShadow(painter, ball.onBoard + QPointF(0.22, 0.2), spread, spread * 0.85, alpha);
    painter.restore();
}

void PaintBall(QPainter& painter, const QTransform& board, const Ball& ball) {
    const double radius = RadiusOf(board, ball);
    const QPointF contact = board.map(ball.onBoard);
    const QPointF centre = contact - QPointF(0, 0.9 * radius + ball.lift);
    QPainterPath sphere;
    sphere.addEllipse(centre, radius, radius);
    GlossStyle style;
    style.outlineWidth = 0.9;
    PaintGlossyBody(painter, sphere, PaletteOf(ball.colour), style);
}

std::vector<Ball> TheBalls() {
    // Far ones first, so nearer balls are drawn over them.
    return {
        {PieceColour::Cyan, QPointF(0.7, 1.3), 52}, {PieceColour::Blue, QPointF(4.5, 1.5), 0},
        {PieceColour::Green, QPointF(1.6, 2.6), 0}, {PieceColour::Yellow, QPointF(4.1, 3.4), 66},
        {PieceColour::Red, QPointF(3.2, 4.3), 0},
    };
}

// The name is set in a large font, turned into outlines and fitted into its box, so its look
// does not depend on how the font is hinted at one size.
QPainterPath NameOutline(const QRectF& box) {
    QFont font(QStringLiteral("URW Bookman"), 1);
    font.setPixelSize(200);
    font.setWeight(QFont::DemiBold);
    const QFontInfo chosen(font);
    if (!chosen.family().startsWith(font.family())) {
        std::fprintf(stderr, "title: font \"%s\" is missing, drawn with \"%s\"\n",
                     qPrintable(font.family()), qPrintable(chosen.family()));
    }
    QPainterPath text;
    text.addText(QPointF(0, 0), font, QStringLiteral("Kelvadro"));
    const QRectF bounds = text.boundingRect();
    const double fit = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.scale(fit, fit);
    place.translate(-bounds.center().x(), -bounds.center().y());
    return place.map(text);
}

// A soft gleam over the upper half of the letters, as on the balls.
void PaintSheen(QPainter& painter, const QPainterPath& name) {
    const QRectF box = name.boundingRect();
    QLinearGradient gleam(box.topLeft(), QPointF(box.left(), box.center().y()));
    gleam.setColorAt(0, QColor(255, 255, 255, 110));
    gleam.setColorAt(1, QColor(255, 255, 255, 0));
    painter.save();
    painter.setClipPath(name, Qt::IntersectClip);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2), gleam);
    painter.restore();
}

void PaintName(QPainter& painter) {
    const QPainterPath name = NameOutline(QRectF(22, 192, 212, 48));
    const QRectF box = name.boundingRect();
    QLinearGradient red(box.topLeft(), box.bottomLeft());
    red.setColorAt(0.0, QColor(255, 150, 120));
    red.setColorAt(0.42, QColor(240, 32, 20));
    red.setColorAt(0.58, QColor(204, 0, 0));
    red.setColorAt(1.0, QColor(120, 0, 0));
    painter.setPen(QPen(QColor(255, 196, 170, 150), 0.8));
    painter.setBrush(red);
    painter.drawPath(name);
    PaintSheen(painter, name);
}

}  // namespace

QImage DrawTitle(int scale) {
    QImage title(kTitlePixels * scale, kTitlePixels * scale, QImage::Format_RGB32);
    title.fill(Qt::black);
    QPainter painter(&title);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QTransform board = BoardToPicture();
    PaintBoardEdge(painter, board);
    PaintBoardSquares(painter, board);
    PaintBoardDusk(painter, board);
    const std::vector<Ball> balls = TheBalls();
    for (const Ball& ball : balls) {
        PaintBallShadow(painter, board, ball);
    }
    for (const Ball& ball : balls) {
        PaintBall(painter, board, ball);
    }
    PaintName(painter);
    return title;
}

}  // namespace kelvadro::art
