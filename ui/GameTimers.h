#pragma once

#include <QTimer>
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

    // The kick timer while kicks are enabled; the frame timer only while frames remain to be
    // drawn, as a finished jiggle keeps its frames "enabled" but needs no ticks. A timer that
    // already runs keeps its count.
    void FollowJiggle();
    // As FollowJiggle, with the kick count begun afresh: a new game's first kick comes 1.5 s on.
    void FollowNewGame();
    // As FollowJiggle, with the frame count begun afresh for the jiggle a kick just picked.
    void FollowKick();

  private:
    const JiggleAnimation& jiggle_;
    const GameState& state_;
    QTimer Timer1;
    QTimer purupuruKickTimer;
    QTimer purupuruProcTimer;
};

}  // namespace kelvadro
