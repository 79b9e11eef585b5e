#include "Jiggle.h"

#include <array>
#include <cstddef>

namespace kelvadro {

namespace {

constexpr int kLeastPieces = 3;
constexpr std::int32_t kFrames = 13;
constexpr int kWobbleSprites = 3;
constexpr int kWobbleSpriteStride = 7;

struct Candidates {
    std::array<Position, kBoardEntries> cells{};
    int count = 0;
};

bool OnBoard(const GameState& state, std::int32_t col, std::int32_t row) {
    return col >= 0 && col < state.boardWidth && row >= 0 && row < state.boardHeight &&
           state.Index(col, row) < kBoardEntries;
}

// Every piece of the current size but the previous jiggle cell. After a size change on an ended
// game the old entries may hold no such piece, and a search by drawing cells would never end.
Candidates JiggleCandidates(const GameState& state) {
    Candidates found;
    for (std::int32_t row = 0; row < state.boardHeight; ++row) {
        for (std::int32_t col = 0; col < state.boardWidth; ++col) {
            const bool previous = col == state.lastJiggleCol && row == state.lastJiggleRow;
            if (OnBoard(state, col, row) && !previous && state.Cell(col, row) >= kBlue) {
                found.cells[static_cast<std::size_t>(found.count++)] = {col, row};
            }
        }
    }
    return found;
}

}  // namespace

void JiggleAnimation::StopAll() {
    kickEnabled_ = false;
    frameEnabled_ = false;
}

void JiggleAnimation::StartKicks() {
    kickEnabled_ = true;
    ++kickStarts_;
}

void JiggleAnimation::StopKicks() { kickEnabled_ = false; }

void JiggleAnimation::Kick(GameState& state, Random& random) {
    ++kicks_;
    frameEnabled_ = false;
    if (state.PiecesLeft() < kLeastPieces) {
        return;
    }
    state.jiggleFrame = 0;
    const Candidates candidates = JiggleCandidates(state);
    if (candidates.count == 0) {
        return;
    }
    const Position picked =
        candidates.cells[static_cast<std::size_t>(random.NextBelow(candidates.count))];
    state.jiggleCol = picked.col;
    state.jiggleRow = picked.row;
    state.lastJiggleCol = picked.col;
    state.lastJiggleRow = picked.row;
    frameEnabled_ = true;
}

void JiggleAnimation::Frame(GameState& state, BoardCanvas& canvas) {
    if (!FramesPending(state)) {
        return;
    }
    // A jiggle left running by a deal of a smaller board lies off the surface, where its frames
    // would be cut off anyway.
    if (OnBoard(state, state.jiggleCol, state.jiggleRow)) {
        const int value = state.Cell(state.jiggleCol, state.jiggleRow);
        const int wobble = static_cast<int>(state.jiggleFrame % kWobbleSprites);
        canvas.DrawCell(state.jiggleCol, state.jiggleRow, value + wobble * kWobbleSpriteStride);
        canvas.Refresh();
    }
    ++state.jiggleFrame;
}

void JiggleAnimation::Hook(const GameState& state, int col, int row) {
    if (frameEnabled_ && col == state.jiggleCol && row == state.jiggleRow) {
        frameEnabled_ = false;
        kickEnabled_ = true;
    }
}

bool JiggleAnimation::FramesPending(const GameState& state) const {
    return frameEnabled_ && state.jiggleFrame < kFrames;
}

}  // namespace kelvadro
