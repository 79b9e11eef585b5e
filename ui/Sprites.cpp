#include "Sprites.h"

#include <QImage>
#include <QString>
#include <cmath>

#include "GameState.h"

namespace kelvadro {
namespace {

// The sheet drawn at the smallest scale that is at least the screen's, so a cell is only ever
// enlarged by the 31-to-32 step or reduced, never blown up from a smaller drawing.
int SheetScaleFor(qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) {
        return 1;
    }
    return devicePixelRatio <= 2.0 ? 2 : 3;
}

QImage LoadSheet(int scale) {
    const QString name = scale == 1 ? QStringLiteral(":/assets/sprites.png")
                                    : QStringLiteral(":/assets/sprites@%1x.png").arg(scale);
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Sprites::Sprites(qreal devicePixelRatio) : devicePixelRatio_(devicePixelRatio) {}

// The title, not the board, is what the window first shows: the sheet is decoded when the
// first cell is drawn.
void Sprites::Build() const {
    const int scale = SheetScaleFor(devicePixelRatio_);
    const QImage sheet = LoadSheet(scale);
    const int square = kCellPixels * scale;
    const int shown = (kCellPixels - 1) * scale;
    const int cellDevicePixels = static_cast<int>(std::lround(kCellPixels * devicePixelRatio_));
    const Qt::TransformationMode mode =
        cellDevicePixels >= shown ? Qt::FastTransformation : Qt::SmoothTransformation;
    for (int s = 0; s < kSpriteCount; ++s) {
        const QImage visible = sheet.copy((s % 7) * square, (s / 7) * square, shown, shown);
        QPixmap cell = QPixmap::fromImage(
            visible.scaled(cellDevicePixels, cellDevicePixels, Qt::IgnoreAspectRatio, mode));
        cell.setDevicePixelRatio(devicePixelRatio_);
        Pic.at(static_cast<std::size_t>(s)) = cell;
    }
    built_ = true;
}

const QPixmap& Sprites::Cell(int sprite) const {
    if (!built_) {
        Build();
    }
    return Pic.at(static_cast<std::size_t>(sprite));
}

}  // namespace kelvadro
