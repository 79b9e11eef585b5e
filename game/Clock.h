#pragma once

#include <cstdint>
#include <string>

#include "GameState.h"

namespace kelvadro {

enum class LabelColour { kWhite, kYellow, kRed };

// The pace of the clock. The slow timing is for players who need more time (a player who hears
// the board rather than sees it): a second of the game's clock lasts ten real seconds. The start
// time, the bonuses, the label and its colours count the game's seconds as in the standard
// timing, so a score is the seconds left on the game's clock either way.
enum class Timing { kStandard, kSlow };

// The real milliseconds one second of the game's clock lasts.
int SecondMs(Timing timing);

// A game's clock takes the chosen timing when it starts, at the game's first play press, and
// keeps it to the game's end, so no game counts partly in either timing (nor goes to the other
// timing's records). True while that is so: a timing chosen now applies from the next game.
bool TimingFixedForThisGame(const GameState& state);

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
