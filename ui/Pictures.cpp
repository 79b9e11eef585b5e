#include "Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QScreen>
#include <cmath>

#include "IconSizes.h"
#include "Layouts.h"

namespace kelvadro {

qreal ScreenPixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// Drawn at 2x for any ratio above 1, then reduced smoothly when the ratio lies between.
QPixmap TitlePicture(qreal ratio) {
    if (ratio <= 1.0) {
        return QPixmap(QStringLiteral(":/assets/title.png"));
    }
    const int side = static_cast<int>(std::lround(kTitlePixels * ratio));
    QPixmap picture = QPixmap(QStringLiteral(":/assets/title@2x.png"))
                          .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

namespace {

// The drawing of `pixels` square, read where the resource lies: its pixels are stored as a pixmap
// holds them, so nothing is decoded before the window system gets them.
QPixmap IconDrawing(int pixels) {
    const QResource stored(QStringLiteral(":/assets/icons/%1.argb").arg(pixels));
    const qsizetype bytesPerLine = qsizetype{pixels} * 4;
    if (stored.compressionAlgorithm() != QResource::NoCompression ||
        stored.size() != bytesPerLine * pixels) {
        return {};
    }
    return QPixmap::fromImage(
        QImage(stored.data(), pixels, pixels, bytesPerLine, QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

QIcon WindowIcon() {
    QIcon icon;
    for (const int pixels : kIconSizes) {
        icon.addPixmap(IconDrawing(pixels));
    }
    return icon;
}

}  // namespace kelvadro
