// The keyboard cursor as a player sees it: puts the board's cursor on each of the 21 sprites in
// turn, takes a screenshot of the window, measures the cursor's contrast on it and prints the
// table, and writes the enlarged screenshots side by side, in the sprite sheet's order.
//   kelvadro_cursor_contrast OUTPUT.png
// Run it on an X display; QT_SCALE_FACTOR=2 gives the 2x screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "BoardSurface.h"
#include "CursorContrast.h"
#include "GameState.h"
#include "Pictures.h"
#include "Sprites.h"

namespace {

using kelvadro::kCellPixels;

constexpr int kCells = 3;        // the cursor's cell in the middle of a 3 x 3 board
constexpr int kMargin = 8;       // logical pixels of the next cells kept around the cursor's
constexpr int kShownPixels = 4;  // screen pixels to a logical pixel in the written picture
constexpr int kColumns = 7;      // as the sprite sheet
constexpr int kGap = 8;

constexpr std::array<const char*, kelvadro::kSpriteCount> kSpriteNames = {"0 empty cell (floor)",
                                                                          "1 block",
                                                                          "2 blue dome",
                                                                          "3 yellow dome",
                                                                          "4 green dome",
                                                                          "5 red dome",
                                                                          "6 cyan dome",
                                                                          "7 white",
                                                                          "8 white",
                                                                          "9 blue wobble 1",
                                                                          "10 yellow wobble 1",
                                                                          "11 green wobble 1",
                                                                          "12 red wobble 1",
                                                                          "13 cyan wobble 1",
                                                                          "14 white",
                                                                          "15 white",
                                                                          "16 blue wobble 2",
                                                                          "17 yellow wobble 2",
                                                                          "18 green wobble 2",
                                                                          "19 red wobble 2",
                                                                          "20 cyan wobble 2"};

void WaitFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// "21.0" when the contrast is the same all round, else its least and its most.
std::string Shown(const kelvadro::vision::ContrastRange& range) {
    std::array<char, 32> text{};
    if (range.most - range.least < 0.05) {
        std::snprintf(text.data(), text.size(), "%.1f", range.least);
    } else {
        std::snprintf(text.data(), text.size(), "%.1f to %.1f", range.least, range.most);
    }
    return text.data();
}

void Press(QWidget& target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvadro_cursor_contrast OUTPUT.png\n");
        return 2;
    }
    const qreal ratio = kelvadro::ScreenPixelRatio();
    const kelvadro::Sprites sprites(ratio);
    kelvadro::GameState state;
    state.boardWidth = kCells;
    state.boardHeight = kCells;
    state.board.fill(kelvadro::kBlock);
    state.board[kCells * kCells / 2] = kelvadro::kEmpty;  // where a new board puts the cursor

    QWidget window;
    window.setWindowTitle(QStringLiteral("cursor"));
    window.resize(kCells * kCellPixels, kCells * kCellPixels);
    kelvadro::BoardSurface board(sprites, state, &window);
    board.Place(QRect(0, 0, kCells * kCellPixels, kCells * kCellPixels));
    window.move(40, 40);
    window.show();
    board.show();
    WaitFor(500);

    const auto device = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    const QRect cell(device(kCellPixels), device(kCellPixels), device(kCellPixels),
                     device(kCellPixels));
    const kelvadro::CursorRings rings = kelvadro::CursorRingsAt(ratio);
    const int patch = (kCellPixels + 2 * kMargin) * kShownPixels;
    const int rows = (kelvadro::kSpriteCount + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (patch + kGap) + kGap, rows * (patch + kGap) + kGap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(64, 64, 64));

    std::printf("%gx: halo %d, core %d device pixels\n\n", ratio, rings.halo, rings.core);
    // The changed area in device pixels, and as the logical pixels of a 1x screen.
    const int leastArea = static_cast<int>(std::lround(240 * ratio * ratio));
    std::printf(
        "| Sprite | core : outer halo | core : inner halo | outer halo : next cell | "
        "inner halo : sprite | changed by 3 : 1 (px, at least %d) |\n"
        "|---|---|---|---|---|---|\n",
        leastArea);
    const auto screenshot = [&] {
        board.repaint();
        WaitFor(100);
        const QPoint at = board.mapToGlobal(QPoint(0, 0));
        return window.screen()
            ->grabWindow(0, at.x(), at.y(), kCells * kCellPixels, kCells * kCellPixels)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (int sprite = 0; sprite < kelvadro::kSpriteCount; ++sprite) {
        for (int i = 0; i < kCells * kCells; ++i) {
            board.DrawCell(i % kCells, i / kCells, sprite);
        }
        board.NewBoard();  // hides the cursor
        const QImage without = screenshot();
        Press(board, Qt::Key_Right);  // shows the cursor, one cell over
        Press(board, Qt::Key_Left);   // and back in the middle
        const QImage shot = screenshot();
        const kelvadro::vision::CursorMeasure measure =
            kelvadro::vision::MeasureCursor(shot, cell, {rings.halo, rings.core});
        std::printf(
            "| %s | %s | %s | %s | %s | %d |\n", kSpriteNames.at(static_cast<std::size_t>(sprite)),
            Shown(measure.coreAgainstOuterHalo).c_str(),
            Shown(measure.coreAgainstInnerHalo).c_str(),
            Shown(measure.haloAgainstNeighbour).c_str(), Shown(measure.haloAgainstSprite).c_str(),
            kelvadro::vision::ChangedArea(without, shot));

        const int from = device(kCellPixels - kMargin);
        const int side = device(kCellPixels + 2 * kMargin);
        QImage enlarged = shot.copy(from, from, side, side)
                              .scaled(patch, patch, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        enlarged.setDevicePixelRatio(1);  // each of its pixels drawn as one of the sheet's
        QPainter painter(&sheet);
        painter.drawImage(kGap + (sprite % kColumns) * (patch + kGap),
                          kGap + (sprite / kColumns) * (patch + kGap), enlarged);
    }
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
