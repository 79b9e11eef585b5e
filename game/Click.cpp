#include "Click.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace kelvadro {

namespace {

enum class Side { kUp, kLeft, kRight, kDown };

// The cell sharing `side` with (col, row), if the board has one there.
std::optional<Position> Neighbour(const GameState& state, int col, int row, Side side) {
    switch (side) {
        case Side::kUp:
            return row > 0 ? std::optional<Position>{{col, row - 1}} : std::nullopt;
        case Side::kLeft:
            return col > 0 ? std::optional<Position>{{col - 1, row}} : std::nullopt;
        case Side::kRight:
            return col < state.boardWidth - 1 ? std::optional<Position>{{col + 1, row}}
                                              : std::nullopt;
        case Side::kDown:
            return row < state.boardHeight - 1 ? std::optional<Position>{{col, row + 1}}
                                               : std::nullopt;
    }
    return std::nullopt;
}

constexpr std::array kSlideSides{Side::kUp, Side::kLeft, Side::kRight, Side::kDown};
constexpr std::array kEraseSides{Side::kLeft, Side::kRight, Side::kUp, Side::kDown};

bool IsPiece(std::int16_t value) { return value >= kBlue && value <= kRed; }

bool SomeKindAlone(const GameState& state) {
    return std::any_of(state.kindCount.begin() + kBlue, state.kindCount.begin() + kCyan,
                       [](std::int16_t count) { return count == 1; });
}

}  // namespace

std::int16_t Bonus(std::int16_t erased) {
    if (erased >= 9) {
        return static_cast<std::int16_t>(3 * erased);
    }
    if (erased >= 5) {
        return static_cast<std::int16_t>(2 * erased);
    }
    return erased;
}

std::optional<Position> SlidePiece(GameState& state, BoardCanvas& canvas, std::int16_t col,
                                   std::int16_t row) {
    const std::int16_t piece = state.Cell(col, row);
    std::optional<Position> into;
    for (const Side side : kSlideSides) {
        const auto next = Neighbour(state, col, row, side);
        if (next && state.Cell(next->col, next->row) == kEmpty) {
            state.SetCell(next->col, next->row, piece);
            canvas.DrawCell(next->col, next->row, piece);
            state.moved = true;
            into = next;
        }
    }
    if (state.moved) {
        state.SetCell(col, row, kEmpty);
        canvas.DrawCell(col, row, kEmpty);
        canvas.Refresh();
    }
    return into;
}

// The pressed cell is not marked here: its first same-kind neighbour finds it and erases it like
// any other member, so a piece without such a neighbour stays.
void EraseGroup(GameState& state, BoardCanvas& canvas, std::int16_t col, std::int16_t row,
                std::int16_t kind, std::vector<Position>& erased) {
    for (const Side side : kEraseSides) {
        const auto next = Neighbour(state, col, row, side);
        if (!next || state.Cell(next->col, next->row) != kind) {
            continue;
        }
        state.SetCell(next->col, next->row, kBlock);
        canvas.DrawCell(next->col, next->row, kBlock);
        erased.push_back(*next);
        EraseGroup(state, canvas, static_cast<std::int16_t>(next->col),
                   static_cast<std::int16_t>(next->row), kind, erased);
        state.erased = true;
        --state.kindCount[static_cast<std::size_t>(kind)];
        ++state.eraseCount;
    }
    canvas.Refresh();
}

namespace {

// Plays the pressed piece into `result`: its slide, or its erase and the ends that follow.
void PlayCell(GameState& state, BoardCanvas& canvas, PressResult& result) {
    const auto col = static_cast<std::int16_t>(result.pressed.col);
    const auto row = static_cast<std::int16_t>(result.pressed.row);
    const std::int16_t kind = state.Cell(col, row);
    if (!IsPiece(kind)) {
        return;
    }
    // A piece next to the empty cell always slides, even when it belongs to a group.
    if (const auto into = SlidePiece(state, canvas, col, row)) {
        result.outcome = PlayOutcome::kSlid;
        result.slide = Slide{kind, result.pressed, *into};
        return;
    }
    state.erased = false;
    state.eraseCount = 0;
    Erase erase{kind, {}, 0, 0};
    EraseGroup(state, canvas, col, row, kind, erase.cells);
    if (!state.erased) {
        return;
    }
    erase.count = state.eraseCount;
    erase.bonus = Bonus(state.eraseCount);
    result.erase = std::move(erase);
    // The bonus of the clearing erase is part of the score, so it comes before the end tests.
    state.timeLeft = static_cast<std::int16_t>(state.timeLeft + result.erase->bonus);
    if (SomeKindAlone(state)) {
        result.outcome = PlayOutcome::kLonePiece;
    } else if (state.PiecesLeft() == 0) {
        result.outcome = PlayOutcome::kCleared;
    } else {
        result.outcome = PlayOutcome::kErased;
    }
}

}  // namespace

PressResult PlayPress(GameState& state, JiggleAnimation& jiggle, BoardCanvas& canvas, int x,
                      int y) {
    state.moved = false;
    PressResult result;
    result.pressed = {x / kCellPixels, y / kCellPixels};
    if (!state.playing) {
        result.outcome = PlayOutcome::kNoGame;
        return result;
    }
    // Whatever the first press of a game hits, the clock starts with it.
    if (state.clockStarted == 0) {
        state.clockStarted = 1;
        result.clockStarted = true;
    }
    jiggle.Hook(state, result.pressed.col, result.pressed.row);
    PlayCell(state, canvas, result);
    return result;
}

}  // namespace kelvadro
