/*
 * Checks the life of a jiggle: Kick picks a piece and switches the frames on, Frame draws one step
 * at a time, and Hook stops the jiggle when its cell is pressed. The cell, the previous cell and
 * the frame number live in GameState, while the switches live in JiggleAnimation, so a new deal
 * can change the board beneath a running jiggle. frameEnabled stays true after the last step;
 * FramesPending tells whether steps are left to draw.
 */
#include "Jiggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Click.h"
#include "GameFixtures.h"
#include "NewGame.h"

namespace kelvadro {
namespace {

using test::BoardFromPicture;
using test::DrawnCell;
using test::RecordingCanvas;
using Cell = std::pair<int, int>;

Cell JiggleCell(const GameState& state) { return {state.jiggleCol, state.jiggleRow}; }

// Leaves out the refreshes, so a run of frames can be compared as a plain list of sprites.
std::vector<int> SpritesOf(const RecordingCanvas& canvas) {
    std::vector<int> sprites;
    for (const DrawnCell& draw : canvas.Draws()) {
        sprites.push_back(draw.sprite);
    }
    return sprites;
}

void RunFrames(JiggleAnimation& jiggle, GameState& state, BoardCanvas& canvas, int frames) {
    for (int i = 0; i < frames; ++i) {
        jiggle.Frame(state, canvas);
    }
}

// The state, random source, canvas and animation that a jiggle needs together. The constant clock
// reading makes the picks repeatable.
struct Jiggling {
    explicit Jiggling(GameState start = {}) : state(std::move(start)) {}

    GameState state;
    Random random{[] { return 11ULL; }};
    RecordingCanvas canvas;
    JiggleAnimation jiggle;
};

TEST(JiggleKickTest, FirstKickOfAGameAvoidsTheCornerAndNeverReseeds) {
    for (const int size : {5, 7, 10}) {
        for (std::uint64_t reading = 0; reading < 100; ++reading) {
            int clockReadings = 0;
            Random random([&clockReadings, reading] {
                ++clockReadings;
                return reading;
            });
            GameState state;
            RecordingCanvas canvas;
            JiggleAnimation jiggle;
            BeginGame(state, random, canvas, static_cast<std::int16_t>(size), 30);
            // Dealing reads the clock to seed the random numbers, so the count starts again here
            // and covers the kick alone.
            clockReadings = 0;
            jiggle.Kick(state, random);
            ASSERT_EQ(clockReadings, 0);
            ASSERT_TRUE(jiggle.frameEnabled());
            // BeginGame sets the previous jiggle cell to (0, 0), and a kick avoids the previous
            // cell, so the corner cannot come first in a new game.
            ASSERT_NE(JiggleCell(state), Cell(0, 0));
            ASSERT_GE(state.Cell(state.jiggleCol, state.jiggleRow), kBlue);
            ASSERT_EQ(state.lastJiggleCol, state.jiggleCol);
            ASSERT_EQ(state.lastJiggleRow, state.jiggleRow);
            ASSERT_EQ(state.jiggleFrame, 0);
        }
    }
}

TEST(JiggleKickTest, ThreePiecesTakeTurnsNeverTheSameTwice) {
    // Exactly three pieces, the fewest that still allow a jiggle.
    Jiggling run(BoardFromPicture({"211", "131", "104"}));
    std::set<Cell> picked;
    // Empty before the first kick, and an empty optional differs from any cell, so the first
    // comparison passes.
    std::optional<Cell> previous;
    for (int kick = 0; kick < 60; ++kick) {
        run.jiggle.Kick(run.state, run.random);
        ASSERT_TRUE(run.jiggle.frameEnabled());
        ASSERT_NE(JiggleCell(run.state), previous);
        previous = JiggleCell(run.state);
        picked.insert(*previous);
    }
    EXPECT_EQ(picked, (std::set<Cell>{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(JiggleKickTest, BelowThreePiecesNoJiggleStartsAndARunningOneStops) {
    Jiggling run(BoardFromPicture({"211", "131", "104"}));
    run.jiggle.Kick(run.state, run.random);
    RunFrames(run.jiggle, run.state, run.canvas, 4);
    const Cell cell = JiggleCell(run.state);
    // Only the count drops, from three pieces to two; the 3 is still on the board. The kick must
    // therefore decide by the counts.
    run.state.kindCount[kYellow] = 0;

    run.jiggle.Kick(run.state, run.random);
    EXPECT_FALSE(run.jiggle.frameEnabled());
    EXPECT_FALSE(run.jiggle.FramesPending(run.state));
    EXPECT_EQ(JiggleCell(run.state), cell);
    // Stopping keeps the cell and the frame number; only the switch goes off.
    EXPECT_EQ(run.state.jiggleFrame, 4);
}

TEST(JiggleKickTest, NoPieceToPickAfterASizeChangeMeansNoJiggle) {
    Jiggling run;
    BeginGame(run.state, run.random, run.canvas, 10, 30);
    // The counts still describe the full 10 by 10 deal, so the check for three pieces passes
    // although the smaller board holds almost none.
    run.state.boardWidth = 5;
    run.state.boardHeight = 5;
    std::fill(run.state.board.begin(), run.state.board.begin() + 25, std::int16_t{kBlock});
    run.state.lastJiggleCol = 2;
    run.state.lastJiggleRow = 3;
    // The only piece left is the one that jiggled last, which a kick may not pick again, so the
    // search has to end without a choice.
    run.state.SetCell(2, 3, kGreen);
    run.state.jiggleCol = 2;
    run.state.jiggleRow = 3;

    run.jiggle.Kick(run.state, run.random);
    EXPECT_FALSE(run.jiggle.frameEnabled());
    EXPECT_EQ(JiggleCell(run.state), Cell(2, 3));

    // Now one piece other than the previous one exists, and it must be found.
    run.state.SetCell(4, 0, kRed);
    run.jiggle.Kick(run.state, run.random);
    EXPECT_TRUE(run.jiggle.frameEnabled());
    EXPECT_EQ(JiggleCell(run.state), Cell(4, 0));
}

TEST(JiggleFrameTest, ThirteenFramesWobbleFourTimesAndEndAtRest) {
    // All three pieces are 5s, so the expected sprites do not depend on which one is picked.
    Jiggling run(BoardFromPicture({"511", "151", "105"}));
    run.jiggle.Kick(run.state, run.random);
    ASSERT_TRUE(run.jiggle.FramesPending(run.state));
    // More frames than the jiggle has: the last seven calls must draw nothing.
    RunFrames(run.jiggle, run.state, run.canvas, 20);

    // The steps go round piece, piece + 7, piece + 14. Thirteen frames make four full rounds and
    // one more step, which leaves the plain piece on the board.
    EXPECT_EQ(SpritesOf(run.canvas),
              (std::vector<int>{5, 12, 19, 5, 12, 19, 5, 12, 19, 5, 12, 19, 5}));
    // Draws and refreshes alternate, one pair per frame: 13 frames make 26 calls.
    for (std::size_t i = 0; i < run.canvas.calls.size(); i += 2) {
        EXPECT_EQ(run.canvas.calls[i + 1].sprite, RecordingCanvas::kRefresh);
    }
    EXPECT_EQ(run.canvas.calls.size(), 26U);
    EXPECT_TRUE(run.jiggle.frameEnabled());
    EXPECT_FALSE(run.jiggle.FramesPending(run.state));
}

TEST(JiggleFrameTest, PieceErasedMidJiggleGoesOnWithTheBlockSprites) {
    // Every piece has one partner and none borders the empty cell.
    Jiggling run(BoardFromPicture({"2231", "4431", "1110"}));
    run.state.clockStarted = 1;
    run.jiggle.Kick(run.state, run.random);
    RunFrames(run.jiggle, run.state, run.canvas, 4);
    const int piece = run.state.Cell(run.state.jiggleCol, run.state.jiggleRow);

    std::optional<Cell> partner;
    // The six pieces of the picture. The one beside the jiggling piece with the same value is its
    // partner.
    for (const auto& [col, row] :
         std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 1}}) {
        const bool besideJiggle =
            std::abs(col - run.state.jiggleCol) + std::abs(row - run.state.jiggleRow) == 1;
        if (besideJiggle && run.state.Cell(col, row) == piece) {
            partner = Cell(col, row);
        }
    }
    ASSERT_TRUE(partner.has_value());
    // A canvas of its own keeps the press's draws out of the list of jiggle frames.
    RecordingCanvas pressCanvas;
    // The partner is pressed, not the jiggling piece, because a press on the jiggle's own cell
    // would stop it.
    ASSERT_EQ(PlayPress(run.state, run.jiggle, pressCanvas, partner->first * kCellPixels,
                        partner->second * kCellPixels)
                  .outcome,
              PlayOutcome::kErased);

    RunFrames(run.jiggle, run.state, run.canvas, 9);
    // A frame reads the cell's value when it draws. The first four show the piece; the erase then
    // turns the cell into a 1, so the fifth draws 1 + 7 = 8 and the round goes on from there
    // without restarting.
    EXPECT_EQ(SpritesOf(run.canvas), (std::vector<int>{piece, piece + 7, piece + 14, piece, 8, 15,
                                                       1, 8, 15, 1, 8, 15, 1}));
}

TEST(JiggleHookTest, PressOnTheJiggleCellStopsARunningJiggle) {
    Jiggling run(BoardFromPicture({"211", "131", "104"}));
    run.jiggle.Kick(run.state, run.random);
    RunFrames(run.jiggle, run.state, run.canvas, 5);
    const auto [col, row] = JiggleCell(run.state);

    // Another column in the same row: a press beside the jiggle must leave it running.
    run.jiggle.Hook(run.state, col == 0 ? 1 : 0, row);
    EXPECT_TRUE(run.jiggle.FramesPending(run.state));

    run.jiggle.Hook(run.state, col, row);
    EXPECT_FALSE(run.jiggle.frameEnabled());
    EXPECT_TRUE(run.jiggle.kickEnabled());
    run.canvas.calls.clear();
    // With the switch off, frames neither draw nor advance the frame number.
    RunFrames(run.jiggle, run.state, run.canvas, 3);
    EXPECT_TRUE(run.canvas.calls.empty());
    EXPECT_EQ(run.state.jiggleFrame, 5);
}

TEST(JiggleHookTest, PressOnAFinishedJiggleSwitchesFramesOffUntilTheNextKick) {
    Jiggling run(BoardFromPicture({"211", "131", "104"}));
    run.jiggle.Kick(run.state, run.random);
    // All thirteen frames, so nothing is left to draw, yet the switch is still on.
    RunFrames(run.jiggle, run.state, run.canvas, 13);
    ASSERT_TRUE(run.jiggle.frameEnabled());

    run.jiggle.Hook(run.state, run.state.jiggleCol, run.state.jiggleRow);
    EXPECT_FALSE(run.jiggle.frameEnabled());
    run.jiggle.Kick(run.state, run.random);
    EXPECT_TRUE(run.jiggle.FramesPending(run.state));
}

TEST(JiggleFrameTest, JiggleLeftRunningByASmallerDealDrawsOnlyOnTheNewBoard) {
    Jiggling run;
    BeginGame(run.state, run.random, run.canvas, 10, 30);
    bool sawOutside = false;
    bool sawInside = false;
    // Kicks until the jiggle has been seen once outside and once inside the corner that a 5 by 5
    // board covers. The limit of 200 ends the loop if one of them never turns up.
    for (int kick = 0; kick < 200 && !(sawOutside && sawInside); ++kick) {
        run.jiggle.Kick(run.state, run.random);
        run.jiggle.Frame(run.state, run.canvas);
        const bool outside = run.state.jiggleCol >= 5 || run.state.jiggleRow >= 5;
        if ((outside && sawOutside) || (!outside && sawInside)) {
            continue;
        }
        (outside ? sawOutside : sawInside) = true;
        // A copy takes the smaller deal, so the large game stays intact for further kicks.
        GameState smaller = run.state;
        BeginGame(smaller, run.random, run.canvas, 5, 30);
        RecordingCanvas canvas;
        RunFrames(run.jiggle, smaller, canvas, 12);
        // One frame before the deal and twelve after it. The new deal does not reset the number,
        // and it advances even while the cell is off the board and nothing is drawn.
        EXPECT_EQ(smaller.jiggleFrame, 13);
        if (outside) {
            EXPECT_TRUE(canvas.calls.empty());
        } else {
            // The last step shows the plain value the new board has in that cell, not the piece
            // that was there when the jiggle began.
            const int value = smaller.Cell(smaller.jiggleCol, smaller.jiggleRow);
            EXPECT_EQ(SpritesOf(canvas).back(), value);
        }
    }
    EXPECT_TRUE(sawOutside && sawInside);
}

}  // namespace
}  // namespace kelvadro
