#include "Celebration.h"

#include <QEventLoop>
#include <algorithm>

#include "Spiral.h"

namespace kelvadro {
namespace {

constexpr std::chrono::milliseconds kPacing{30};

}  // namespace

int HeldSizeIndex(HeldCommand command) {
    return static_cast<int>(command) - static_cast<int>(HeldCommand::kSize0);
}

HeldCommand HeldSizeCommand(int index) {
    return static_cast<HeldCommand>(static_cast<int>(HeldCommand::kSize0) + index);
}

Celebration::Celebration(GameState& state)
    : state_(state), pacingWait_([this] { WaitForPacingTick(); }) {
    gruwait.setTimerType(Qt::PreciseTimer);
    gruwait.setObjectName(QStringLiteral("gruwait"));
}

bool Celebration::Run(const std::function<void()>& celebrate,
                      const std::function<void(HeldCommand)>& runHeld) {
    // From here until the score check is done, start and size commands wait their turn.
    celebrating_ = true;
    celebrate();
    celebrating_ = false;
    const std::vector<HeldCommand> held = std::move(heldCommands_);
    heldCommands_.clear();
    for (const HeldCommand command : held) {
        runHeld(command);
    }
    const bool closeNow = closeRequested_;
    closeRequested_ = false;
    return closeNow;
}

bool Celebration::Hold(HeldCommand command) {
    if (celebrating_) {
        heldCommands_.push_back(command);
    }
    return celebrating_;
}

bool Celebration::HoldClose() {
    if (!celebrating_) {
        return false;
    }
    // The cleared game still gets its score check; the window closes right after it.
    closeRequested_ = true;
    if (pacingLoop_ != nullptr) {
        pacingLoop_->quit();
    }
    return true;
}

void Celebration::SpiralRefill(Random& random, BoardCanvas& canvas) {
    // The size and the step count are those of the cleared game, whatever comes during the waits.
    const std::int16_t width = state_.boardWidth;
    const std::int16_t height = state_.boardHeight;
    BuildSpiralOrder(state_, width, height);
    nextTick_ = std::chrono::steady_clock::now() + kPacing;
    const int steps = width * height + 1;
    for (int step = 0; step < steps && !closeRequested_; ++step) {
        pacingWait_();
        if (closeRequested_) {
            break;
        }
        RefillStep(state_, random, canvas, width, height);
    }
}

void Celebration::WaitForPacingTick() {
    state_.waitTicks = 0;
    QEventLoop loop;
    pacingLoop_ = &loop;
    const QMetaObject::Connection tick =
        QObject::connect(&gruwait, &QTimer::timeout, &loop, [this, &loop] {
            ++state_.waitTicks;
            loop.quit();
        });
    // The tick comes at the step's due time, at once when the steps before have overrun it.
    const auto untilDue =
        std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - std::chrono::steady_clock::now());
    gruwait.start(std::max(untilDue, std::chrono::milliseconds::zero()));
    while (state_.waitTicks < 1 && !closeRequested_) {
        loop.exec();
    }
    gruwait.stop();
    QObject::disconnect(tick);
    pacingLoop_ = nullptr;
    nextTick_ += kPacing;
}

}  // namespace kelvadro
