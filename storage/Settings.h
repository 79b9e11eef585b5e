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

// A rectangle of the screens, in twips.
struct ScreenArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Where the window goes at start-up, from the stored texts of Location/Left and Location/Top, the
// size of the screen a window without a stored place is centred on, the area all the screens
// cover together and the window's size, all in twips. A stored place is used as it is wherever
// the whole window fits in that area; one that would leave a part of the window outside (a place
// kept from a larger screen or another scale) moves in just far enough, and a window larger than
// the area goes to its left or top edge, so its title bar and menu bar are on the screen.
WindowPlace PlaceFromTexts(std::string_view leftText, std::string_view topText, double screenWidth,
                           double screenHeight, const ScreenArea& desktop, double windowWidth,
                           double windowHeight);
// Reads Top, then Left, and computes the place as above.
WindowPlace ReadWindowPlace(const SettingsFile& file, double screenWidth, double screenHeight,
                            const ScreenArea& desktop, double windowWidth, double windowHeight);
// Writes Left, then Top, as single-precision twips.
void WriteWindowPlace(const SettingsFile& file, float leftTwips, float topTwips);

}  // namespace kelvadro
