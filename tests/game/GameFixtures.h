#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BoardCanvas.h"
#include "GameState.h"

namespace kelvadro::test {

struct DrawnCell {
    int col;
    int row;
    int sprite;
    bool operator==(const DrawnCell&) const = default;
};

// Keeps every call in order; a refresh is recorded as a cell with sprite -1.
class RecordingCanvas : public BoardCanvas {
  public:
    static constexpr int kRefresh = -1;

    void DrawCell(int col, int row, int sprite) override { calls.push_back({col, row, sprite}); }
    void Refresh() override { calls.push_back({0, 0, kRefresh}); }

    [[nodiscard]] std::vector<DrawnCell> Draws() const {
        std::vector<DrawnCell> draws;
        for (const DrawnCell& call : calls) {
            if (call.sprite != kRefresh) {
                draws.push_back(call);
            }
        }
        return draws;
    }
    [[nodiscard]] int Refreshes() const { return static_cast<int>(calls.size() - Draws().size()); }

    std::vector<DrawnCell> calls;
};

// Writes rows of cell values, "2302" and so on, over the board of `state`'s size and counts
// the cells afresh, like a deal.
inline void LayOutBoard(GameState& state, const std::vector<std::string>& rows) {
    state.kindCount.fill(0);
    for (int row = 0; row < state.boardHeight; ++row) {
        for (int col = 0; col < state.boardWidth; ++col) {
            const auto value = static_cast<std::int16_t>(
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - '0');
            state.SetCell(col, row, value);
            ++state.kindCount[static_cast<std::size_t>(value)];
        }
    }
}

// A board laid out from rows of cell values, ready for play presses.
inline GameState BoardFromPicture(const std::vector<std::string>& rows) {
    GameState state;
    state.boardHeight = static_cast<std::int16_t>(rows.size());
    state.boardWidth = static_cast<std::int16_t>(rows.front().size());
    LayOutBoard(state, rows);
    state.playing = true;
    return state;
}

inline std::vector<std::string> PictureOf(const GameState& state) {
    std::vector<std::string> rows;
    for (int row = 0; row < state.boardHeight; ++row) {
        std::string line;
        for (int col = 0; col < state.boardWidth; ++col) {
            line += static_cast<char>('0' + state.Cell(col, row));
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace kelvadro::test
