/*
 * Tests the Japanese phrases spoken to the player: what a press did, the board at a glance,
 * places, times and the names of cell values. The press phrases are checked on results from the
 * real PlayPress, so a change in the rules or in PressResult shows up here too, while the other
 * phrases are built straight from a board or from plain numbers. Expected texts are compared
 * whole, so spaces and the mark "、" between parts count as much as the words.
 */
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
    // Names the case in the test's output, so it has to be unique within its table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> picture;
    // Column first and then row, counted from 0, the reverse of the order in which places are
    // spoken.
    Position pressed;
    // False stands for a board whose game is over. The press is then answered with the phrase for
    // that, even where it would hit a group.
    bool playing;
    PlayOutcome outcome;
    // A slide is told by its direction alone and an erase by its count with "こ"; a press that does
    // nothing gives "だめ". Erases that clear the board or leave a lone piece sound like other
    // erases, so the words do not carry the end of the game.
    const char* said;
};

class PlayWordsTest : public ::testing::TestWithParam<PlayRow> {};

TEST_P(PlayWordsTest, SayWhatThePressDid) {
    const PlayRow& row = GetParam();
    GameState state = test::BoardFromPicture(row.picture);
    state.playing = row.playing;
    // With the clock already started, the press is not the first of its game.
    state.clockStarted = 1;
    state.timeLeft = 20;
    JiggleAnimation jiggle;
    // The draws are not looked at in these tests, so nothing needs to record them.
    test_support::NullCanvas canvas;
    // The column gives x and the row gives y. Any point within the cell would do; 5 pixels in from
    // its corner keeps clear of the edges.
    const PressResult press = PlayPress(state, jiggle, canvas, row.pressed.col * kCellPixels + 5,
                                        row.pressed.row * kCellPixels + 5);
    // Checked apart from the words because several outcomes share a phrase: erasing two pieces
    // says "2こ" whether the result is kErased, kLonePiece or kCleared. It also shows that the
    // picture really leads to the case the row is named for.
    EXPECT_EQ(press.outcome, row.outcome);
    EXPECT_EQ(speech::PlayWords(press), row.said);
}

// The slides go each way, and the erases take 2, 5 and 9 pieces, whose bonuses are 2, 10 and 27:
// a row taken for a column, or the bonus said for the count, is heard wrong.
INSTANTIATE_TEST_SUITE_P(Presses, PlayWordsTest,
                         ::testing::Values(PlayRow{"SlideRight",
                                                   {"2345", "3450", "4523", "5234"},
                                                   {2, 1},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "みぎに"},
                                           PlayRow{"SlideUp",
                                                   {"2045", "3352", "4523", "5234"},
                                                   {1, 1},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "うえに"},
                                           PlayRow{"SlideLeft",
                                                   {"2345", "3045", "4523", "5234"},
                                                   {2, 1},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "ひだりに"},
                                           PlayRow{"SlideDown",
                                                   {"2345", "3405", "4523", "5234"},
                                                   {2, 0},
                                                   true,
                                                   PlayOutcome::kSlid,
                                                   "したに"},
                                           PlayRow{"EraseOfTwo",
                                                   {"2234", "3340", "4455", "5511"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "2こ"},
                                           PlayRow{"EraseOfFive",
                                                   {"2222", "2330", "4411", "5511"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "5こ"},
                                           PlayRow{"EraseOfNine",
                                                   {"2222", "2222", "2330", "4411"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kErased,
                                                   "9こ"},
                                           PlayRow{"EraseThatLeavesOnePiece",
                                                   {"3311", "0111", "3111", "1111"},
                                                   {1, 0},
                                                   true,
                                                   PlayOutcome::kLonePiece,
                                                   "2こ"},
                                           PlayRow{"EraseThatClearsTheBoard",
                                                   {"1111", "1221", "1101", "1111"},
                                                   {1, 1},
                                                   true,
                                                   PlayOutcome::kCleared,
                                                   "2こ"},
                                           PlayRow{"PieceAlone",
                                                   {"2311", "3211", "1101", "1111"},
                                                   {0, 0},
                                                   true,
                                                   PlayOutcome::kNothing,
                                                   "だめ"},
                                           PlayRow{"Block",
                                                   {"2311", "3211", "1101", "1111"},
                                                   {2, 0},
                                                   true,
                                                   PlayOutcome::kNothing,
                                                   "だめ"},
                                           PlayRow{"NoGame",
                                                   {"2231", "3011", "1111", "1111"},
                                                   {0, 0},
                                                   false,
                                                   PlayOutcome::kNoGame,
                                                   "ゲーム おわり、 オルト ジー エスで つぎ"}),
                         RowName());

// The board at a glance, from a picture of it.
struct OverviewRow {
    const char* name;
    // Rows of digits as in the other pictures. The number of each kind is taken from here, so
    // changing one digit can change several parts of the expected phrase.
    std::vector<std::string> picture;
    // The kinds come in the order of their values, blue, yellow, green, red, and a kind with no
    // piece left is not mentioned. "ちゅうい" follows a kind that is down to two, not one that still
    // has three. Then comes whether a group can be erased ("あり" or "なし"), and the board's size
    // last.
    const char* said;
};

class OverviewWordsTest : public ::testing::TestWithParam<OverviewRow> {};

TEST_P(OverviewWordsTest, TellTheKindsLeftTheDangerAndWhetherAGroupCanGo) {
    // BoardFromPicture counts the kinds while it lays out the cells, so the board arrives with
    // counts that agree with its picture.
    EXPECT_EQ(speech::OverviewWords(test::BoardFromPicture(GetParam().picture)), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, OverviewWordsTest,
    ::testing::Values(
        OverviewRow{"KindsInOrderAndOneDownToTwo",
                    {"55511", "22311", "20311", "11111", "11444"},
                    "あお 3こ、 きいろ 2こ ちゅうい、 みどり 3こ、 あか 3こ、 けせる ところ あり、 "
                    "5かける5"},
        // Pieces that touch at a corner are no group.
        OverviewRow{"NoGroupAndAGoneKindLeftOut",
                    {"2311111", "3211111", "1101111", "1111111", "1111111", "1111111", "1111111"},
                    "あお 2こ ちゅうい、 きいろ 2こ ちゅうい、 けせる ところ なし、 7かける7"}),
    RowName());

// Every place is said row first; the places are off the diagonal.
TEST(PlaceWordsTest, RowComesFirstWhereverThePlaceIsSaid) {
    // Places are stored from 0 and spoken from 1, so the top left cell is row 1, column 1.
    EXPECT_EQ(speech::PlaceWords({0, 0}), "1ぎょう 1れつ");
    // Column 9 and row 2 become "3ぎょう 10れつ"; with two different numbers, a swapped pair cannot
    // pass.
    EXPECT_EQ(speech::PlaceWords({9, 2}), "3ぎょう 10れつ");
    EXPECT_EQ(speech::RowWords(2), "3ぎょう");
    EXPECT_EQ(speech::EdgeWords({4, 0}), "はし 1ぎょう 5れつ");
    // The board's side comes first and then the place: column 3, row 6 is spoken as row 7, column
    // 4.
    EXPECT_EQ(speech::DealWords(10, {3, 6}), "10かける10 7ぎょう 4れつ");
    // The 3 is the number of pieces and is spoken as it is; only the place after it is raised by
    // one.
    EXPECT_EQ(speech::GroupWords(3, {1, 3}), "3こ 4ぎょう 2れつ");
}

TEST(TimeWordsTest, InAGameAndAfterItAndWithTheWin) {
    EXPECT_EQ(speech::TimeLeftWords(25), "のこり 25びょう");
    // Zero seconds are spoken like any other number, not left out.
    EXPECT_EQ(speech::TimeAfterEndWords(0), "ゲーム おわり、 のこり 0びょう");
    EXPECT_EQ(speech::ScoreWords(34), "スコア 34");
    // What the press did comes before the time left, joined by "、 ", the same mark and space that
    // part the phrases elsewhere.
    EXPECT_EQ(speech::AfterPlayWords("2こ", speech::TimeLeftWords(6)), "2こ、 のこり 6びょう");
}

TEST(CellWordTest, EveryValueHasItsWordAndNothingElseHasOne) {
    // Listed by cell value, from 0 for the empty cell and 1 for the block to 6, so the position in
    // the list is the value itself.
    const std::vector<std::string> words = {"あき",   "ブロック", "あお",    "きいろ",
                                            "みどり", "あか",     "みずいろ"};
    // The list is indexed without a bounds check, so a new cell value needs its word added above
    // before kCellValueCount grows.
    for (std::int16_t value = 0; value < kCellValueCount; ++value) {
        EXPECT_EQ(speech::CellWord(value), words[static_cast<std::size_t>(value)]);
    }
    // The nearest values outside the range on either side give an empty text, not a neighbour's
    // word.
    EXPECT_EQ(speech::CellWord(-1), "");
    EXPECT_EQ(speech::CellWord(kCellValueCount), "");
}

}  // namespace
}  // namespace kelvadro
