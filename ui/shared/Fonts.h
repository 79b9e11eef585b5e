#pragma once

// The font faces the game asks for. The mincho names are those of Japanese Windows; the program
// maps them to the closest faces installed (see Japanese.h).
namespace kelvadro::fonts {

inline constexpr char kMincho[] = "ＭＳ 明朝";
inline constexpr char kProportionalMincho[] = "ＭＳ Ｐ明朝";
inline constexpr char kVersionNumber[] = "Times New Roman";
// The high-score table's fixed-pitch face.
inline constexpr char kTable[] = "IPAGothic";

}  // namespace kelvadro::fonts
