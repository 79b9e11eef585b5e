/*
 * Counts a running game down by one second per tick in the shared GameState, and gives the pace of
 * that tick and the colour and text of the time label. The pace never touches the state, so slow
 * timing changes only how long a second lasts.
 */
#include "Clock.h"

#include <cstddef>
#include <cstdlib>

namespace kelvadro {

namespace {

constexpr int kWhiteFrom = 10;
constexpr int kYellowFrom = 6;
constexpr std::size_t kLabelDigits = 4;
constexpr int kStandardSecondMs = 1000;
constexpr int kSlowdown = 10;

}  // namespace

LabelColour ColourAfterTick(std::int16_t timeLeft) {
    if (timeLeft >= kWhiteFrom) {
        return LabelColour::kWhite;
    }
    if (timeLeft >= kYellowFrom) {
        return LabelColour::kYellow;
    }
    return LabelColour::kRed;
}

TickResult CountDown(GameState& state) {
    TickResult result;
    if (!state.playing) {
        return result;
    }
    result.counted = true;
    --state.timeLeft;
    result.colour = ColourAfterTick(state.timeLeft);
    // Clearing playing makes the next tick return uncounted, so the time is not taken below 0 by
    // further ticks.
    if (state.timeLeft <= 0) {
        result.timeUp = true;
        state.playing = false;
    }
    return result;
}

int SecondMs(Timing timing) {
    return timing == Timing::kSlow ? kStandardSecondMs * kSlowdown : kStandardSecondMs;
}

bool TimingFixedForThisGame(const GameState& state) {
    return state.playing && state.clockStarted != 0;
}

std::string FormatTime(std::int16_t seconds) {
    std::string digits = std::to_string(std::abs(seconds));
    if (digits.size() < kLabelDigits) {
        digits.insert(0, kLabelDigits - digits.size(), '0');
    }
    // The sign goes on after the padding: -5 gives "-0005".
    return seconds < 0 ? "-" + digits : digits;
}

}  // namespace kelvadro
