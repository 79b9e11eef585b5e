/*
 * Checks the path that winds from the centre of the board outwards, and the refill that runs along
 * it. BuildSpiralOrder fills state.spiralOrder with the board index of each place, place 0 being
 * the centre, and RefillStep works along that order, so it has to be built for the same size
 * before the first step. The first tests compare the order with written-out places; the later ones
 * watch pieces enter at the last place and move towards the first.
 */
#include "Spiral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixtures.h"
#include "NullCanvas.h"

namespace kelvadro {
namespace {

using test::DrawnCell;
using test::RecordingCanvas;
using test_support::NullCanvas;

std::vector<int> Order(const GameState& state, int entries) {
    return {state.spiralOrder.begin(), state.spiralOrder.begin() + entries};
}

TEST(SpiralOrderTest, PlacesOfTheFiveByFiveBoard) {
    // Laid out as the board is seen, each number being the place of that cell. The 0 at row 2,
    // column 2 means spiralOrder[0] is 2 * 5 + 2 = 12, and the 1 above it means spiralOrder[1] is
    // 7.
    const std::vector<std::vector<int>> places{{12, 11, 10, 9, 24},
                                               {13, 2, 1, 8, 23},
                                               {14, 3, 0, 7, 22},
                                               {15, 4, 5, 6, 21},
                                               {16, 17, 18, 19, 20}};
    GameState state;
    BuildSpiralOrder(state, 5, 5);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int place = places[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            EXPECT_EQ(state.spiralOrder[static_cast<std::size_t>(place)], row * 5 + col)
                << "place " << place;
        }
    }
}

struct SpiralCase {
    std::int16_t size;
    // The count BuildSpiralOrder returns, which is more than the number of cells: 30 for the 25
    // cells of size 5, 110 for the 100 of size 10. Only the first size * size entries are compared
    // with the board.
    int entries;
    std::vector<int> start;
    std::vector<int> end;
};

void PrintTo(const SpiralCase& spiral, std::ostream* out) {
    *out << spiral.size << " x " << spiral.size;
}

class SpiralSizeTest : public ::testing::TestWithParam<SpiralCase> {};

TEST_P(SpiralSizeTest, RunsFromTheCentreOverEveryCellOnce) {
    const SpiralCase& spiral = GetParam();
    const int cells = spiral.size * spiral.size;
    GameState state;
    EXPECT_EQ(BuildSpiralOrder(state, spiral.size, spiral.size), spiral.entries);
    const std::vector<int> order = Order(state, cells);
    EXPECT_TRUE(std::equal(spiral.start.begin(), spiral.start.end(), order.begin()));
    // Reverse iterators line both lists up at their last element, so `end` is matched with the
    // final places of the order whatever the board size.
    EXPECT_TRUE(std::equal(spiral.end.rbegin(), spiral.end.rend(), order.rbegin()));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> everyIndex(static_cast<std::size_t>(cells));
    std::iota(everyIndex.begin(), everyIndex.end(), 0);
    // Equal to 0, 1, 2 and so on after sorting, so no cell is missing from the path and none is on
    // it twice.
    EXPECT_EQ(sorted, everyIndex);
}

INSTANTIATE_TEST_SUITE_P(
    AllSizes, SpiralSizeTest,
    ::testing::Values(SpiralCase{5, 30, {12, 7, 6, 11, 16, 17, 18, 13, 8, 3, 2, 1}, {14, 9, 4}},
                      SpiralCase{7, 56, {24, 17, 16, 23, 30}, {20, 13, 6}},
                      SpiralCase{10, 110, {55, 45, 44, 54, 64}, {70, 80, 90}}),
    [](const ::testing::TestParamInfo<SpiralCase>& spiral) {
        return "Size" + std::to_string(spiral.param.size);
    });

TEST(RefillStepTest, ReseedsThenANewPieceEntersAtTheOuterEndAndEverythingMovesInward) {
    constexpr int kCells = 25;
    GameState state;
    BuildSpiralOrder(state, 5, 5);
    // Gives each place its own number, so that a value found later tells which place it came from:
    // 107 started at place 7.
    for (int place = 0; place < kCells; ++place) {
        state.board[static_cast<std::size_t>(state.spiralOrder[static_cast<std::size_t>(place)])] =
            static_cast<std::int16_t>(100 + place);
    }
    int clockReadings = 0;
    Random random([&clockReadings] {
        ++clockReadings;
        return 5ULL;
    });
    // Drops readings taken while the generator was built, so that the check below counts those of
    // RefillStep alone.
    clockReadings = 0;
    RecordingCanvas canvas;
    RefillStep(state, random, canvas, 5, 5);
    EXPECT_EQ(clockReadings, 1);

    const auto onSpiral = [&state](int place) {
        return state
            .board[static_cast<std::size_t>(state.spiralOrder[static_cast<std::size_t>(place)])];
    };
    // Each place now holds what was one place further out: place 0 has 101 and place 22 has 123.
    // The loop stops there because the two outermost places both hold the new piece.
    for (int place = 0; place < kCells - 2; ++place) {
        EXPECT_EQ(onSpiral(place), 101 + place);
    }
    EXPECT_GE(onSpiral(kCells - 1), kBlue);
    EXPECT_LE(onSpiral(kCells - 1), kRed);
    EXPECT_EQ(onSpiral(kCells - 2), onSpiral(kCells - 1));

    // The redraw runs row by row, not along the spiral, with column before row: index 7 is column
    // 2, row 1. The values are those after the move, so drawing before the shift would fail, and
    // the refresh must be the last call.
    std::vector<DrawnCell> redraw;
    for (int i = 0; i < kCells; ++i) {
        redraw.push_back({i % 5, i / 5, state.board[static_cast<std::size_t>(i)]});
    }
    redraw.push_back({0, 0, RecordingCanvas::kRefresh});
    EXPECT_EQ(canvas.calls, redraw);
}

class RefillSizeTest : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(RefillSizeTest, WholeRefillLeavesAPieceInEveryCell) {
    const std::int16_t size = GetParam();
    const int cells = size * size;
    for (std::uint64_t reading = 0; reading < 50; ++reading) {
        GameState state;
        state.board.fill(kBlock);
        // The reading is both the seed and the position of the one empty cell, so 50 rounds vary
        // the two together. On size 5, reading 27 empties cell 2.
        state.board[static_cast<std::size_t>(reading % static_cast<std::uint64_t>(cells))] = kEmpty;
        // A size command during the refill must not move it off its own board.
        state.boardWidth = 7;
        state.boardHeight = 7;
        Random random([reading] { return reading; });
        NullCanvas canvas;
        BuildSpiralOrder(state, size, size);
        // After the first step the two outermost places hold new pieces, and each further step
        // fills one more. With 25 cells the centre is reached at step 24, and this loop makes 26.
        for (int step = 0; step <= cells; ++step) {
            RefillStep(state, random, canvas, size, size);
        }
        for (int i = 0; i < cells; ++i) {
            const std::int16_t value = state.board[static_cast<std::size_t>(i)];
            ASSERT_GE(value, kBlue) << "index " << i;
            ASSERT_LE(value, kRed) << "index " << i;
        }
        // Cells beyond the size in play must still hold the block they were filled with, so the
        // refill writes nothing past its own board.
        ASSERT_TRUE(std::all_of(state.board.begin() + cells, state.board.end(),
                                [](std::int16_t value) { return value == kBlock; }));
        const auto last = static_cast<std::size_t>(cells - 1);
        ASSERT_EQ(state.board[static_cast<std::size_t>(state.spiralOrder[last - 1])],
                  state.board[static_cast<std::size_t>(state.spiralOrder[last])]);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, RefillSizeTest, ::testing::Values(5, 7, 10));

}  // namespace
}  // namespace kelvadro
