#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "HighScores.h"
#include "Numbers.h"
#include "SettingsChange.h"

namespace kelvadro {

std::optional<int> LevelFromText(std::string_view levelText) {
    const double level = ParseNumber(levelText);
    for (int index = 0; index < static_cast<int>(kSlotCount); ++index) {
        // Compared as doubles without rounding, so "1.5" matches no index; empty text parses to 0
        // and selects index 0.
        if (level == index) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<int> ReadLevel(const SettingsFile& file) {
    return LevelFromText(file.Read("Game", "Level"));
}

void WriteLevel(const SettingsFile& file, int index) {
    SettingsChange(file).Put("Game", "Level", std::to_string(index));
}

bool SlowClockFromText(std::string_view onText) { return ParseNumber(onText) == 1; }

bool ReadSlowClock(const SettingsFile& file) {
    return SlowClockFromText(file.Read(kSlowClockSection, "On"));
}

void WriteSlowClock(const SettingsFile& file, bool on) {
    SettingsChange(file).Put(kSlowClockSection, "On", on ? "1" : "0");
}

namespace {

// The window's edge on one axis moved in, if it must, so that the window lies between `from` and
// `from + extent`; at `from` when it is larger than that.
std::int32_t KeptInside(std::int32_t edge, double length, double from, double extent) {
    if (edge >= from && edge + length <= from + extent) {
        return edge;
    }
    const double farthest = std::floor(from + extent - length);
    return RoundToInt32(std::max(std::min(static_cast<double>(edge), farthest), std::ceil(from)));
}

}  // namespace

WindowPlace PlaceFromTexts(std::string_view leftText, std::string_view topText, double screenWidth,
                           double screenHeight, const ScreenArea& desktop, double windowWidth,
                           double windowHeight) {
    if (leftText.empty() && topText.empty()) {
        // Halved after the rounding, truncating: a window wider than the screen goes negative.
        return {RoundToInt32(screenWidth - windowWidth) / 2,
                RoundToInt32(screenHeight - windowHeight) / 2};
    }
    const auto stored = [](std::string_view text) {
        return std::max(RoundToInt32(ParseNumber(text)), 0);
    };
    return {KeptInside(stored(leftText), windowWidth, desktop.left, desktop.width),
            KeptInside(stored(topText), windowHeight, desktop.top, desktop.height)};
}

WindowPlace ReadWindowPlace(const SettingsFile& file, double screenWidth, double screenHeight,
                            const ScreenArea& desktop, double windowWidth, double windowHeight) {
    const std::string top = file.Read("Location", "Top");
    const std::string left = file.Read("Location", "Left");
    return PlaceFromTexts(left, top, screenWidth, screenHeight, desktop, windowWidth, windowHeight);
}

void WriteWindowPlace(const SettingsFile& file, float leftTwips, float topTwips) {
    // One replace for both keys: a kill between them would leave half a place.
    SettingsChange(file).Apply(
        [left = SingleToText(leftTwips), top = SingleToText(topTwips)](SettingsEdit& edit) {
            edit.Put("Location", "Left", left);
            edit.Put("Location", "Top", top);
        });
}

}  // namespace kelvadro
