#include "Spiral.h"

#include <cassert>
#include <cstddef>

#include "NewGame.h"

namespace kelvadro {

namespace {

// The board entry at place `place` of the order built for a board of `cells` cells.
std::int16_t& OnSpiral(GameState& state, int place, [[maybe_unused]] int cells) {
    const std::int16_t index = state.spiralOrder[static_cast<std::size_t>(place)];
    assert(index >= 0 && index < cells);
    return state.board[static_cast<std::size_t>(index)];
}

}  // namespace

// The loop tests its condition only before each pair of runs, so the last pair writes places
// beyond the board; nothing reads them.
int BuildSpiralOrder(GameState& state, std::int16_t width, std::int16_t height) {
    const int cells = width * height;
    int index = (height / 2) * width + width / 2;
    int runLength = 1;
    int direction = -1;
    int place = 0;
    while (place < cells) {
        assert(place + 2 * runLength <= kSpiralEntries);
        for (int step = 0; step < runLength; ++step, ++place) {
            state.spiralOrder[static_cast<std::size_t>(place)] = static_cast<std::int16_t>(index);
            index += width * direction;
        }
        for (int step = 0; step < runLength; ++step, ++place) {
            state.spiralOrder[static_cast<std::size_t>(place)] = static_cast<std::int16_t>(index);
            index += direction;
        }
        direction = -direction;
        ++runLength;
    }
    return place;
}

void RefillStep(GameState& state, Random& random, BoardCanvas& canvas, std::int16_t width,
                std::int16_t height) {
    const int cells = width * height;
    random.Reseed();
    OnSpiral(state, cells - 1, cells) = RandomPiece(random);
    for (int place = 0; place < cells - 1; ++place) {
        OnSpiral(state, place, cells) = OnSpiral(state, place + 1, cells);
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            canvas.DrawCell(col, row, state.board[static_cast<std::size_t>(row * width + col)]);
        }
    }
    canvas.Refresh();
}

}  // namespace kelvadro
