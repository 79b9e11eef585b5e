#pragma once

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
// What a play did.
std::string PlayWords(const PressResult& press);
// The seconds left.
std::string TimeLeftWords(int seconds);

inline constexpr char kGameOver[] = "ゲーム しゅうりょう";
// An arrow that stays at the board's edge.
inline constexpr char kEdge[] = "はし";
// The board's popup menu opening.
inline constexpr char kMenu[] = "メニュー";

}  // namespace kelvadro::speech
