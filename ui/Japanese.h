#pragma once

class QTranslator;

namespace kelvadro {

// The game's fonts come from Japanese Windows; map them to the closest mincho faces here.
void SubstituteJapaneseFonts();
// The toolkit's own buttons in Japanese too (キャンセル and the like), whatever the locale.
bool LoadJapaneseToolkitTexts(QTranslator& translator);

// How a screen reader says the menus (ui/Menus.cpp gives each item its word here). Debian's speech
// engine reads every kanji as "Chinese letter", full-width digits and "×" not at all, and the
// game's name letter by letter: each caption is said in kana and digits, its mnemonic letter last,
// as the key that chooses it.
namespace spoken {
inline constexpr char kGameMenu[] = "ゲーム G";
inline constexpr char kStart[] = "かいし S";
inline constexpr char kGiveUp[] = "あきらめる E";
inline constexpr char kSizeMenu[] = "サイズへんこう C";
inline constexpr const char* kSizes[3] = {"しょきゅう 5かける5", "ちゅうきゅう 7かける7",
                                          "じょうきゅう 10かける10"};
inline constexpr char kTimeMenu[] = "タイム";
inline constexpr char kInitMenu[] = "イニット";
inline constexpr const char* kStartTimes[4] = {"5びょう", "10びょう", "20びょう", "30びょう"};
inline constexpr char kBonusMenu[] = "ボーナス";
inline constexpr const char* kBonuses[4] = {"1", "2", "3", "5"};
inline constexpr char kHiscoreMenu[] = "さいこうとくてん T";
inline constexpr char kHiscoreShow[] = "ひょうじ";
inline constexpr char kHiscoreClear[] = "クリア";
inline constexpr char kQuit[] = "ケルバドロの しゅうりょう X";
inline constexpr char kHelpMenu[] = "ヘルプ H";
inline constexpr char kAbout[] = "ケルバドロに ついて K";
inline constexpr char kVersion[] = "バージョン じょうほう A";
inline constexpr char kPopupGiveUp[] = "あきらめる";
inline constexpr char kPopupRetry[] = "やりなおす";
inline constexpr char kPopupStart[] = "かいし";
inline constexpr char kPopupContinue[] = "つづける";
inline constexpr char kPopupQuit[] = "ケルバドロの しゅうりょう";
}  // namespace spoken

}  // namespace kelvadro
