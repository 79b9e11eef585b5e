// The refill's pace on a real board surface: for each board size, the time from the start of
// the refill to the paint of its last step, against its steps x 30 ms, and the median time
// between two steps' paints. Run it under a display (or with QT_QPA_PLATFORM=offscreen).
//
//   kelvadro_refill_bench [RUNS]
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BoardSurface.h"
#include "Celebration.h"
#include "GameState.h"
#include "Random.h"
#include "Sprites.h"

namespace {

using Clock = std::chrono::steady_clock;

// The moments the board was painted, which is when each step reached the screen.
class PaintTimes : public QObject {
  public:
    std::vector<Clock::time_point> times;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            times.push_back(Clock::now());
        }
        return false;
    }
};

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

void MeasureSize(int cells, int runs) {
    kelvadro::GameState state;
    state.boardWidth = static_cast<std::int16_t>(cells);
    state.boardHeight = static_cast<std::int16_t>(cells);
    kelvadro::Random random([] { return std::uint64_t{20261220}; });
    const kelvadro::Sprites sprites(qApp->devicePixelRatio());
    QWidget window;
    auto* board = new kelvadro::BoardSurface(sprites, state, &window);
    board->Place(QRect(0, 0, cells * 32, cells * 32));
    board->show();
    window.resize(cells * 32, cells * 32);
    window.show();
    QApplication::processEvents();
    PaintTimes paints;
    board->installEventFilter(&paints);

    const int steps = cells * cells + 1;
    std::vector<double> totals;
    std::vector<double> intervals;
    for (int run = 0; run < runs; ++run) {
        paints.times.clear();
        kelvadro::Celebration celebration(state);
        const Clock::time_point start = Clock::now();
        celebration.SpiralRefill(random, *board);
        QApplication::processEvents();  // a paint still owed would come now
        if (static_cast<int>(paints.times.size()) < steps) {
            std::fprintf(stderr, "%d x %d: %zu paints, not %d\n", cells, cells, paints.times.size(),
                         steps);
            std::exit(1);
        }
        totals.push_back(Milliseconds(paints.times.back() - start));
        for (std::size_t i = 1; i < paints.times.size(); ++i) {
            intervals.push_back(Milliseconds(paints.times[i] - paints.times[i - 1]));
        }
    }
    std::sort(totals.begin(), totals.end());
    std::sort(intervals.begin(), intervals.end());
    const double due = steps * 30.0;
    std::printf(
        "%2d x %-2d  %3d steps  due %5.0f ms  last step shown after %6.1f ms (%+.1f %%, "
        "worst %+.1f %%)  median step %.2f ms\n",
        cells, cells, steps, due, totals[totals.size() / 2],
        100.0 * (totals[totals.size() / 2] - due) / due, 100.0 * (totals.back() - due) / due,
        intervals[intervals.size() / 2]);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("median of %d refills each\n", runs);
    for (const int cells : {5, 7, 10}) {
        MeasureSize(cells, runs);
    }
    return 0;
}
