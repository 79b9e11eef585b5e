#pragma once

#include <cstdint>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Jiggle.h"

namespace kelvadro {

enum class PlayOutcome {
    kNothing,    // not playing, not a piece, or a lone piece away from the empty cell
    kSlid,       // the piece moved into the empty cell
    kErased,     // a group became blocks, the bonus is in timeLeft; the game goes on
    kLonePiece,  // as kErased, and some kind now has exactly one piece: the game is lost
    kCleared,    // as kErased, and no piece is left: the game is won
};

// Seconds added for an erase of `erased` cells: e for 2-4, 2e for 5-8, 3e from 9 on.
std::int16_t Bonus(std::int16_t erased);

// Slides the piece at (col, row) into an empty neighbour (tested up, left, right, down).
void SlidePiece(GameState& state, BoardCanvas& canvas, std::int16_t col, std::int16_t row);

// Erases the same-kind group around (col, row), neighbours tested left, right, up, down.
void EraseGroup(GameState& state, BoardCanvas& canvas, std::int16_t col, std::int16_t row,
                std::int16_t kind);

// What the window must do after a play press, besides showing what the rules already changed.
struct PressResult {
    PlayOutcome outcome = PlayOutcome::kNothing;
    bool clockStarted = false;  // the first play press of a game: Timer1 goes to 1000 ms
};

// A left or middle press at pixel (x, y) of the board: everything of the board click after the
// right-button branch. The press reaches the jiggle before the pressed cell is read (a press on
// the wobbling piece stops its wobble). The ends it reports are for the window to run; the bonus
// is already added, and playing stays true until the window's end routine clears it.
PressResult PlayPress(GameState& state, JiggleAnimation& jiggle, BoardCanvas& canvas, int x, int y);

}  // namespace kelvadro
