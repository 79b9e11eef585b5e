/*
 * Deals one repeatable board into an image, recolours copies of it for each colour vision and for
 * greyscale, and lays the copies out in a captioned row. The game's own DealBoard does the dealing
 * and paints through a canvas that writes to a QImage instead of a window. Each recolouring
 * decodes a pixel to linear light, changes it there and encodes it again, since the simulation and
 * the luminance both work on linear values.
 */
#include "VisionStrip.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <vector>

#include "BoardCanvas.h"
#include "ColourVision.h"
#include "GameState.h"
#include "NewGame.h"
#include "Random.h"
#include "SheetLayout.h"

namespace kelvadro::vision {

namespace {

constexpr int kBoardCells = 10;
constexpr int kGap = 12;
constexpr int kCaption = 28;
// Any fixed reading gives the same deal on every run, so the picture can be redrawn exactly.
constexpr std::uint64_t kDealClock = 20261220;

// Draws each dealt cell as the window does: the sprite's first 31 × 31 pixels enlarged to the cell.
class BoardPicture : public BoardCanvas {
  public:
    // QImage leaves new pixels uninitialised, so board_ holds a meaningful picture only where
    // DrawCell has painted.
    BoardPicture(const QImage& sheet, int scale)
        : sheet_(sheet.convertToFormat(QImage::Format_RGB32)),
          scale_(scale),
          board_(kBoardCells * kSpritePixels * scale, kBoardCells * kSpritePixels * scale,
                 QImage::Format_RGB32) {}

    void DrawCell(int col, int row, int sprite) override {
        // At scale 2 a sprite takes 64 pixels on the sheet; its first 62 are copied and stretched
        // back to 64. The default scaling picks nearest pixels, so no blended colours arise.
        const int square = kSpritePixels * scale_;
        const int shown = (kSpritePixels - 1) * scale_;
        const QImage visible = sheet_.copy((sprite % kSheetColumns) * square,
                                           (sprite / kSheetColumns) * square, shown, shown);
        QPainter painter(&board_);
        painter.drawImage(QPoint(col * square, row * square),
                          visible.scaled(square, square, Qt::IgnoreAspectRatio));
    }
    // Nothing needs showing here: the image is read once, after the deal has finished.
    void Refresh() override {}

    [[nodiscard]] const QImage& image() const { return board_; }

  private:
    QImage sheet_;
    int scale_;
    QImage board_;
};

QImage DealtBoard(const QImage& sheet, int scale) {
    GameState state;
    state.boardWidth = kBoardCells;
    state.boardHeight = kBoardCells;
    Random random([] { return kDealClock; });
    BoardPicture picture(sheet, scale);
    DealBoard(state, random, picture);
    return picture.image();
}

LinearRgb LinearOf(QRgb pixel) {
    return {LinearFromSrgb(qRed(pixel)), LinearFromSrgb(qGreen(pixel)),
            LinearFromSrgb(qBlue(pixel))};
}

QImage Seen(const QImage& board, Vision vision) {
    // The copy shares its pixels with the board until the first setPixel detaches it, so the board
    // stays unchanged for the next panel.
    QImage seen = board;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const LinearRgb colour = Simulate(vision, LinearOf(board.pixel(x, y)));
            seen.setPixel(
                x, y,
                qRgb(SrgbFromLinear(colour.r), SrgbFromLinear(colour.g), SrgbFromLinear(colour.b)));
        }
    }
    return seen;
}

QImage Greyscale(const QImage& board) {
    QImage grey = board;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const int level = SrgbFromLinear(Luminance(LinearOf(board.pixel(x, y))));
            grey.setPixel(x, y, qRgb(level, level, level));
        }
    }
    return grey;
}

}  // namespace

QImage DrawVisionStrip(const QImage& sheet) {
    // The division drops any remainder, so the sheet's width has to be a whole multiple of the
    // unscaled width.
    const int scale = sheet.width() / (kSheetColumns * kSpritePixels);
    const QImage board = DealtBoard(sheet, scale);
    struct Panel {
        QImage picture;
        QString name;
    };
    std::vector<Panel> panels;
    for (const Vision vision : kVisions) {
        panels.push_back({Seen(board, vision), QString::fromLatin1(NameOf(vision))});
    }
    panels.push_back({Greyscale(board), QStringLiteral("greyscale")});

    const int count = static_cast<int>(panels.size());
    // There is a gap before, between and after the panels. Five panels at scale 1, each 320 wide,
    // give 5 * 320 + 6 * 12 = 1672 by 320 + 24 + 28 = 372. Captions grow with the scale, gaps
    // don't.
    QImage strip(count * board.width() + (count + 1) * kGap,
                 board.height() + 2 * kGap + kCaption * scale, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    QFont font = painter.font();
    // Sizing the font in pixels ties the captions to the sheet's scale rather than to a screen's
    // resolution. Drawing text needs a running QGuiApplication.
    font.setPixelSize(16 * scale);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < count; ++i) {
        // The second panel starts at 12 + 332 = 344.
        const int left = kGap + i * (board.width() + kGap);
        painter.drawImage(QPoint(left, kGap), panels.at(static_cast<std::size_t>(i)).picture);
        painter.drawText(QRect(left, kGap + board.height(), board.width(), kCaption * scale),
                         Qt::AlignCenter, panels.at(static_cast<std::size_t>(i)).name);
    }
    return strip;
}

}  // namespace kelvadro::vision
