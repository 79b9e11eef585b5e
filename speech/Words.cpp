#include "Words.h"

#include <array>
#include <cstddef>

namespace kelvadro::speech {

namespace {

constexpr std::array<const char*, kCellValueCount> kCellWords = {
    "あき", "ブロック", "あお", "きいろ", "みどり", "あか", "みずいろ"};

}  // namespace

std::string CellWord(std::int16_t value) {
    if (value < 0 || value >= kCellValueCount) {
        return {};
    }
    return kCellWords[static_cast<std::size_t>(value)];
}

std::string PlaceWords(Position cell) {
    return std::to_string(cell.row + 1) + "ぎょう " + std::to_string(cell.col + 1) + "れつ";
}

std::string PlayWords(const PressResult& press) {
    if (press.slide) {
        return CellWord(press.slide->piece) + "が " + PlaceWords(press.slide->to) + "に";
    }
    if (press.erase) {
        return std::to_string(press.erase->count) + "こ けした、ボーナス " +
               std::to_string(press.erase->bonus) + "びょう";
    }
    return "なにも おきない";
}

std::string TimeLeftWords(int seconds) { return "のこり " + std::to_string(seconds) + "びょう"; }

}  // namespace kelvadro::speech
