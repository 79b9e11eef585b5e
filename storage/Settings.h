#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "SettingsFile.h"

namespace kelvadro {

// Game/Level as a size index 0, 1 or 2; nullopt marks no size item.
std::optional<int> LevelFromText(std::string_view levelText);
std::optional<int> ReadLevel(const SettingsFile& file);
void WriteLevel(const SettingsFile& file, int index);

// SlowClock/On: whether the player chose the slow clock. Only the text 1 (as a number) chooses
// it, so a missing, empty or damaged key gives the standard clock. The key is written only by a
// switch, so a player who never switches never gets the section.
bool SlowClockFromText(std::string_view onText);
bool ReadSlowClock(const SettingsFile& file);
void WriteSlowClock(const SettingsFile& file, bool on);

struct WindowPlace {
    std::int32_t left = 0;  // twips
    std::int32_t top = 0;
};

// Where the window goes at start-up, from the stored texts of Location/Left and Location/Top and
// the screen and window sizes in twips.
WindowPlace PlaceFromTexts(std::string_view leftText, std::string_view topText, double screenWidth,
                           double screenHeight, double windowWidth, double windowHeight);
// Reads Top, then Left, and computes the place as above.
WindowPlace ReadWindowPlace(const SettingsFile& file, double screenWidth, double screenHeight,
                            double windowWidth, double windowHeight);
// Writes Left, then Top, as single-precision twips.
void WriteWindowPlace(const SettingsFile& file, float leftTwips, float topTwips);

}  // namespace kelvadro
