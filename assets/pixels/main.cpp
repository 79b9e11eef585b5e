// kelvadro_icon_pixels: writes the pixels of a PNG file as the window system is handed a window's
// icon: premultiplied 32-bit ARGB in this machine's byte order, row after row, with no header.
//
//   kelvadro_icon_pixels PICTURE.png OUTPUT
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: kelvadro_icon_pixels PICTURE.png OUTPUT\n", stderr);
        return 64;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1]))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "kelvadro_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    const auto bytes = static_cast<qint64>(picture.sizeInBytes());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(reinterpret_cast<const char*>(picture.constBits()), bytes) != bytes ||
        !output.flush()) {
        std::fprintf(stderr, "kelvadro_icon_pixels: cannot write %s\n", argv[2]);
        output.remove();
        return 1;
    }
    return 0;
}
