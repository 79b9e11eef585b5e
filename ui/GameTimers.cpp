#include "GameTimers.h"

namespace kelvadro {
namespace {

constexpr int kKickMs = 1500;
// A frame every 16 ms: about one screen refresh, so each of the 13 frames can be seen.
constexpr int kFrameMs = 16;

void Prepare(QTimer& timer, const char* name, const std::function<void()>& tick) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setObjectName(QString::fromLatin1(name));
    QObject::connect(&timer, &QTimer::timeout, timer.parent(), tick);
}

void RunWhile(QTimer& timer, bool wanted, int intervalMs) {
    if (!wanted) {
        timer.stop();
    } else if (!timer.isActive()) {
        timer.start(intervalMs);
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
    RunWhile(purupuruKickTimer, jiggle_.kickEnabled(), kKickMs);
    RunWhile(purupuruProcTimer, jiggle_.FramesPending(state_), kFrameMs);
}

void GameTimers::FollowNewGame() {
    purupuruKickTimer.stop();
    FollowJiggle();
}

void GameTimers::FollowKick() {
    purupuruProcTimer.stop();
    FollowJiggle();
}

}  // namespace kelvadro
