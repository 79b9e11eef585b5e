#pragma once

// Every caption and message the player reads, exactly as the game shows them. Line breaks are
// the game's own carriage returns; the modal seam turns them into what the toolkit displays.
namespace kelvadro::texts {

inline constexpr char kWindowCaption[] = "Kelvadro";
inline constexpr char kBoxCaption[] = "kelvadro";

inline constexpr char kTimeUp[] = "時間切れです！";
inline constexpr char kGaveUp[] = "あきらめました....";
inline constexpr char kLonePiece[] = "1つしかないｷｬﾗｸﾀがあります\rあきらめてください...........";
inline constexpr char kCleared[] = "おめでとーございます";
inline constexpr char kHiscoresCleared[] = "最高得点をクリアしました！";
inline constexpr char kNoTime[] = "****";

// Menu bar.
inline constexpr char kGameMenu[] = "ゲーム(&G)";
inline constexpr char kStart[] = "開始(&S)";
inline constexpr char kGiveUp[] = "あきらめる(&E)";
inline constexpr char kSizeMenu[] = "サイズ変更(&C)";
inline constexpr const char* kSizes[3] = {"初級(５×５)", "中級(７×７)", "上級(10×10)"};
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

}  // namespace kelvadro::texts
