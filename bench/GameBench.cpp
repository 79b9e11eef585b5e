// The rules' heaviest moments, without a window: what a deal, a press and a refill cost before
// anything reaches the screen.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BoardCanvas.h"
#include "Click.h"
#include "GameState.h"
#include "NewGame.h"
#include "NullCanvas.h"
#include "Random.h"
#include "Spiral.h"

namespace kelvadro {
namespace {

using test_support::NullCanvas;

// Cells along a side of the biggest board dealt here, so 100 cells in all and 99 as the last
// index.
constexpr std::int16_t kLargest = 10;

// The state, random source and canvas are set up once, outside the timed loop, so each deal starts
// from what the one before left.
void BM_DealBoard(benchmark::State& run) {
    const auto size = static_cast<std::int16_t>(run.range(0));
    GameState state;
    state.boardWidth = size;
    state.boardHeight = size;
    Random random;
    NullCanvas canvas;
    for (auto _ : run) {
        DealBoard(state, random, canvas);
        benchmark::DoNotOptimize(state.board);
    }
}
BENCHMARK(BM_DealBoard)->Arg(5)->Arg(7)->Arg(10);

// 99 pieces of one kind around the empty corner: the deepest recursion a board allows.
GameState OneGreatGroup() {
    GameState state;
    state.boardWidth = kLargest;
    state.boardHeight = kLargest;
    state.playing = true;
    state.clockStarted = 1;
    state.board.fill(kBlue);
    state.board[kLargest * kLargest - 1] = kEmpty;
    // Has to agree with the board above: 100 cells less the empty one at index 99 leaves 99.
    state.kindCount[kBlue] = kLargest * kLargest - 1;
    return state;
}

void BM_EraseLargestGroup(benchmark::State& run) {
    const GameState start = OneGreatGroup();
    NullCanvas canvas;
    for (auto _ : run) {
        // Erasing uses up the group, so each pass needs a fresh copy; the time of copying is part
        // of the result.
        GameState state = start;
        std::vector<Position> erased;
        EraseGroup(state, canvas, 0, 0, kBlue, erased);
        benchmark::DoNotOptimize(state.eraseCount);
    }
}
BENCHMARK(BM_EraseLargestGroup);

void BM_SpiralRefillLargest(benchmark::State& run) {
    const GameState start = OneGreatGroup();
    Random random;
    NullCanvas canvas;
    for (auto _ : run) {
        GameState state = start;
        BuildSpiralOrder(state, kLargest, kLargest);
        // Steps 0 to 100, so 101 calls for 100 cells.
        for (int step = 0; step <= kLargest * kLargest; ++step) {
            RefillStep(state, random, canvas, kLargest, kLargest);
        }
        benchmark::DoNotOptimize(state.board);
    }
}
BENCHMARK(BM_SpiralRefillLargest);

// The top left pixel of a cell counted row by row: cell 37 is column 7, row 3, so x is 7 and y is
// 3 times kCellPixels.
int PressX(int cell) { return cell % kLargest * kCellPixels; }
int PressY(int cell) { return cell / kLargest * kCellPixels; }

// The press with the largest erase that a dealt board offers, the costliest press of a game.
void BM_PlayPressLargest(benchmark::State& run) {
    GameState start;
    // A constant source keeps the deal from varying between runs, so their times can be compared.
    Random random([] { return std::uint64_t{20240607}; });
    NullCanvas canvas;
    JiggleAnimation jiggle;
    BeginGame(start, random, canvas, kLargest, 30);
    start.clockStarted = 1;
    int pressedCell = 0;
    int largestGroup = 0;
    for (int cell = 0; cell < kLargest * kLargest; ++cell) {
        // Each cell is tried on its own copy of the deal, outside the timed loop. The first of
        // equal groups wins; if no press erases, cell 0 stays chosen and the group counter shows
        // 0.
        GameState trial = start;
        PlayPress(trial, jiggle, canvas, PressX(cell), PressY(cell));
        if (trial.erased && trial.eraseCount > largestGroup) {
            largestGroup = trial.eraseCount;
            pressedCell = cell;
        }
    }
    run.counters["group"] = largestGroup;
    for (auto _ : run) {
        GameState state = start;
        benchmark::DoNotOptimize(
            PlayPress(state, jiggle, canvas, PressX(pressedCell), PressY(pressedCell)));
    }
}
BENCHMARK(BM_PlayPressLargest);

}  // namespace
}  // namespace kelvadro
