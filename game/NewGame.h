#pragma once

#include <cstdint>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Random.h"

namespace kelvadro {

// A piece of one of the dealt kinds, each as likely.
std::int16_t RandomPiece(Random& random);

// Deals boardWidth x boardHeight cells with exactly one empty cell, drawing every cell it sets,
// and repeats whole attempts until each of the four kinds has at least two pieces.
void DealBoard(GameState& state, Random& random, BoardCanvas& canvas);

// The game half of the start command: the size and start time taken from the menus, a fresh
// deal, the clock reset (clockStarted 0), playing true, the previous jiggle cell (0, 0).
void BeginGame(GameState& state, Random& random, BoardCanvas& canvas, std::int16_t size,
               std::int16_t startTime);

}  // namespace kelvadro
