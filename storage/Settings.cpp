#include "Settings.h"

#include <algorithm>

#include "modSubroutine.h"

namespace kelvadro {

std::optional<int> LevelFromText(std::string_view levelText) {
    const double level = ParseNumber(levelText);
    for (int index = 0; index < 3; ++index) {
        if (level == index) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<int> ReadLevel() { return LevelFromText(GetIni("Game", "Level")); }

void WriteLevel(int index) { PutIni("Game", "Level", static_cast<long long>(index)); }

WindowPlace PlaceFromTexts(std::string_view leftText, std::string_view topText, double screenWidth,
                           double screenHeight, double windowWidth, double windowHeight) {
    if (leftText.empty() && topText.empty()) {
        // Halved after the rounding, truncating: a window wider than the screen goes negative.
        return {RoundToInt32(screenWidth - windowWidth) / 2,
                RoundToInt32(screenHeight - windowHeight) / 2};
    }
    const auto stored = [](std::string_view text) {
        return std::max(RoundToInt32(ParseNumber(text)), 0);
    };
    return {stored(leftText), stored(topText)};
}

WindowPlace ReadWindowPlace(double screenWidth, double screenHeight, double windowWidth,
                            double windowHeight) {
    const std::string top = GetIni("Location", "Top");
    const std::string left = GetIni("Location", "Left");
    return PlaceFromTexts(left, top, screenWidth, screenHeight, windowWidth, windowHeight);
}

void WriteWindowPlace(float leftTwips, float topTwips) {
    PutIni("Location", "Left", SingleToText(leftTwips));
    PutIni("Location", "Top", SingleToText(topTwips));
}

}  // namespace kelvadro
