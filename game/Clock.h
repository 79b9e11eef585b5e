#pragma once

#include <cstdint>
#include <string>

#include "GameState.h"

namespace kelvadro {

enum class LabelColour { kWhite, kYellow, kRed };

struct TickResult {
    bool counted = false;  // false when no game runs: the tick does nothing
    LabelColour colour = LabelColour::kWhite;
    bool timeUp = false;  // the time reached 0: playing is now false
};

// The colour of the time label after a tick that left `timeLeft`.
LabelColour ColourAfterTick(std::int16_t timeLeft);

// One second of the clock.
TickResult CountDown(GameState& state);

// The label's text of a time: at least four digits with leading zeros ("0030").
std::string FormatTime(std::int16_t seconds);

}  // namespace kelvadro
