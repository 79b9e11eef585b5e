#include "Targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixtures.h"

namespace kelvadro {

// Found by the test library next to Position, so a failure names the cells.
static void PrintTo(const Position& cell, std::ostream* out) {
    *out << "(" << cell.col << "," << cell.row << ")";
}

namespace {

using test::BoardFromPicture;
using Cells = std::vector<Position>;

TEST(TargetsTest, SlidingPiecesAreThePiecesBesideTheEmptyCell) {
    // Above it is a block.
    EXPECT_EQ(SlidingPieces(BoardFromPicture({"2131", "4031", "1511"})),
              (Cells{{0, 1}, {2, 1}, {1, 2}}));
    EXPECT_EQ(EmptyCell(BoardFromPicture({"2131", "4031", "1511"})), (Position{1, 1}));
}

// A group is reached on a piece that a press erases: not one beside the empty cell, which would
// slide.
TEST(TargetsTest, GroupsAreErasedFromAPieceAwayFromTheEmptyCell) {
    const GameState state = BoardFromPicture({"3220", "3142", "5541", "1111"});
    const std::vector<ErasableGroup> groups = ErasableGroups(state);
    ASSERT_EQ(groups.size(), 4U);
    EXPECT_EQ(groups[0].target, (Position{0, 0}));  // the yellows
    EXPECT_EQ(groups[1].target, (Position{1, 0}));  // the blues: (2,0) borders the empty cell
    EXPECT_EQ(groups[1].cells, (Cells{{1, 0}, {2, 0}}));
    EXPECT_EQ(groups[2].target, (Position{2, 1}));  // the greens, from their first piece
    EXPECT_EQ(groups[2].cells, (Cells{{2, 1}, {2, 2}}));
    EXPECT_EQ(groups[3].kind, kRed);
    EXPECT_TRUE(ErasableGroups(BoardFromPicture({"231", "321", "110"})).empty());
}

TEST(TargetsTest, NextCellWrapsRoundTheBoardBothWays) {
    const GameState state = BoardFromPicture({"2131", "4032", "1512"});
    const Cells blues = OthersOfKind(state, {0, 0});
    EXPECT_EQ(blues, (Cells{{3, 1}, {3, 2}}));
    const struct {
        Position from;
        Direction way;
        Position next;
    } steps[] = {
        {{0, 0}, Direction::kForward, {3, 1}},  {{3, 1}, Direction::kForward, {3, 2}},
        {{3, 2}, Direction::kForward, {3, 1}},   // round past the end
        {{0, 0}, Direction::kBackward, {3, 2}},  // round past the start
        {{3, 2}, Direction::kBackward, {3, 1}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(NextInReadingOrder(state, blues, step.from, step.way), step.next);
    }
    // The one cell there is is found even from itself; no cell, nothing.
    EXPECT_EQ(NextInReadingOrder(state, Cells{{1, 2}}, {1, 2}, Direction::kForward),
              (Position{1, 2}));
    EXPECT_FALSE(NextInReadingOrder(state, Cells{}, {1, 2}, Direction::kForward));
    EXPECT_TRUE(OthersOfKind(state, {1, 0}).empty());  // a block has no kind
}

TEST(TargetsTest, NextGroupLeavesTheGroupTheCursorIsIn) {
    const GameState state = BoardFromPicture({"3220", "3142", "5541", "1111"});
    EXPECT_EQ(NextGroup(state, {0, 1}, Direction::kForward)->target, (Position{1, 0}));
    EXPECT_EQ(NextGroup(state, {2, 2}, Direction::kForward)->kind, kRed);
    EXPECT_EQ(NextGroup(state, {1, 2}, Direction::kForward)->kind,
              kYellow);  // from the reds, round
    EXPECT_EQ(NextGroup(state, {2, 0}, Direction::kBackward)->kind, kYellow);
    EXPECT_EQ(NextGroup(state, {3, 3}, Direction::kBackward)->kind, kRed);  // from a block
    EXPECT_FALSE(NextGroup(BoardFromPicture({"231", "321", "110"}), {0, 0}, Direction::kForward));
}

}  // namespace
}  // namespace kelvadro
