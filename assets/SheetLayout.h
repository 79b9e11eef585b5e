#pragma once

namespace kelvadro {

// The sprite sheet: 7 columns by 3 rows of sprites, 32 × 32 pixels each at 1x. Sprite s sits
// in column s mod 7 and row s / 7; a sheet for a denser screen has that many pixels to each.
inline constexpr int kSpritePixels = 32;
inline constexpr int kSheetColumns = 7;
inline constexpr int kSheetRows = 3;

}  // namespace kelvadro
