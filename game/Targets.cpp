/*
 * Finds the cells where a press would do something, and steps between them for the keyboard. The
 * functions only read GameState and work their answers out afresh on each call, so a result holds
 * only until the board changes. Groups come from a flood fill over same-kind neighbours, each with
 * a target cell chosen away from the empty cell. Stepping then compares cells by their index in
 * reading order, measured round the board.
 */
#include "Targets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

namespace kelvadro {

namespace {

// Only the four dealt kinds count: the empty cell, blocks and kCyan are no pieces here, so none of
// them starts a group or slides.
bool IsPiece(std::int16_t value) { return value >= kBlue && value <= kRed; }

bool OnBoard(const GameState& state, Position cell) {
    return cell.col >= 0 && cell.row >= 0 && cell.col < state.boardWidth &&
           cell.row < state.boardHeight;
}

// Neighbours may lie off the board, so callers test OnBoard before they read the cell.
std::array<Position, 4> Beside(Position cell) {
    return {{{cell.col, cell.row - 1},
             {cell.col - 1, cell.row},
             {cell.col + 1, cell.row},
             {cell.col, cell.row + 1}}};
}

// True for cells that share an edge; diagonal cells are two steps apart and a cell is none from
// itself.
bool Borders(Position a, Position b) {
    return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1;
}

int ReadingIndex(const GameState& state, Position cell) { return state.Index(cell.col, cell.row); }

void SortInReadingOrder(const GameState& state, std::vector<Position>& cells) {
    std::sort(cells.begin(), cells.end(), [&state](Position a, Position b) {
        return ReadingIndex(state, a) < ReadingIndex(state, b);
    });
}

}  // namespace

std::optional<Position> EmptyCell(const GameState& state) {
    for (int row = 0; row < state.boardHeight; ++row) {
        for (int col = 0; col < state.boardWidth; ++col) {
            if (state.Cell(col, row) == kEmpty) {
                return Position{col, row};
            }
        }
    }
    return std::nullopt;
}

std::vector<Position> SlidingPieces(const GameState& state) {
    std::vector<Position> pieces;
    const auto empty = EmptyCell(state);
    if (!empty) {
        return pieces;
    }
    for (const Position cell : Beside(*empty)) {
        if (OnBoard(state, cell) && IsPiece(state.Cell(cell.col, cell.row))) {
            pieces.push_back(cell);
        }
    }
    SortInReadingOrder(state, pieces);
    return pieces;
}

// A flood fill with `open` as its stack. A cell is marked seen when pushed, not when popped, so
// one reached from two neighbours still enters the group once.
std::vector<Position> GroupAround(const GameState& state, Position cell) {
    std::vector<Position> group;
    if (!OnBoard(state, cell) || !IsPiece(state.Cell(cell.col, cell.row))) {
        return group;
    }
    const std::int16_t kind = state.Cell(cell.col, cell.row);
    std::vector<bool> seen(static_cast<std::size_t>(state.boardWidth * state.boardHeight));
    std::vector<Position> open{cell};
    seen[static_cast<std::size_t>(ReadingIndex(state, cell))] = true;
    while (!open.empty()) {
        const Position at = open.back();
        open.pop_back();
        group.push_back(at);
        for (const Position next : Beside(at)) {
            // OnBoard has to come first: at width 5 the cell right of (4, 0) would have index 5,
            // which is (0, 1) in the next row.
            if (OnBoard(state, next) && state.Cell(next.col, next.row) == kind &&
                !seen[static_cast<std::size_t>(ReadingIndex(state, next))]) {
                seen[static_cast<std::size_t>(ReadingIndex(state, next))] = true;
                open.push_back(next);
            }
        }
    }
    // The stack leaves the cells in no useful order, and ErasableGroups takes the first suitable
    // cell as the target.
    SortInReadingOrder(state, group);
    return group;
}

std::vector<Position> OthersOfKind(const GameState& state, Position cell) {
    std::vector<Position> others;
    if (!OnBoard(state, cell) || !IsPiece(state.Cell(cell.col, cell.row))) {
        return others;
    }
    const std::int16_t kind = state.Cell(cell.col, cell.row);
    for (int row = 0; row < state.boardHeight; ++row) {
        for (int col = 0; col < state.boardWidth; ++col) {
            if (state.Cell(col, row) == kind && !(Position{col, row} == cell)) {
                others.push_back({col, row});
            }
        }
    }
    return others;
}

std::vector<ErasableGroup> ErasableGroups(const GameState& state) {
    std::vector<ErasableGroup> groups;
    std::vector<bool> grouped(static_cast<std::size_t>(state.boardWidth * state.boardHeight));
    const auto empty = EmptyCell(state);
    for (int row = 0; row < state.boardHeight; ++row) {
        for (int col = 0; col < state.boardWidth; ++col) {
            // A cell of a group already found is skipped, so each group is listed once, at its
            // first cell in reading order.
            if (grouped[static_cast<std::size_t>(state.Index(col, row))]) {
                continue;
            }
            std::vector<Position> cells = GroupAround(state, {col, row});
            for (const Position cell : cells) {
                grouped[static_cast<std::size_t>(ReadingIndex(state, cell))] = true;
            }
            // Drops lone pieces, and also the empty result for a cell that holds no piece. The
            // search below relies on at least two cells.
            if (cells.size() < 2) {
                continue;
            }
            // Always finds a cell, so it is dereferenced unchecked: of two touching pieces at most
            // one can border the empty cell.
            const auto target = std::find_if(cells.begin(), cells.end(), [&empty](Position cell) {
                return !empty || !Borders(cell, *empty);
            });
            groups.push_back({state.Cell(col, row), cells, *target});
        }
    }
    // Groups were found by first cell, which may not be the target. At width 5 with (0, 0) empty,
    // a group (1, 0), (1, 1) is found first but has its target at index 6, after a group whose
    // target is (3, 0).
    std::sort(groups.begin(), groups.end(), [&state](const auto& a, const auto& b) {
        return ReadingIndex(state, a.target) < ReadingIndex(state, b.target);
    });
    return groups;
}

std::optional<Position> NextInReadingOrder(const GameState& state,
                                           const std::vector<Position>& cells, Position from,
                                           Direction direction) {
    if (cells.empty()) {
        return std::nullopt;
    }
    const int here = ReadingIndex(state, from);
    const int count = state.boardWidth * state.boardHeight;
    // How far each cell lies from `from` in the direction taken, round the board; `from` itself
    // lies a whole round away.
    const auto distance = [&](Position cell) {
        // Adding count keeps the left side of % from going negative. On a 5 x 5 board from index
        // 23, index 2 is (2 - 23 + 25) % 25 = 4 ahead, and so 21 steps away going backward.
        const int ahead = (ReadingIndex(state, cell) - here + count) % count;
        const int steps = direction == Direction::kForward ? ahead : (count - ahead) % count;
        return steps == 0 ? count : steps;
    };
    return *std::min_element(cells.begin(), cells.end(), [&distance](Position a, Position b) {
        return distance(a) < distance(b);
    });
}

std::optional<ErasableGroup> NextGroup(const GameState& state, Position from, Direction direction) {
    const std::vector<ErasableGroup> groups = ErasableGroups(state);
    std::vector<Position> targets;
    for (const ErasableGroup& group : groups) {
        targets.push_back(group.target);
    }
    // From inside a group, its own target stands for it, so the next one is another group.
    for (const ErasableGroup& group : groups) {
        // Groups share no cells, so at most one moves `from`, and its target then matches no later
        // group.
        if (std::any_of(group.cells.begin(), group.cells.end(),
                        [&from](Position cell) { return cell == from; })) {
            from = group.target;
        }
    }
    const auto target = NextInReadingOrder(state, targets, from, direction);
    if (!target) {
        return std::nullopt;
    }
    // The target was taken from these groups and no two share one, so the search finds exactly the
    // group it came from.
    return *std::find_if(groups.begin(), groups.end(),
                         [&target](const ErasableGroup& group) { return group.target == *target; });
}

}  // namespace kelvadro
