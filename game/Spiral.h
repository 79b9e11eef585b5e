#pragma once

#include <cstdint>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Random.h"

namespace kelvadro {

// Fills state.spiralOrder for a board of width x height, centre first, with the last pair of
// runs overshooting the board; returns the number of entries written (30, 56, 110).
int BuildSpiralOrder(GameState& state, std::int16_t width, std::int16_t height);

// One step of the refill after its pacing tick: reseed, a new piece at the spiral's outer end,
// everything one place toward the centre, a full redraw and one refresh. The size is the one
// the refill took at its start.
void RefillStep(GameState& state, Random& random, BoardCanvas& canvas, std::int16_t width,
                std::int16_t height);

}  // namespace kelvadro
