#include <gtest/gtest.h>

#include "Layouts.h"

namespace kelvadro {
namespace {

TEST(Layouts, FiveByFiveAtFifteenTwipsPerPixel) {
    const Twips twips{15.0};
    const GameLayout layout = LayoutFor(5, 5, 480.0, 480.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.window.width()), 288.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.window.height()), 320.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.x()), 64.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.y()), 32.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.width()), 160.0);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.board.height()), 160.0);
    EXPECT_NEAR(twips.ToPixels(layout.frame.x()), 60.8, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.y()), 28.8, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.width()), 166.4, 1e-9);
    EXPECT_NEAR(twips.ToPixels(layout.frame.height()), 166.4, 1e-9);
    EXPECT_DOUBLE_EQ(twips.ToPixels(layout.labelTop), 192.0);
}

TEST(Layouts, WindowSizesOfTheThreeBoards) {
    const struct {
        int cells;
        double width, height;
    } cases[] = {{5, 288, 320}, {7, 352, 384}, {10, 448, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        const GameLayout layout = LayoutFor(c.cells, c.cells, 480.0, 480.0);
        EXPECT_DOUBLE_EQ(layout.window.width() / 15.0, c.width);
        EXPECT_DOUBLE_EQ(layout.window.height() / 15.0, c.height);
    }
}

TEST(Layouts, CentringRoundsHalvesToEvenThenHalvesTowardZero) {
    const struct {
        double inner, item, edge;
    } cases[] = {
        {4231, 3840, 195}, {3449, 3840, -195}, {3841, 3840, 0}, {3840.5, 3840, 0},
        {3841.5, 3840, 1}, {3842.5, 3840, 1},  {3843, 3840, 1}, {3837, 3840, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        EXPECT_DOUBLE_EQ(CentredEdgeTwips(c.inner, c.item), c.edge);
    }
}

}  // namespace
}  // namespace kelvadro
