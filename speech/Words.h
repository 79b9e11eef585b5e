#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Click.h"
#include "GameState.h"

// What the player hears of the board, in UTF-8. Debian's speech engine reads every kanji as
// "Chinese letter", even with its Japanese voice, and は and へ as "ha" and "he": the words are
// kana and digits.
namespace kelvadro::speech {

// A cell by its value: empty, block, the five kinds; nothing for a value off the table.
std::string CellWord(std::int16_t value);
// A cell's place, row first: "3ぎょう 2れつ" is row 3, column 2.
std::string PlaceWords(Position cell);
// A row alone, said as an arrow takes the cursor into it.
std::string RowWords(int row);
// An arrow that stays at the board's edge, and where the cursor is.
std::string EdgeWords(Position cell);
// The board's size, "5かける5".
std::string SizeWords(int size);
// A new deal: its size, then where the cursor starts.
std::string DealWords(int size, Position cursor);
// A group the cursor went to: how many pieces a press there erases, and where it is.
std::string GroupWords(std::size_t pieces, Position cell);
// What a play did, as short as it can be heard: the way a slid piece went, the number of pieces
// an erase took, that nothing happened, or that no game runs and how to start one.
std::string PlayWords(const PressResult& press);
// What a glance at the board tells: the pieces left of each kind (a kind down to two is one
// wrong erase from a loss), whether some group can be erased, the size.
std::string OverviewWords(const GameState& state);
// The seconds left, in a game and after its end.
std::string TimeLeftWords(int seconds);
std::string TimeAfterEndWords(int seconds);
// Words said while a play's words may still be heard, which they would cut: the play's first.
std::string AfterPlayWords(const std::string& play, const std::string& said);
// The score, said with the congratulation.
std::string ScoreWords(int score);

// A jump that found no cell to go to.
inline constexpr char kNoneThere[] = "なし";
inline constexpr char kNoGroup[] = "けせる ところ なし";
// The board's popup menu opening.
inline constexpr char kMenu[] = "メニュー";

}  // namespace kelvadro::speech
