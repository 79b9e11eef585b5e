#pragma once

#include <array>

// Every caption and message of the window and its dialogs, exactly as the game shows them (the
// high-score table and the name prompt are made by storage/, beside the records they show). Line
// breaks are the game's own carriage returns; the modal seam turns them into what the toolkit
// displays.
namespace kelvadro::texts {

inline constexpr char kWindowCaption[] = "Kelvadro";
inline constexpr char kBoxCaption[] = "kelvadro";

inline constexpr char kTimeUp[] = "時間切れです！";
inline constexpr char kGaveUp[] = "あきらめました....";
inline constexpr char kLonePiece[] = "1つしかないｷｬﾗｸﾀがあります\rあきらめてください...........";
inline constexpr char kCleared[] = "おめでとーございます";
inline constexpr char kHiscoresCleared[] = "最高得点をクリアしました！";
inline constexpr char kNoTime[] = "****";
// The time label's text before the first game sets it; the label is hidden until then.
inline constexpr char kTimeBeforeAnyGame[] = "0000";

// Menu bar.
inline constexpr char kGameMenu[] = "ゲーム(&G)";
inline constexpr char kStart[] = "開始(&S)";
inline constexpr char kGiveUp[] = "あきらめる(&E)";
inline constexpr char kSizeMenu[] = "サイズ変更(&C)";
inline constexpr const char* kSizes[3] = {"初級(５×５)", "中級(７×７)", "上級(10×10)"};
// The slow clock's switch (T on the board does the same), in kana, so the speech reads it as
// drawn; while it is chosen the window's caption says so after the game's name.
inline constexpr char kSlowClockItem[] = "ゆっくりモード(&L)";
inline constexpr char kSlowClockCaption[] = "Kelvadro ゆっくりモード";
inline constexpr char kTimeMenu[] = "Time";
inline constexpr char kInitMenu[] = "Init";
inline constexpr const char* kStartTimes[4] = {"５", "10", "20", "30"};
inline constexpr char kBonusMenu[] = "Bonus";
inline constexpr const char* kBonuses[4] = {"１", "２", "３", "５"};
inline constexpr char kHiscoreMenu[] = "最高得点(&T)";
inline constexpr char kHiscoreShow[] = "表示";
inline constexpr char kHiscoreClear[] = "クリア";
inline constexpr char kQuit[] = "Kelvadroの終了(&X)";
inline constexpr char kHelpMenu[] = "ヘルプ(&H)";
inline constexpr char kAbout[] = "Kelvadroについて(&K)";
inline constexpr char kVersion[] = "バージョン情報(&A)";

// The board's popup.
inline constexpr char kPopup[] = "mpop";
inline constexpr char kPopupGiveUp[] = "あきらめる";
inline constexpr char kPopupRetry[] = "やりなおす";
inline constexpr char kPopupStart[] = "開始";
inline constexpr char kPopupContinue[] = "つづける";
inline constexpr char kPopupQuit[] = "Kelvadroの終了";

// The rules box, one paragraph a line.
inline constexpr std::array<const char*, 5> kRules = {
    "・一定時間内にｷｬﾗｸﾀを移動させて、同種類の２つ以上の隣り合ったｷｬﾗｸﾀを消してください",
    "・消したｷｬﾗｸﾀの場所は消せないｷｬﾗｸﾀになります",
    "・ｷｬﾗｸﾀを消すと一定時間のボーナスタイムが与えられます",
    "・全てのｷｬﾗｸﾀを消すことができれば終わりです",
    "・スコアはすべてのｷｬﾗｸﾀを消した時点の残り時間です",
};

// The version dialog; the version number follows kVersionPrefix.
inline constexpr char kVersionCaption[] = "バージョン情報";
inline constexpr char kVersionName[] = "Kelvadro";
inline constexpr char kVersionPrefix[] = "Version ";
inline constexpr char kCopyright[] = "Copyright (C) 2026";
inline constexpr char kOk[] = "OK";

// What a screen reader reads of the window's own controls, in kana and digits (Debian's speech
// engine reads every kanji as "Chinese letter"): the board, and the time label; the title picture
// is read by the game's name as the voice says it, below. What the board says is speech/'s.
inline constexpr char kBoardName[] = "ばんめん";
inline constexpr char kTimeDescription[] = "のこりじかん";
// The slow clock switched on or off; while a game's clock runs in the other timing, the switch is
// for the next game, which is said, and shown after the caption.
inline constexpr char kSaySlowClockOn[] = "ゆっくりモード オン";
inline constexpr char kSaySlowClockOff[] = "ゆっくりモード オフ";
inline constexpr char kSayFromNextGame[] = "、つぎの ゲームから";
inline constexpr char kCaptionFromNextGame[] = " (つぎの ゲームから)";
// The game's name as the Japanese voice says it; the Latin letters it would spell one by one.
// The window, every box's caption and the version dialog are read by it.
inline constexpr char kSpokenName[] = "ケルバドロ";
// The version dialog: its caption, and the version number with the game's name. Orca reads a
// dialog's labels only when they hold three words or more, so the number goes with two.
inline constexpr char kSpokenVersionCaption[] = "バージョン じょうほう";
inline constexpr char kSpokenVersion[] = "ケルバドロ バージョン %1";
inline constexpr char kSpokenCopyright[] = "ちょさくけん 2026 ねん";
// How the boxes are read: the rules line by line, and the words of the ends and of the high
// scores in kana (は as わ, the half-width ｷｬﾗｸﾀ in full width, 1つ as ひとつ). A whole line
// comes before its words, so 時点 is not read by 点.
inline constexpr std::array<std::array<const char*, 2>, 14> kReadings = {{
    {kRules[0],
     "いっていじかんないに キャラクタを いどうさせて、どうしゅるいの ふたつ いじょうの "
     "となりあった キャラクタを けしてください。"},
    {kRules[1], "けした キャラクタの ばしょわ、けせない キャラクタに なります。"},
    {kRules[2], "キャラクタを けすと、いっていじかんの ボーナスタイムが あたえられます。"},
    {kRules[3], "すべての キャラクタを けすことが できれば おわりです。"},
    {kRules[4], "スコアわ、すべての キャラクタを けした じてんの のこりじかんです。"},
    {"1つしかないｷｬﾗｸﾀがあります", "ひとつしか ない キャラクタが あります"},
    {"時間切れです", "じかんぎれです"},
    {"最高得点がでました", "さいこうとくてんが でました"},
    {"最高得点を", "さいこうとくてんを "},
    {"名前をどーぞっ", "なまえを どーぞっ"},
    {"初級", "しょきゅう"},
    {"中級", "ちゅうきゅう"},
    {"上級", "じょうきゅう"},
    {"点", "てん"},
}};

}  // namespace kelvadro::texts
