/*
 * Tests what one press on the board does: slide a piece into the empty cell, erase a group of
 * touching pieces, or nothing, and the bonus seconds an erase earns. Boards are written as rows of
 * digits, where 0 is the empty cell, 1 a block and 2 to 5 the blue, yellow, green and red pieces.
 * OnBoard turns such a picture into a Press, which holds the game state, a recording canvas, the
 * wobble and the last result. A test presses through At or AtPixel, which run PlayPress on those
 * fields, and then compares them with what the rules give.
 */
#include "Click.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixtures.h"
#include "Random.h"
#include "TableRows.h"

namespace kelvadro {
namespace {

using test::BoardFromPicture;
using test::DrawnCell;
using test::PictureOf;
using test::RecordingCanvas;
using test_support::PrintTo;
using test_support::RowName;
using Picture = std::vector<std::string>;

// A refresh as RecordingCanvas stores it, so an expected call list can show where refreshes fall
// among the draws. The 0, 0 names no cell; the sprite value alone marks it.
constexpr DrawnCell kRefresh{0, 0, RecordingCanvas::kRefresh};

// A play press on the centre of the cell (col, row).
struct Press {
    GameState state;
    RecordingCanvas canvas;
    JiggleAnimation jiggle;
    PressResult last;

    PlayOutcome At(int col, int row) {
        // 16 is half of the 32-pixel cell, so At(2, 1) presses pixel (80, 48).
        return AtPixel(col * kCellPixels + 16, row * kCellPixels + 16);
    }
    PlayOutcome AtPixel(int x, int y) {
        // The full result stays in last until the next press overwrites it; the outcome alone is
        // returned because most tests compare that first.
        last = PlayPress(state, jiggle, canvas, x, y);
        return last.outcome;
    }

    // A wobble running on (col, row), whatever the cell holds: a press that reaches the jiggle
    // there switches its frames off.
    void JiggleOn(int col, int row) {
        // A constant source in place of chance, so the kick goes the same way in every run.
        Random random{[] { return 11ULL; }};
        jiggle.Kick(state, random);
        ASSERT_TRUE(jiggle.frameEnabled());
        // Set after the kick, so the chosen cell stands whatever Kick left in the state.
        state.jiggleCol = col;
        state.jiggleRow = row;
    }
    [[nodiscard]] bool JiggleStopped() const {
        // Both halves matter: the frames are off and the kick is enabled again, so JiggleOn can
        // start another wobble on the same Press.
        return !jiggle.frameEnabled() && jiggle.kickEnabled();
    }
};

Press OnBoard(const Picture& picture, std::int16_t timeLeft = 20) {
    Press press{BoardFromPicture(picture), {}, {}, {}};
    // The clock counts as started, so these presses are not the first of a game; tests of the
    // first press set it back to 0.
    press.state.clockStarted = 1;
    press.state.timeLeft = timeLeft;
    return press;
}

struct BonusRow {
    const char* name;
    std::int16_t erased;
    std::int16_t seconds;
};

// The rows sit on both sides of each step in the rate: one second per piece up to 4, two from 5 (5
// gives 10, 8 gives 16) and three from 9 (9 gives 27).
class BonusTest : public ::testing::TestWithParam<BonusRow> {};

TEST_P(BonusTest, GrowsWithTheGroup) { EXPECT_EQ(Bonus(GetParam().erased), GetParam().seconds); }

INSTANTIATE_TEST_SUITE_P(Groups, BonusTest,
                         ::testing::Values(BonusRow{"Two", 2, 2}, BonusRow{"Three", 3, 3},
                                           BonusRow{"Four", 4, 4}, BonusRow{"Five", 5, 10},
                                           BonusRow{"Eight", 8, 16}, BonusRow{"Nine", 9, 27},
                                           BonusRow{"Twelve", 12, 36},
                                           BonusRow{"NinetyNine", 99, 297}),
                         RowName());

struct SlideCase {
    const char* name;  // the side of the empty cell the piece is on
    int col;
    int row;
};

class SlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, PieceBesideTheEmptyCellTakesItsPlace) {
    // The empty cell is the centre, (1, 1), and no two equal pieces share a side, so a press
    // beside it can end in nothing but a slide.
    const Picture picture{"234", "405", "532"};
    Press press = OnBoard(picture);
    const int col = GetParam().col;
    const int row = GetParam().row;
    // Piece and counts are copied before the press, which changes the state they are read from.
    const std::int16_t piece = press.state.Cell(col, row);
    const auto counts = press.state.kindCount;

    EXPECT_EQ(press.At(col, row), PlayOutcome::kSlid);
    EXPECT_TRUE(press.state.moved);
    EXPECT_EQ(press.state.Cell(1, 1), piece);
    EXPECT_EQ(press.state.Cell(col, row), kEmpty);
    // The order is part of the check: the piece is drawn at its new place first, then its old cell
    // as empty, then one refresh shows both.
    EXPECT_EQ(press.canvas.calls,
              (std::vector<DrawnCell>{{1, 1, piece}, {col, row, kEmpty}, kRefresh}));
    // A slide moves a piece without removing it, so the counts per kind and the time left stay as
    // they were.
    EXPECT_EQ(press.state.kindCount, counts);
    EXPECT_EQ(press.state.timeLeft, 20);
    ASSERT_TRUE(press.last.slide);
    EXPECT_EQ(press.last.slide->piece, piece);
    EXPECT_EQ(press.last.slide->from, (Position{col, row}));
    EXPECT_EQ(press.last.slide->to, (Position{1, 1}));
    EXPECT_FALSE(press.last.erase);
}

INSTANTIATE_TEST_SUITE_P(FromEverySide, SlideTest,
                         ::testing::Values(SlideCase{"Above", 1, 0}, SlideCase{"Left", 0, 1},
                                           SlideCase{"Right", 2, 1}, SlideCase{"Below", 1, 2}),
                         RowName());

TEST(PlayPressTest, SlideBeatsErase) {
    // The blue at (1, 0) touches another blue on its left and the empty cell on its right, so both
    // rules apply. The slide wins: no blue is lost and no bonus is added.
    Press press = OnBoard({"220", "345", "534"});
    EXPECT_EQ(press.At(1, 0), PlayOutcome::kSlid);
    EXPECT_EQ(PictureOf(press.state), (Picture{"202", "345", "534"}));
    EXPECT_EQ(press.state.kindCount[kBlue], 2);
    EXPECT_EQ(press.state.timeLeft, 20);
}

TEST(PlayPressTest, CornerContactIsNoGroupAndALonePieceDoesNothing) {
    // The centre blue meets the other blue at (0, 0) only by a corner, and the empty cell at (2,
    // 2) likewise, so it can neither erase nor slide.
    const Picture picture{"234", "325", "540"};
    Press press = OnBoard(picture);
    EXPECT_EQ(press.At(1, 1), PlayOutcome::kNothing);
    EXPECT_EQ(PictureOf(press.state), picture);
    EXPECT_FALSE(press.state.moved);
    EXPECT_FALSE(press.state.erased);
    EXPECT_EQ(press.state.eraseCount, 0);
    EXPECT_EQ(press.state.timeLeft, 20);
    // A press that changes nothing during a game still refreshes once, unlike one made while no
    // game runs, which leaves the canvas alone.
    EXPECT_EQ(press.canvas.calls, std::vector<DrawnCell>{kRefresh});
    EXPECT_FALSE(press.last.slide || press.last.erase);
}

TEST(PlayPressTest, GroupIsMarkedBeforeEachRecursionAndThePressedCellIsReachedBack) {
    // The press on (1, 1) marks its left neighbour (0, 1) and goes on from there, which marks (1,
    // 1) in turn, then (2, 1) and (1, 0). A cell becomes a block before the search enters it, so
    // it is not entered again. Each call refreshes as it ends: four marked cells and the press
    // itself make five refreshes.
    Press press = OnBoard({"3234", "2225", "4530"});
    EXPECT_EQ(press.At(1, 1), PlayOutcome::kErased);
    // Left first, so the pressed cell falls to its left neighbour's call.
    EXPECT_EQ(press.canvas.calls, (std::vector<DrawnCell>{{0, 1, kBlock},
                                                          {1, 1, kBlock},
                                                          {2, 1, kBlock},
                                                          kRefresh,
                                                          {1, 0, kBlock},
                                                          kRefresh,
                                                          kRefresh,
                                                          kRefresh,
                                                          kRefresh}));
    EXPECT_EQ(PictureOf(press.state), (Picture{"3134", "1115", "4530"}));
    EXPECT_EQ(press.state.eraseCount, 4);
    EXPECT_EQ(press.state.kindCount[kBlue], 0);
    EXPECT_EQ(press.state.timeLeft, 24);
}

TEST(PlayPressTest, ErasedGroupBecomesBlocksAndAddsItsBonus) {
    Press press = OnBoard({"2223", "2253", "4540", "5435"});
    EXPECT_EQ(press.At(1, 1), PlayOutcome::kErased);
    EXPECT_EQ(PictureOf(press.state), (Picture{"1113", "1153", "4540", "5435"}));
    // A multiset keeps repeats, so a cell drawn twice would fail the comparison where a plain set
    // would hide it.
    std::multiset<std::pair<int, int>> blocksDrawn;
    for (const DrawnCell& draw : press.canvas.Draws()) {
        EXPECT_EQ(draw.sprite, kBlock);
        blocksDrawn.insert({draw.col, draw.row});
    }
    EXPECT_EQ(blocksDrawn,
              (std::multiset<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
    // The result names the cells in the order they were drawn, with the rules' count and bonus.
    ASSERT_TRUE(press.last.erase);
    std::vector<DrawnCell> told;
    for (const Position& cell : press.last.erase->cells) {
        told.push_back({cell.col, cell.row, kBlock});
    }
    EXPECT_EQ(told, press.canvas.Draws());
    EXPECT_EQ(press.last.erase->kind, kBlue);
    EXPECT_EQ(press.last.erase->count, 5);
    EXPECT_EQ(press.last.erase->bonus, 10);
    EXPECT_FALSE(press.last.slide);
    // One refresh for each of the five erased cells and one for the press itself.
    EXPECT_EQ(press.canvas.Refreshes(), 6);
    EXPECT_TRUE(press.state.erased);
    EXPECT_EQ(press.state.eraseCount, 5);
    EXPECT_EQ(press.state.kindCount[kBlue], 0);
    EXPECT_EQ(press.state.kindCount[kYellow], 3);
    // Five pieces earn 10 seconds, on top of the 20 that OnBoard sets.
    EXPECT_EQ(press.state.timeLeft, 30);
    EXPECT_TRUE(press.state.playing);
}

TEST(PlayPressTest, EraseLeavingOnePieceOfAKindLosesWithTheBonusAdded) {
    // Three yellows, of which the press takes the touching pair and leaves the one at (3, 1). The
    // bonus of 2 is still added, 5 to 7, and playing stays set: the outcome alone reports the
    // loss.
    Press press = OnBoard({"3325", "4523", "5240"}, 5);
    EXPECT_EQ(press.At(0, 0), PlayOutcome::kLonePiece);
    EXPECT_EQ(press.state.kindCount[kYellow], 1);
    EXPECT_EQ(press.state.timeLeft, 7);
    EXPECT_TRUE(press.state.playing);
}

TEST(PlayPressTest, ErasingTheLastPiecesClearsWithTheBonusInTheScore) {
    // The press lands on (1, 1) because the other blue, at (2, 1), borders the empty cell and
    // would slide instead of erasing.
    Press press = OnBoard({"111", "122", "110"}, 3);
    EXPECT_EQ(press.At(1, 1), PlayOutcome::kCleared);
    EXPECT_EQ(PictureOf(press.state), (Picture{"111", "111", "110"}));
    EXPECT_EQ(press.state.PiecesLeft(), 0);
    EXPECT_EQ(press.state.timeLeft, 5);
}

TEST(PlayPressTest, FirstPressStartsTheClockWhateverItHitsAndReachesTheJiggle) {
    const Picture picture{"2342", "1534", "4206", "5353"};
    // In turn the empty cell, a block, a lone piece and a cell of value 6, which stays put
    // although it borders the empty cell.
    for (const auto& [col, row] :
         std::vector<std::pair<int, int>>{{2, 2}, {0, 1}, {0, 0}, {3, 2}}) {
        Press press = OnBoard(picture);
        press.state.clockStarted = 0;
        press.JiggleOn(col, row);
        EXPECT_EQ(press.At(col, row), PlayOutcome::kNothing);
        EXPECT_TRUE(press.last.clockStarted);
        EXPECT_TRUE(press.JiggleStopped());
        EXPECT_EQ(press.state.clockStarted, 1);
        EXPECT_EQ(PictureOf(press.state), picture);
        EXPECT_TRUE(press.canvas.Draws().empty());

        // A second press on the same cell stops a new wobble too, but no longer reports that it
        // started the clock.
        press.JiggleOn(col, row);
        press.At(col, row);
        EXPECT_FALSE(press.last.clockStarted);
        EXPECT_TRUE(press.JiggleStopped());
    }
}

struct PixelRow {
    const char* name;
    int x, y;
    int col, row;  // the cell the press reaches
};

// Puts the wobble on each of the nine cells in turn and presses the same pixel; it may stop only
// when it is on the cell that the pixel belongs to. For example 95 / 32 and 64 / 32 both give 2,
// the last cell.
class PixelTest : public ::testing::TestWithParam<PixelRow> {};

TEST_P(PixelTest, MapsToItsCellOf32) {
    const PixelRow& pixel = GetParam();
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // A fresh board for each cell, as a press can change it: the one at (70, 40) hits a
            // piece beside the empty cell.
            Press press = OnBoard({"345", "534", "110"});
            press.JiggleOn(col, row);
            press.AtPixel(pixel.x, pixel.y);
            EXPECT_EQ(press.JiggleStopped(), col == pixel.col && row == pixel.row)
                << col << " " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlayPressTest, PixelTest,
                         ::testing::Values(PixelRow{"FirstPixel", 0, 0, 0, 0},
                                           PixelRow{"LastPixelOfTheFirstCell", 31, 31, 0, 0},
                                           PixelRow{"FirstPixelOfTheNextColumn", 32, 0, 1, 0},
                                           PixelRow{"InsideACell", 70, 40, 2, 1},
                                           PixelRow{"TopRightPixelOfTheLastCell", 95, 64, 2, 2}),
                         RowName());

TEST(PlayPressTest, NothingHappensWhileNoGameRuns) {
    const Picture picture{"220", "345", "534"};
    Press press = OnBoard(picture);
    press.state.playing = false;
    press.state.clockStarted = 0;
    // Set beforehand to show that the flag of an earlier press is cleared even when no game runs.
    // The board is one where this press would otherwise slide.
    press.state.moved = true;
    press.JiggleOn(1, 0);
    EXPECT_EQ(press.At(1, 0), PlayOutcome::kNoGame);
    EXPECT_FALSE(press.state.moved);
    EXPECT_EQ(press.state.clockStarted, 0);
    EXPECT_FALSE(press.last.clockStarted);
    EXPECT_TRUE(press.jiggle.frameEnabled());
    EXPECT_TRUE(press.canvas.calls.empty());
    EXPECT_EQ(PictureOf(press.state), picture);
}

}  // namespace
}  // namespace kelvadro
