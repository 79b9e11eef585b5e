/*
 * Gives bounds-asserted access to the board, a flat array stored row by row, and totals the pieces
 * from the counts.
 */
#include "GameState.h"

#include <cassert>
#include <cstddef>
#include <numeric>

namespace kelvadro {

namespace {

// Column and row are checked apart, since on a 5-wide board (5, 0) has the same index as (0, 1).
std::size_t CheckedIndex(const GameState& state, int col, int row) {
    assert(col >= 0 && col < state.boardWidth && row >= 0 && row < state.boardHeight);
    const int index = state.Index(col, row);
    assert(index < kBoardEntries);
    return static_cast<std::size_t>(index);
}

}  // namespace

std::int16_t GameState::Cell(int col, int row) const {
    return board[CheckedIndex(*this, col, row)];
}

void GameState::SetCell(int col, int row, std::int16_t value) {
    board[CheckedIndex(*this, col, row)] = value;
}

int GameState::PiecesLeft() const {
    return std::accumulate(kindCount.begin() + kBlue, kindCount.end(), 0);
}

}  // namespace kelvadro
