#include "Pictures.h"

#include <QGuiApplication>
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

QIcon WindowIcon() {
    QIcon icon;
    for (const int pixels : kIconSizes) {
        icon.addFile(QStringLiteral(":/assets/icons/%1.png").arg(pixels), QSize(pixels, pixels));
    }
    return icon;
}

}  // namespace kelvadro
