#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "GameState.h"

// Where play can happen on the board, so the keyboard can go there at once: the empty cell, the
// pieces beside it (a press slides them), the groups a press erases, the pieces of one kind.
// Cells are taken in reading order, row by row.
namespace kelvadro {

// A group of two or more connected pieces of one kind, and the cell of it a press erases it
// from: its first piece in reading order that does not border the empty cell (one that does
// would slide instead; two touching pieces never both border it).
struct ErasableGroup {
    std::int16_t kind = 0;
    std::vector<Position> cells;
    Position target{};
};

std::optional<Position> EmptyCell(const GameState& state);
// The pieces beside the empty cell, in reading order.
std::vector<Position> SlidingPieces(const GameState& state);
// Every group a press can erase, in the reading order of their targets.
std::vector<ErasableGroup> ErasableGroups(const GameState& state);
// The connected same-kind pieces around `cell`, `cell` included; nothing for a cell that holds no
// piece.
std::vector<Position> GroupAround(const GameState& state, Position cell);

// The other pieces of the kind `cell` holds, in reading order; none when it holds no piece.
std::vector<Position> OthersOfKind(const GameState& state, Position cell);

enum class Direction { kForward, kBackward };

// The first of `cells` after `from` in reading order (before it, going backward), wrapping round
// the board; `from` itself only when it is the one cell there is.
std::optional<Position> NextInReadingOrder(const GameState& state,
                                           const std::vector<Position>& cells, Position from,
                                           Direction direction);
// The next group from `from`: the one after the group `from` belongs to, or after `from` itself.
std::optional<ErasableGroup> NextGroup(const GameState& state, Position from, Direction direction);

}  // namespace kelvadro
