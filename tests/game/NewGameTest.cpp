/*
 * Checks how a board is dealt and how a game begins. DealBoard fills the board cell by cell,
 * places the empty cell last and starts over, with a fresh seed, until each of the four dealt
 * kinds appears at least twice. Since it draws as it goes, the recorded canvas holds the rejected
 * attempts too, and the tests replay them from there. BeginGame adds the size, the time and the
 * reset of the clock and of the previous jiggle cell.
 */
#include "NewGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <utility>

#include "GameFixtures.h"

namespace kelvadro {
namespace {

using test::DrawnCell;
using test::RecordingCanvas;

// The clock stands still at the given reading, so the same reading repeats the same deal and a
// loop over readings tries many deals.
Random RandomAt(std::uint64_t reading) {
    return Random([reading] { return reading; });
}

struct Deal {
    GameState state;
    RecordingCanvas canvas;
};

Deal DealAt(std::int16_t size, std::uint64_t reading) {
    Deal deal;
    // DealBoard takes its size from the state, so both sides must be set before the call.
    deal.state.boardWidth = size;
    deal.state.boardHeight = size;
    Random random = RandomAt(reading);
    DealBoard(deal.state, random, deal.canvas);
    return deal;
}

std::array<int, kCellValueCount> CountValues(const GameState& state) {
    std::array<int, kCellValueCount> counts{};
    // Counts only the entries the current board covers; those behind them may hold values from a
    // larger game.
    for (int i = 0; i < state.boardWidth * state.boardHeight; ++i) {
        ++counts[static_cast<std::size_t>(state.board[static_cast<std::size_t>(i)])];
    }
    return counts;
}

class DealSizeTest : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(DealSizeTest, EveryDealHasOneEmptyCellAndEveryKindTwice) {
    const std::int16_t size = GetParam();
    for (std::uint64_t reading = 0; reading < 300; ++reading) {
        const Deal deal = DealAt(size, reading);
        const GameState& state = deal.state;
        const auto counts = CountValues(state);
        ASSERT_EQ(counts[kEmpty], 1) << "reading " << reading;
        ASSERT_EQ(counts[kBlock], 0);
        ASSERT_EQ(counts[kCyan], 0);
        for (int kind = kBlue; kind <= kRed; ++kind) {
            ASSERT_GE(counts[static_cast<std::size_t>(kind)], 2) << "kind " << kind;
            // The counts kept during the deal must match the cells, because later play relies on
            // them and does not recount.
            ASSERT_EQ(state.kindCount[static_cast<std::size_t>(kind)],
                      counts[static_cast<std::size_t>(kind)]);
        }
        ASSERT_EQ(state.kindCount[kEmpty], 1);
        ASSERT_EQ(state.kindCount[kBlock], 0);
        ASSERT_EQ(state.kindCount[kCyan], 0);
        // All cells but the empty one hold pieces: 24 on a 5 by 5 board.
        ASSERT_EQ(state.PiecesLeft(), size * size - 1);
    }
}

TEST_P(DealSizeTest, TheScreenShowsTheDealtBoard) {
    const std::int16_t size = GetParam();
    const Deal deal = DealAt(size, 7);
    // Later draws replace earlier ones, as on a screen, so rejected attempts and the piece under
    // the empty cell drop out.
    std::map<std::pair<int, int>, int> shown;
    for (const DrawnCell& draw : deal.canvas.Draws()) {
        shown[{draw.col, draw.row}] = draw.sprite;
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size * size));
    for (const auto& [cell, sprite] : shown) {
        EXPECT_EQ(sprite, deal.state.Cell(cell.first, cell.second));
    }
    // The deal only draws; showing the result is left to its caller.
    EXPECT_EQ(deal.canvas.Refreshes(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, DealSizeTest, ::testing::Values(5, 7, 10));

// Replays one attempt's draws: cells row by row, then the empty cell.
std::array<int, kCellValueCount> CountAttempt(const std::vector<DrawnCell>& draws,
                                              std::size_t first, int size) {
    std::vector<int> cells(static_cast<std::size_t>(size * size));
    // One step more than there are cells: the extra draw puts the empty cell over a piece drawn
    // before it.
    for (int i = 0; i <= size * size; ++i) {
        const DrawnCell& draw = draws[first + static_cast<std::size_t>(i)];
        cells[static_cast<std::size_t>(draw.row * size + draw.col)] = draw.sprite;
    }
    std::array<int, kCellValueCount> counts{};
    for (const int value : cells) {
        ++counts[static_cast<std::size_t>(value)];
    }
    return counts;
}

TEST(DealBoardTest, EveryAttemptReseedsAndARejectedOneLeavesNoTrace) {
    constexpr int kSize = 5;
    // 25 cells and the empty one make 26 draws per attempt, so the number of draws tells how many
    // attempts a deal took.
    constexpr std::size_t kAttemptDraws = kSize * kSize + 1;
    int rejectingDeals = 0;
    for (std::uint64_t reading = 0; reading < 400; ++reading) {
        std::size_t clockReadings = 0;
        Random random([&clockReadings, reading] {
            ++clockReadings;
            // The reading does not change between attempts, so a retry can only turn out
            // differently if reseeding does not restart the same sequence.
            return reading;
        });
        Deal deal;
        deal.state.boardWidth = kSize;
        deal.state.boardHeight = kSize;
        // Leaves out a reading taken before the deal, so that the count equals the number of
        // attempts.
        clockReadings = 0;
        DealBoard(deal.state, random, deal.canvas);
        const std::vector<DrawnCell> draws = deal.canvas.Draws();
        ASSERT_EQ(draws.size() % kAttemptDraws, 0U);
        ASSERT_EQ(clockReadings, draws.size() / kAttemptDraws);
        if (draws.size() == kAttemptDraws) {
            continue;
        }
        ++rejectingDeals;
        // Stops before the last attempt, which is the accepted one.
        for (std::size_t first = 0; first + kAttemptDraws < draws.size(); first += kAttemptDraws) {
            const auto counts = CountAttempt(draws, first, kSize);
            // A rejected attempt must have had a reason: at least one of the four kinds had fewer
            // than two pieces once the empty cell was placed.
            EXPECT_TRUE(std::any_of(counts.begin() + kBlue, counts.begin() + kCyan,
                                    [](int count) { return count < 2; }));
        }
        const std::size_t last = draws.size() - kAttemptDraws;
        for (std::size_t i = 0; i < kAttemptDraws - 1; ++i) {
            const DrawnCell& draw = draws[last + i];
            // Cells are drawn row by row: draw 7 on this board is column 2, row 1.
            EXPECT_EQ(draw.col, static_cast<int>(i) % kSize);
            EXPECT_EQ(draw.row, static_cast<int>(i) / kSize);
        }
        const DrawnCell& empty = draws.back();
        EXPECT_EQ(empty.sprite, kEmpty);
        for (std::size_t i = 0; i < kAttemptDraws - 1; ++i) {
            const DrawnCell& draw = draws[last + i];
            // The empty cell was first drawn as a piece, so there the board must differ from that
            // earlier draw.
            const bool isEmpty = draw.col == empty.col && draw.row == empty.row;
            EXPECT_EQ(deal.state.Cell(draw.col, draw.row), isEmpty ? kEmpty : draw.sprite);
        }
        // Would be higher if the counts of rejected attempts were carried over.
        EXPECT_EQ(deal.state.kindCount[kEmpty], 1);
    }
    // Makes sure the loop met at least one rejected attempt; otherwise the checks above would have
    // passed without running.
    EXPECT_GT(rejectingDeals, 0);
}

TEST(BeginGameTest, StartsAGameWithTheClockStoppedAndThePreviousJiggleCellAtTheCorner) {
    GameState state;
    state.clockStarted = 1;
    state.jiggleCol = 3;
    state.jiggleRow = 4;
    state.lastJiggleCol = 2;
    state.lastJiggleRow = 2;
    Random random = RandomAt(1);
    RecordingCanvas canvas;
    BeginGame(state, random, canvas, 7, 30);
    EXPECT_EQ(state.boardWidth, 7);
    EXPECT_EQ(state.boardHeight, 7);
    EXPECT_EQ(state.timeLeft, 30);
    EXPECT_EQ(state.clockStarted, 0);
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.lastJiggleCol, 0);
    EXPECT_EQ(state.lastJiggleRow, 0);
    // Only the previous jiggle cell returns to the corner. The current one keeps its place, so a
    // jiggle left running carries on there.
    EXPECT_EQ(state.jiggleCol, 3);
    EXPECT_EQ(state.jiggleRow, 4);
    EXPECT_EQ(state.PiecesLeft(), 48);
}

TEST(BeginGameTest, SmallerGameLeavesTheEntriesPastItsBoardAlone) {
    GameState state;
    Random random = RandomAt(2);
    RecordingCanvas canvas;
    BeginGame(state, random, canvas, 10, 30);
    // A copy of the whole array, to compare with after the smaller deal.
    const auto largeBoard = state.board;
    BeginGame(state, random, canvas, 5, 30);
    // A 5 by 5 board uses the first 25 entries; the rest must still hold the 10 by 10 deal.
    EXPECT_TRUE(std::equal(largeBoard.begin() + 25, largeBoard.end(), state.board.begin() + 25));
}

}  // namespace
}  // namespace kelvadro
