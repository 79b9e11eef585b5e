#include "Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Click.h"
#include "GameFixtures.h"
#include "Jiggle.h"
#include "NullCanvas.h"
#include "TableRows.h"

namespace kelvadro {
namespace {

using test_support::PrintTo;
using test_support::RowName;

// A press on a board, and the words the player hears of it.
struct PlayRow {
    const char* name;
    std::vector<std::string> picture;
    Position pressed;
    bool playing;
    PlayOutcome outcome;
    const char* said;
};

class PlayWordsTest : public ::testing::TestWithParam<PlayRow> {};

TEST_P(PlayWordsTest, SayWhatThePressDid) {
    const PlayRow& row = GetParam();
    GameState state = test::BoardFromPicture(row.picture);
    state.playing = row.playing;
    state.clockStarted = 1;
    state.timeLeft = 20;
    JiggleAnimation jiggle;
    test_support::NullCanvas canvas;
    const PressResult press = PlayPress(state, jiggle, canvas, row.pressed.col * kCellPixels + 5,
                                        row.pressed.row * kCellPixels + 5);
    EXPECT_EQ(press.outcome, row.outcome);
    EXPECT_EQ(speech::PlayWords(press), row.said);
}

// The places are off the diagonal, so that a row read as a column is heard; the erases are of
// 2, 5 and 9, where the count and the bonus are 2 and 2, 5 and 10, 9 and 27.
INSTANTIATE_TEST_SUITE_P(Presses, PlayWordsTest,
                         ::testing::Values(PlayRow{"SlideRight",
                                                   {"2345", "3450", "4523", "5234"},
                                                   {2, 1},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "あかが 2ぎょう 4れつに"},
                                           PlayRow{"SlideUp",
                                                   {"2045", "3352", "4523", "5234"},
                                                   {1, 1},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "きいろが 1ぎょう 2れつに"},
                                           PlayRow{"EraseOfTwo",
                                                   {"2234", "3340", "4455", "5511"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "2こ けした、ボーナス 2びょう"},
                                           PlayRow{"EraseOfFive",
                                                   {"2222", "2330", "4411", "5511"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "5こ けした、ボーナス 10びょう"},
                                           PlayRow{"EraseOfNine",
                                                   {"2222", "2222", "2330", "4411"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "9こ けした、ボーナス 27びょう"},
                                           PlayRow{"EraseThatLeavesOnePiece",
                                                   {"3311", "0111", "3111", "1111"},
                                                   {1, 0},
                                                   true,
                                                   PlayOutcome::kLonePiece,
                                                   "2こ けした、ボーナス 2びょう"},
                                           PlayRow{"EraseThatClearsTheBoard",
                                                   {"1111", "1221", "1101", "1111"},
                                                   {1, 1},
                                                   true,
                                                   PlayOutcome::kCleared,
                                                   "2こ けした、ボーナス 2びょう"},
                                           PlayRow{"PieceAlone",
                                                   {"2311", "3211", "1101", "1111"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kNothing,
                                                   "なにも おきない"},
                                           PlayRow{"Block",
                                                   {"2311", "3211", "1101", "1111"},
                                                   {2, 0},
                                                   true,
                                                   PlayOutcome::kNothing,
                                                   "なにも おきない"},
                                           PlayRow{"NoGame",
                                                   {"2231", "3011", "1111", "1111"},
                                                   {0, 0},
                                                   false,
                                                   PlayOutcome::kNoGame,
                                                   "なにも おきない"}),
                         RowName());

TEST(PlaceWordsTest, RowComesFirst) {
    EXPECT_EQ(speech::PlaceWords({0, 0}), "1ぎょう 1れつ");
    EXPECT_EQ(speech::PlaceWords({9, 2}), "3ぎょう 10れつ");
}

TEST(CellWordTest, EveryValueHasItsWordAndNothingElseHasOne) {
    const std::vector<std::string> words = {"あき",   "ブロック", "あお",    "きいろ",
                                            "みどり", "あか",     "みずいろ"};
    for (std::int16_t value = 0; value < kCellValueCount; ++value) {
        EXPECT_EQ(speech::CellWord(value), words[static_cast<std::size_t>(value)]);
    }
    EXPECT_EQ(speech::CellWord(-1), "");
    EXPECT_EQ(speech::CellWord(kCellValueCount), "");
}

}  // namespace
}  // namespace kelvadro
