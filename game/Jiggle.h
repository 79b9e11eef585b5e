#pragma once

#include <cstdint>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Random.h"

namespace kelvadro {

// The wobble of one piece at a time. The two timers are kept here as flags; the window runs a
// real timer for the frames only while frames remain to be drawn, so a finished jiggle keeps its
// "enabled" meaning without waking the process. The start command begins the kick timer's count
// afresh (a new game's first kick comes 1.5 s after its deal) and every kick the frame timer's;
// the two counts of those beginnings tell the window when to start a running timer over.
class JiggleAnimation {
  public:
    void StopAll();     // start-up: both timers off
    void StartKicks();  // the start command
    void StopKicks();   // the cleared end

    // A kick: frames off; below three pieces nothing more; otherwise a random piece of the
    // current size that is not the previous jiggle cell, and frames on. No piece to pick: no
    // jiggle.
    void Kick(GameState& state, Random& random);
    // One frame tick: frames 0 to 12 draw v + (frame mod 3) x 7 and refresh; later ticks draw
    // nothing.
    void Frame(GameState& state, BoardCanvas& canvas);
    // A play press on (col, row): on the jiggle cell with frames enabled, frames off and kicks
    // (re-)enabled.
    void Hook(const GameState& state, int col, int row);

    [[nodiscard]] bool kickEnabled() const { return kickEnabled_; }
    [[nodiscard]] bool frameEnabled() const { return frameEnabled_; }
    // The frame timer has something to draw on its next tick.
    [[nodiscard]] bool FramesPending(const GameState& state) const;
    // How many times the kicks were started, and how many kicks there were: each begins its
    // timer's count afresh. They only ever grow (modulo 2^32).
    [[nodiscard]] std::uint32_t kickStarts() const { return kickStarts_; }
    [[nodiscard]] std::uint32_t kicks() const { return kicks_; }

  private:
    bool kickEnabled_ = false;
    bool frameEnabled_ = false;
    std::uint32_t kickStarts_ = 0;
    std::uint32_t kicks_ = 0;
};

}  // namespace kelvadro
