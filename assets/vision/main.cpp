// The developer's view of the pieces' colours: prints how far apart the four dealt kinds look
// under each kind of colour vision, and draws a dealt board as each of them sees it.
//   kelvadro_colour_vision table SHEET.png...
//   kelvadro_colour_vision strip SHEET.png OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>

#include "PieceContrast.h"
#include "SheetLayout.h"
#include "VisionStrip.h"

namespace {

constexpr int kSheetPixelsWide = kelvadro::kSheetColumns * kelvadro::kSpritePixels;

bool LoadSheet(const char* path, QImage& sheet) {
    sheet = QImage(QString::fromLocal8Bit(path));
    if (sheet.isNull() || sheet.width() % kSheetPixelsWide != 0) {
        std::fprintf(stderr, "%s is not a sprite sheet\n", path);
        return false;
    }
    // Qt reads an "@2x" in the name as a picture for a denser screen; here every pixel counts.
    sheet.setDevicePixelRatio(1);
    return true;
}

int PrintTables(int count, char* paths[]) {
    using namespace kelvadro::vision;
    for (int i = 0; i < count; ++i) {
        QImage sheet;
        if (!LoadSheet(paths[i], sheet)) {
            return 1;
        }
        const int scale = sheet.width() / kSheetPixelsWide;
        std::printf("%s\n%s", paths[i],
                    FormatTable(MeasureContrast(MeasureDomes(sheet, scale, 0))).c_str());
    }
    return 0;
}

int WriteStrip(const char* sheetPath, const char* outputPath) {
    QImage sheet;
    if (!LoadSheet(sheetPath, sheet)) {
        return 1;
    }
    if (!kelvadro::vision::DrawVisionStrip(sheet).save(QString::fromLocal8Bit(outputPath), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", outputPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The strip's captions need fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "table") == 0) {
        return PrintTables(argc - 2, argv + 2);
    }
    if (argc == 4 && std::strcmp(argv[1], "strip") == 0) {
        return WriteStrip(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: %s table SHEET.png...\n       %s strip SHEET.png OUTPUT.png\n",
                 argv[0], argv[0]);
    return 2;
}
