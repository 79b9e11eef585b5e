#include "GameTimers.h"

#include <utility>

namespace kelvadro {
namespace {

constexpr int kKickMs = 1500;
// A frame every 16 ms: about one screen refresh, so each of the 13 frames can be seen.
constexpr int kFrameMs = 16;

void Prepare(QTimer& timer, const char* name, const std::function<void()>& tick) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setObjectName(QString::fromLatin1(name));
    // The parent is the connection's context, so the tick is dropped once the window is destroyed.
    QObject::connect(&timer, &QTimer::timeout, timer.parent(), tick);
}

// Runs `timer` while `wanted`; a count begun afresh since the last decision (`begun` moved on
// from `followed`) starts a running timer over.
void RunWhile(QTimer& timer, bool wanted, int intervalMs, std::uint32_t begun,
              std::uint32_t& followed) {
    const bool begunAfresh = std::exchange(followed, begun) != begun;
    if (!wanted) {
        timer.stop();
    } else if (begunAfresh || !timer.isActive()) {
        timer.start(intervalMs);  // a start of a running timer begins its count again
    }
}

}  // namespace

GameTimers::GameTimers(QObject& window, const JiggleAnimation& jiggle, const GameState& state,
                       const Ticks& ticks)
    : jiggle_(jiggle),
      state_(state),
      Timer1(&window),
      purupuruKickTimer(&window),
      purupuruProcTimer(&window) {
    Prepare(Timer1, "Timer1", ticks.clock);
    Prepare(purupuruKickTimer, "purupuruKickTimer", ticks.kick);
    Prepare(purupuruProcTimer, "purupuruProcTimer", ticks.frame);
}

void GameTimers::StartClock(int secondMs) { Timer1.start(secondMs); }

void GameTimers::FollowJiggle() {
    RunWhile(purupuruKickTimer, jiggle_.kickEnabled(), kKickMs, jiggle_.kickStarts(),
             kickStartsFollowed_);
    RunWhile(purupuruProcTimer, jiggle_.FramesPending(state_), kFrameMs, jiggle_.kicks(),
             kicksFollowed_);
}

}  // namespace kelvadro
