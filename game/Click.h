#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Jiggle.h"

namespace kelvadro {

enum class PlayOutcome {
    kNoGame,     // no game runs: the press is no play
    kNothing,    // not a piece, or a lone piece away from the empty cell
    kSlid,       // the piece moved into the empty cell
    kErased,     // a group became blocks, the bonus is in timeLeft; the game goes on
    kLonePiece,  // as kErased, and some kind now has exactly one piece: the game is lost
    kCleared,    // as kErased, and no piece is left: the game is won
};

// Seconds added for an erase of `erased` cells: e for 2-4, 2e for 5-8, 3e from 9 on.
std::int16_t Bonus(std::int16_t erased);

// Slides the piece at (col, row) into an empty neighbour (tested up, left, right, down); the
// cell it moved into, if it moved.
std::optional<Position> SlidePiece(GameState& state, BoardCanvas& canvas, std::int16_t col,
                                   std::int16_t row);

// Erases the same-kind group around (col, row), neighbours tested left, right, up, down, and
// adds each cell it turns into a block to `erased`.
void EraseGroup(GameState& state, BoardCanvas& canvas, std::int16_t col, std::int16_t row,
                std::int16_t kind, std::vector<Position>& erased);

// The piece that slid: from the pressed cell into the one that was empty.
struct Slide {
    std::int16_t piece = 0;
    Position from{};
    Position to{};
};

// The group that became blocks, in the order the rules erased it, and the seconds it added.
struct Erase {
    std::int16_t kind = 0;
    std::vector<Position> cells;
    std::int16_t count = 0;  // the rules' own count, eraseCount
    std::int16_t bonus = 0;
};

// What a play press did, and what the window must do about it besides showing what the rules
// already drew: `slide` is set for kSlid, `erase` for kErased, kLonePiece and kCleared.
struct PressResult {
    PlayOutcome outcome = PlayOutcome::kNothing;
    bool clockStarted = false;  // the first play press of a game: Timer1 starts
    Position pressed{};
    std::optional<Slide> slide;
    std::optional<Erase> erase;
};

// A left or middle press at pixel (x, y) of the board: everything of the board click after the
// right-button branch. The press reaches the jiggle before the pressed cell is read (a press on
// the wobbling piece stops its wobble). The ends it reports are for the window to run; the bonus
// is already added, and playing stays true until the window's end routine clears it.
PressResult PlayPress(GameState& state, JiggleAnimation& jiggle, BoardCanvas& canvas, int x, int y);

}  // namespace kelvadro
