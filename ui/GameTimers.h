#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "GameState.h"
#include "Jiggle.h"

namespace kelvadro {

// The three timers that run between presses: the one-second clock `Timer1` and the wobble's
// `purupuruKickTimer` and `purupuruProcTimer`, with their intervals. They are children of the
// window, so they are found by those names like its controls. The wobble's timers run only as
// the jiggle says; the refill's pacing tick is the celebration's own.
class GameTimers {
  public:
    struct Ticks {
        std::function<void()> clock;
        std::function<void()> kick;
        std::function<void()> frame;
    };

    GameTimers(QObject& window, const JiggleAnimation& jiggle, const GameState& state,
               const Ticks& ticks);
    GameTimers(const GameTimers&) = delete;
    GameTimers& operator=(const GameTimers&) = delete;

    // `secondMs`: how long a second of the game's clock lasts in its timing.
    void StartClock(int secondMs);
    void StopClock() { Timer1.stop(); }

    // The one decision of which wobble timers run, from the jiggle alone: the kick timer while
    // kicks are enabled, the frame timer only while frames remain to be drawn (a finished jiggle
    // keeps its frames "enabled" but needs no ticks). A running timer keeps its count unless the
    // jiggle began that count afresh since the last decision: a start of the kicks, a kick.
    // Every handler that may change the jiggle ends its changes with it, before anything that
    // lets the event loop run.
    void FollowJiggle();

  private:
    const JiggleAnimation& jiggle_;
    const GameState& state_;
    QTimer Timer1;
    QTimer purupuruKickTimer;
    QTimer purupuruProcTimer;
    // The jiggle's counts of beginnings that the running timers were started for.
    std::uint32_t kickStartsFollowed_ = 0;
    std::uint32_t kicksFollowed_ = 0;
};

}  // namespace kelvadro
