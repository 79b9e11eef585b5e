// Draws every picture of the game and writes them as PNG files into the folder named on the
// command line. The output depends on nothing but this program and the title's font, so the
// committed pictures can be redrawn at any time.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

#include "IconSizes.h"
#include "Icons.h"
#include "SpriteSheet.h"
#include "Title.h"

namespace {

struct Picture {
    QString fileName;
    std::function<QImage()> draw;
};

std::vector<Picture> EveryPicture() {
    using namespace kelvadro::art;
    std::vector<Picture> pictures{
        {"sprites.png", [] { return DrawSpriteSheet(1); }},
        {"sprites@2x.png", [] { return DrawSpriteSheet(2); }},
        {"sprites@3x.png", [] { return DrawSpriteSheet(3); }},
        {"title.png", [] { return DrawTitle(1); }},
        {"title@2x.png", [] { return DrawTitle(2); }},
        {"version-icon.png", [] { return DrawVersionIcon(); }},
    };
    // The window and the desktop's icon theme want the dome at each size, drawn for that size.
    for (const int pixels : kelvadro::kIconSizes) {
        pictures.push_back({QStringLiteral("icons/%1.png").arg(pixels),
                            [pixels] { return DrawDomeIcon(pixels); }});
    }
    return pictures;
}

bool WriteAll(const QDir& folder) {
    bool allWritten = true;
    for (const Picture& picture : EveryPicture()) {
        const QString path = folder.filePath(picture.fileName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            allWritten = false;
        }
    }
    return allWritten;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The pictures need fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    return WriteAll(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
