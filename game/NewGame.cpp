/*
 * Starts a game by dealing random boards until one is accepted. BeginGame sets the size first,
 * because the deal reads it; DealBoard then repeats DealAttempt, which fills the board, empties
 * one cell, recounts the kinds and checks the counts. Drawing goes to the back buffer only, so
 * showing the new board is left to the caller.
 */
#include "NewGame.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace kelvadro {

namespace {

constexpr std::int16_t kLeastPiecesPerKind = 2;

void CountCells(GameState& state) {
    // kindCount[6] belongs to no dealt cell and stays as it is.
    std::fill(state.kindCount.begin(), state.kindCount.begin() + kCyan, std::int16_t{0});
    const int cells = state.boardWidth * state.boardHeight;
    // Only the first width x height entries belong to this board; those after them may still hold
    // cells of a larger one.
    for (int i = 0; i < cells; ++i) {
        ++state.kindCount[static_cast<std::size_t>(state.board[static_cast<std::size_t>(i)])];
    }
}

bool EveryKindPaired(const GameState& state) {
    return std::all_of(state.kindCount.begin() + kBlue, state.kindCount.begin() + kCyan,
                       [](std::int16_t count) { return count >= kLeastPiecesPerKind; });
}

// A whole attempt from a fresh seed, so a rejected one leaves nothing behind.
bool DealAttempt(GameState& state, Random& random, BoardCanvas& canvas) {
    random.Reseed();
    for (int row = 0; row < state.boardHeight; ++row) {
        for (int col = 0; col < state.boardWidth; ++col) {
            const std::int16_t piece = RandomPiece(random);
            canvas.DrawCell(col, row, piece);
            state.SetCell(col, row, piece);
        }
    }
    // The empty cell replaces a piece already dealt, and must do so before the count: a 5 x 5
    // board is counted as 24 pieces.
    const int emptyCol = random.NextBelow(state.boardWidth);
    const int emptyRow = random.NextBelow(state.boardHeight);
    canvas.DrawCell(emptyCol, emptyRow, kEmpty);
    state.SetCell(emptyCol, emptyRow, kEmpty);
    CountCells(state);
    return EveryKindPaired(state);
}

}  // namespace

std::int16_t RandomPiece(Random& random) {
    // NextBelow(4) gives 0 to 3, so the sum runs from kBlue (2) to kRed (5).
    return static_cast<std::int16_t>(random.NextBelow(kPieceKinds) + kBlue);
}

void DealBoard(GameState& state, Random& random, BoardCanvas& canvas) {
    // Smaller boards could never pair every kind, and the loop would not end.
    assert(state.boardWidth >= 3 && state.boardHeight >= 3);
    assert(state.boardWidth * state.boardHeight <= kBoardEntries);
    while (!DealAttempt(state, random, canvas)) {
    }
}

void BeginGame(GameState& state, Random& random, BoardCanvas& canvas, std::int16_t size,
               std::int16_t startTime) {
    state.boardWidth = size;
    state.boardHeight = size;
    state.timeLeft = startTime;
    DealBoard(state, random, canvas);
    state.clockStarted = 0;
    state.playing = true;
    state.lastJiggleCol = 0;
    state.lastJiggleRow = 0;
}

}  // namespace kelvadro
