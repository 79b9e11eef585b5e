#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

#include "BoardCanvas.h"
#include "GameState.h"
#include "Random.h"

class QEventLoop;

namespace kelvadro {

// A start or size command given while a cleared game is celebrated.
enum class HeldCommand { kStart, kPopupStart, kSize0, kSize1, kSize2 };

// The size item a held size command is for, 0 to 2.
[[nodiscard]] int HeldSizeIndex(HeldCommand command);
[[nodiscard]] HeldCommand HeldSizeCommand(int index);

// The celebration of a cleared board: the refill, one spiral step per `gruwait` tick, runs its
// waits in a nested event loop, so the player's commands and a close of the window arrive in the
// middle of it. Start and size commands are held and run in order once the score is taken; a
// close ends the refill at once and is carried out after the score check.
class Celebration {
  public:
    using PacingWait = std::function<void()>;

    explicit Celebration(GameState& state);
    Celebration(const Celebration&) = delete;
    Celebration& operator=(const Celebration&) = delete;

    // Runs `celebrate` (the message, the refill, the score check) with commands held, then the
    // held ones through `runHeld`. True when a close came meanwhile: the window closes now.
    bool Run(const std::function<void()>& celebrate,
             const std::function<void(HeldCommand)>& runHeld);

    // The refill of the cleared board: one step after each pacing tick, until every cell has
    // its piece or a close comes. Step k is due k ticks after the refill's start, however long
    // the steps before it took, so the whole refill keeps its pace.
    void SpiralRefill(Random& random, BoardCanvas& canvas);

    // True when `command` came during the celebration and is held for its end.
    [[nodiscard]] bool Hold(HeldCommand command);
    // True when the close has to wait for the celebration's end; the refill stops at once.
    [[nodiscard]] bool HoldClose();

    // Tests replace the wait for the 30 ms pacing tick.
    void SetPacingWait(PacingWait wait) { pacingWait_ = std::move(wait); }

    [[nodiscard]] bool celebrating() const { return celebrating_; }

  private:
    void WaitForPacingTick();

    GameState& state_;
    QTimer gruwait;
    PacingWait pacingWait_;
    QEventLoop* pacingLoop_ = nullptr;
    std::chrono::steady_clock::time_point nextTick_;  // when the next refill step is due
    bool celebrating_ = false;
    bool closeRequested_ = false;
    std::vector<HeldCommand> heldCommands_;
};

}  // namespace kelvadro
