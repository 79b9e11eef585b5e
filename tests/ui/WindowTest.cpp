#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "BoardSurface.h"
#include "Japanese.h"
#include "Sprites.h"
#include "TableRows.h"
#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

using test_support::PrintTo;

QColor TextColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

TEST_F(WindowTest, StartUpShowsTheTitleAloneCentred) {
    frmMain& window = Window();
    const QWidget& inner = Inner();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro"));
    EXPECT_TRUE(Image1().isVisibleTo(&inner));
    EXPECT_FALSE(Picbase().isVisibleTo(&inner));
    EXPECT_FALSE(waku().isVisibleTo(&inner));
    EXPECT_FALSE(dtime().isVisibleTo(&inner));
    EXPECT_FALSE(window.state().playing);
    // This width is in twips, 15 to the pixel: 480 / 15 = 32 pixels.
    EXPECT_FLOAT_EQ(window.state().cellWidth, 480.0F);
    EXPECT_EQ(window.width(), 288);
    const QRect title = Image1().geometry();
    EXPECT_EQ(title.size(), QSize(256, 256));
    // QRect::center() rounds down for even sizes. A title from x = 16 to 271 has its centre at
    // 143, while half of the 288 pixel width is 144, so one pixel of difference is allowed.
    EXPECT_LE(std::abs(title.center().x() - inner.width() / 2), 1);
    EXPECT_LE(std::abs(title.center().y() - inner.height() / 2), 1);
    EXPECT_FALSE(Timer1().isActive());
    EXPECT_FALSE(purupuruKickTimer().isActive());
    EXPECT_FALSE(purupuruProcTimer().isActive());
}

TEST_F(WindowTest, BackgroundPressBeforeTheFirstGameShowsTheEmptyBoardAtItsDesignPlace) {
    frmMain& window = Window();
    window.BackgroundPress();
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
    // No game has sized the board yet, so it is not a multiple of the 32 pixel cell.
    EXPECT_EQ(Picbase().geometry(), QRect(24, 80, 153, 121));
}

// A left press and release at `at` in the window's inner area, delivered as the window system
// delivers it, so the control under the pointer gets it first.
void PressInner(frmMain& window, QPoint at) {
    // The handle exists only once the window has its native window, so callers must call show()
    // first.
    QWindow* handle = window.windowHandle();
    const QPointF local =
        window.findChild<QWidget*>(QStringLiteral("Backdrop"))->mapTo(&window, at);
    const QPointF global = window.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    // The release ends the grab that the press gave to the control under the pointer. Without it
    // the next press could go to that same control, wherever it lands. No button is down any more,
    // hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}

TEST_F(WindowTest, APressOnTheTitleKeepsItWholeAndOneBesideItShowsTheBoard) {
    frmMain& window = Window();
    window.show();
    const QRect title = Image1().geometry();
    PressInner(window, title.center());
    EXPECT_FALSE(Picbase().isVisibleTo(&Inner()));
    PressInner(window, QPoint(title.left() - 4, title.bottom() - 4));
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
}

TEST_F(WindowTest, StartDealsAFramedBoardWithTheStartTimeInWhite) {
    frmMain& window = Window();
    window.menus().mnew->trigger();
    const GameState& state = window.state();
    const QWidget& inner = Inner();
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.boardWidth, 5);
    EXPECT_EQ(state.kindCount[0], 1);
    EXPECT_EQ(dtime().text(), QStringLiteral("0030"));
    EXPECT_EQ(TextColour(dtime()), QColor(255, 255, 255));
    EXPECT_FALSE(Image1().isVisibleTo(&inner));
    EXPECT_TRUE(Picbase().isVisibleTo(&inner));
    EXPECT_TRUE(waku().isVisibleTo(&inner));
    EXPECT_TRUE(dtime().isVisibleTo(&inner));
    // Five cells of 32 make 160, centred at (288 - 160) / 2 = 64. The frame adds 4 pixels on each
    // side, so it starts at 60 and measures 168. The label starts at 32 + 160 = 192, level with
    // the frame's lower edge, so the two overlap by four rows.
    EXPECT_EQ(Picbase().geometry(), QRect(64, 32, 160, 160));
    EXPECT_EQ(waku().geometry(), QRect(60, 28, 168, 168));
    EXPECT_EQ(dtime().y(), 192);
    EXPECT_FALSE(Timer1().isActive());  // the clock waits for the first press
    EXPECT_TRUE(purupuruKickTimer().isActive());
    EXPECT_EQ(purupuruKickTimer().interval(), 1500);
}

// The window's inner area as a screen of `ratio` device pixels to the pixel shows it.
QImage RenderInner(QWidget& inner, qreal ratio) {
    QImage image(inner.size() * ratio, QImage::Format_RGB32);
    // The ratio must be set before rendering, or the area would be drawn at 1x into a corner of
    // the larger image.
    image.setDevicePixelRatio(ratio);
    inner.render(&image);
    return image;
}

TEST_F(WindowTest, TheTimeStandsWholeBelowTheFramesLowerEdgeAtEveryScale) {
    SubstituteJapaneseFonts();
    frmMain& window = Window();
    window.NewGame();
    const QRect frame = waku().geometry();
    const QRgb grey = qRgb(128, 128, 128);
    for (const char* shown : {"8888", "0030", "****"}) {
        dtime().setText(QString::fromLatin1(shown));
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QImage image = RenderInner(Inner(), ratio);
            // The frame's lower edge: its last four rows, in device pixels.
            const auto top = static_cast<int>(std::ceil((frame.bottom() - 3) * ratio));
            // The start is rounded up and the end down, so that only device pixels wholly inside
            // the edge are counted. With the frame's bottom at 195 and a ratio of 1.5, the rows
            // run from 192 * 1.5 = 288 up to, but not including, 196 * 1.5 = 294.
            const auto end = static_cast<int>(std::floor((frame.bottom() + 1) * ratio));
            int covered = 0;
            for (int y = top; y < end; ++y) {
                for (int x = static_cast<int>(std::ceil(frame.left() * ratio));
                     x < static_cast<int>(std::floor((frame.right() + 1) * ratio)); ++x) {
                    covered += image.pixel(x, y) != grey ? 1 : 0;
                }
            }
            EXPECT_EQ(covered, 0) << shown << " at " << ratio << "x";
            // The label's last row is still black: the digits end inside it, not cut off.
            const QRect label = dtime().geometry();
            // QRect::bottom() is the last row inside the label, so one is added to reach its lower
            // boundary before scaling and taken off again afterwards.
            const auto lastRow = static_cast<int>(std::floor((label.bottom() + 1) * ratio)) - 1;
            int cut = 0;
            for (int x = static_cast<int>(std::ceil(label.left() * ratio));
                 x < static_cast<int>(std::floor((label.right() + 1) * ratio)); ++x) {
                cut += image.pixel(x, lastRow) != qRgb(0, 0, 0) ? 1 : 0;
            }
            EXPECT_EQ(cut, 0) << shown << " at " << ratio << "x";
        }
    }
}

TEST_F(WindowTest, ACellShowsItsSpritesFirst31PixelsEnlarged) {
    frmMain& window = Window();
    window.NewGame();
    const Sprites sprites(1.0);
    Picbase().DrawCell(2, 1, 12);
    const QImage shown = Picbase().backBuffer().toImage();
    const QImage cell = sprites.Cell(12).toImage();
    // Column 2 and row 1 start at pixel (64, 32). Both images must have the same format, or the
    // comparison could fail on equal colours.
    EXPECT_EQ(shown.copy(64, 32, 32, 32), cell.convertToFormat(shown.format()));
    const QImage sheet(QStringLiteral(":/assets/sprites.png"));
    // Sprite 12 is the red dome's first wobble frame: sheet column 5, row 1. Its pixel 30
    // reaches the cell; its pixel 31 never does.
    const QImage sprite = sheet.copy(5 * 32, 32, 32, 32).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cell.pixel(0, 0), sprite.pixel(0, 0));
    // 31 source pixels fill 32, so the cell's last pixel repeats the sprite's pixel 30.
    EXPECT_EQ(cell.pixel(31, 31), sprite.pixel(30, 30));
}

// devicePixels is 32 * ratio, the side of a finished cell, while scale tells how many times larger
// than 1x the chosen sheet is drawn. They differ at 1.5, where a 48 pixel cell comes from the 2x
// sheet.
struct DensityRow {
    const char* name;
    qreal ratio;
    int devicePixels;
    const char* sheet;
    int scale;
};

class HighDensityTest : public ::testing::TestWithParam<DensityRow> {};

TEST_P(HighDensityTest, CellsComeFromTheLargerDrawings) {
    const DensityRow& c = GetParam();
    const Sprites sprites(c.ratio);
    const QPixmap& cell = sprites.Cell(5);
    EXPECT_EQ(cell.size(), QSize(c.devicePixels, c.devicePixels));
    EXPECT_EQ(cell.devicePixelRatio(), c.ratio);
    // Single pixels can be compared only where the sheet's scale equals the ratio; at 1.5 the 48
    // pixel cell doesn't match 32 * 2 = 64, so the check is skipped. At 2x the last pixel of the
    // cell comes from x = 320 + 62 - 1 = 381 and y = 61, the end of the 31 pixels used, doubled.
    if (c.devicePixels == 32 * c.scale) {
        // Enlarged by whole pixels only, as at 1x: the drawing's first pixel is the cell's.
        const QImage sheet =
            QImage(QString::fromLatin1(c.sheet)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(cell.toImage().pixel(0, 0), sheet.pixel(5 * 32 * c.scale, 0));
        EXPECT_EQ(cell.toImage().pixel(c.devicePixels - 1, c.devicePixels - 1),
                  sheet.pixel(5 * 32 * c.scale + 31 * c.scale - 1, 31 * c.scale - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, HighDensityTest,
    ::testing::Values(DensityRow{"OneAndAHalf", 1.5, 48, ":/assets/sprites@2x.png", 2},
                      DensityRow{"Two", 2.0, 64, ":/assets/sprites@2x.png", 2},
                      DensityRow{"Three", 3.0, 96, ":/assets/sprites@3x.png", 3}),
    test_support::RowName());

TEST_F(WindowTest, StartWithNoSizeMarkedPlaysFiveByFive) {
    // A level of 3 matches none of the three sizes, so none is marked until NewGame falls back to
    // the first.
    WriteIni("[Game]\r\nLevel=3\r\n");
    frmMain& window = Window();
    ASSERT_EQ(window.menus().CheckedSize(), -1);
    window.NewGame();
    EXPECT_TRUE(window.menus().xyz[0]->isChecked());
    EXPECT_EQ(window.state().boardWidth, 5);
    EXPECT_EQ(IniText(), "[Game]\r\nLevel=3\r\n");  // the level is not written
}

struct StoredLevelRow {
    const char* name;
    const char* level;
    int checked;
    QSize window;
};

class StoredLevelTest : public WindowTest, public ::testing::WithParamInterface<StoredLevelRow> {};

TEST_P(StoredLevelTest, PicksTheSizeAndTheWindowSize) {
    const StoredLevelRow& row = GetParam();
    WriteIni(std::string("[Game]\r\nLevel=") + row.level + "\r\n");
    frmMain& window = Window();
    EXPECT_EQ(window.menus().CheckedSize(), row.checked);
    EXPECT_EQ(window.width(), row.window.width());
    // With no size marked, the expected height is that of the inner area, without the menu bar.
    // For a marked size it is the height of the whole window.
    if (row.checked < 0) {
        EXPECT_EQ(Inner().height(), row.window.height());
    } else {
        EXPECT_EQ(window.height(), row.window.height());
    }
}

// A marked size gives a window of cells * 32 + 128 by cells * 32 + 160 pixels: 5 gives 288 x 320,
// 7 gives 352 x 384 and 10 gives 448 x 480. The level is read as a number, so 1.0 counts as 1,
// while 1.5 marks nothing and an empty value counts as 0.
INSTANTIATE_TEST_SUITE_P(
    WindowTest, StoredLevelTest,
    ::testing::Values(StoredLevelRow{"Two", "2", 2, {448, 480}},
                      StoredLevelRow{"OnePointZero", "1.0", 1, {352, 384}},
                      StoredLevelRow{"Empty", "", 0, {288, 320}},
                      // No size marked: the window keeps the size it was created with.
                      StoredLevelRow{"OnePointFive", "1.5", -1, {770, 407}},
                      StoredLevelRow{"MinusOne", "-1", -1, {770, 407}}),
    test_support::RowName());

TEST_F(WindowTest, StoredPlaceIsRestoredAndANegativeOneClampedToZero) {
    // The stored place is in twips, so 3000 / 15 gives the 200 pixels expected below.
    WriteIni("[Location]\r\nLeft=-300\r\nTop=3000\r\n");
    frmMain& window = Window();
    EXPECT_EQ(window.pos(), QPoint(0, 200));
}

// The place is kept in the screen's pixels, 15 twips each, at every scale the game is drawn at,
// and a window that would not fit on the 800 x 800 screen moves in. ctest runs this at 1x, 1.5x
// and 2x; the 5 x 5 window is 288 x 320 of the game's pixels.
TEST_F(WindowTest, StoredPlaceIsInScreenPixelsAtEveryScale) {
    WriteIni("[Location]\r\nLeft=4500\r\nTop=1800\r\n");
    frmMain& window = Window();
    struct Row {
        qreal scale;
        QPoint at;  // in the game's pixels
        const char* saved;
    };
    const Row rows[] = {
        {1.0, {300, 120}, "[Location]\r\nLeft=4500\r\nTop=1800\r\n"},
        // 432 x 480 screen pixels at 300, 120: the same place on the screen.
        {1.5, {200, 80}, "[Location]\r\nLeft=4500\r\nTop=1800\r\n"},
        // 576 x 640 screen pixels would pass the right edge: moved in to it.
        {2.0, {112, 60}, "[Location]\r\nLeft=3360\r\nTop=1800\r\n"},
    };
    const qreal scale = window.devicePixelRatioF();
    const Row* row = std::find_if(std::begin(rows), std::end(rows),
                                  [scale](const Row& r) { return qFuzzyCompare(r.scale, scale); });
    ASSERT_NE(row, std::end(rows)) << "no row for the scale " << scale;
    EXPECT_EQ(window.pos(), row->at);
    window.show();
    window.close();
    EXPECT_EQ(IniText(), row->saved);
}

TEST_F(WindowTest, ClosingSavesThePlaceInTwips) {
    frmMain& window = Window();
    window.move(79, 40);
    window.show();
    window.close();
    // 79 * 15 = 1185 and 40 * 15 = 600. The whole text is compared, so closing must write nothing
    // but the place.
    EXPECT_EQ(IniText(), "[Location]\r\nLeft=1185\r\nTop=600\r\n");
}

}  // namespace
}  // namespace kelvadro::test
