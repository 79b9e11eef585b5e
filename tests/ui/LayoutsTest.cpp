/*
 * Checks the window layout worked out from board size and cell size, and the rounding used to
 * centre an item. All lengths are in twips and are turned into pixels at 15 to the pixel. One test
 * pins down a whole 5 x 5 layout, while the two row-driven suites vary the board size and the
 * centring input.
 */
#include <gtest/gtest.h>

#include "Layouts.h"
#include "TableRows.h"

namespace kelvadro {
namespace {

using test_support::PrintTo;
using test_support::RowName;

TEST(Layouts, FiveByFiveAtFifteenTwipsPerPixel) {
    const Twips twips{15.0};
    // A cell of 480 twips is 32 pixels, so five make the board of 160. It sits in the middle of
    // the window's width: (288 - 160) / 2 = 64.
    const GameLayout layout = LayoutFor(5, 5, 480.0, 480.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.window.width()), 288.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.window.height()), 320.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.x()), 64.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.y()), 32.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.width()), 160.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.height()), 160.0);
    // The frame stands 3.2 pixels (48 twips) outside the board on each side: 64 - 3.2 = 60.8 and
    // 160 + 6.4 = 166.4. These fractions have no exact binary form, hence the tolerance.
    EXPECT_NEAR(twips.ToPixels(layout.frame.x()), 60.8, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.y()), 28.8, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.width()), 166.4, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.height()), 166.4, 1e-9);
    // The label begins where the board ends, at 32 + 160.
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.labelTop), 192.0);
}

// The size is in pixels, and cells counts one side of a square board.
struct WindowSizeRow {
    const char* name;
    int cells;
    double width, height;
};

class WindowSizes : public ::testing::TestWithParam<WindowSizeRow> {};

TEST_P(WindowSizes, OfTheBoard) {
    const WindowSizeRow& row = GetParam();
    const GameLayout layout = LayoutFor(row.cells, row.cells, 480.0, 480.0);
    EXPECT_DOUBLE_EQ(layout.window.width() / 15.0, row.width);
    EXPECT_DOUBLE_EQ(layout.window.height() / 15.0, row.height);
}

// Each further cell adds 32 pixels both ways: from 5 to 7 cells the width goes from 288 to 352.
INSTANTIATE_TEST_SUITE_P(Layouts, WindowSizes,
                         ::testing::Values(WindowSizeRow{"FiveByFive", 5, 288, 320},
                                           WindowSizeRow{"SevenBySeven", 7, 352, 384},
                                           WindowSizeRow{"TenByTen", 10, 448, 480}),
                         RowName());

struct CentringRow {
    const char* name;
    double inner, item, edge;
};

class Centring : public ::testing::TestWithParam<CentringRow> {};

TEST_P(Centring, RoundsHalvesToEvenThenHalvesTowardZero) {
    const CentringRow& row = GetParam();
    EXPECT_DOUBLE_EQ(CentredEdgeTwips(row.inner, row.item), row.edge);
}

// "OneAndAHalfOver" shows that the first rounding is needed: 1.5 becomes 2 and gives 1, whereas
// halving it directly would give 0.75 and so 0.
INSTANTIATE_TEST_SUITE_P(Layouts, Centring,
                         ::testing::Values(CentringRow{"Wider", 4231, 3840, 195},
                                           CentringRow{"Narrower", 3449, 3840, -195},
                                           CentringRow{"OneOver", 3841, 3840, 0},
                                           CentringRow{"HalfOver", 3840.5, 3840, 0},
                                           CentringRow{"OneAndAHalfOver", 3841.5, 3840, 1},
                                           CentringRow{"TwoAndAHalfOver", 3842.5, 3840, 1},
                                           CentringRow{"ThreeOver", 3843, 3840, 1},
                                           CentringRow{"ThreeUnder", 3837, 3840, -1}),
                         RowName());

}  // namespace
}  // namespace kelvadro
