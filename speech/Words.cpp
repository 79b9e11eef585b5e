/*
 * Builds the phrases spoken for the board, the plays and the time, as UTF-8 strings and without
 * changing any state. Small phrases for a place, a size or a cell's kind are joined into longer
 * ones, so a wording changed in one carries through to the others. Rows and columns count from 0
 * in the code and from 1 in speech.
 */
#include "Words.h"

#include <array>
#include <cstddef>

#include "Targets.h"

namespace kelvadro::speech {

namespace {

// Indexed by cell value, so the order must follow CellValue.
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

std::string RowWords(int row) { return std::to_string(row + 1) + "ぎょう"; }

std::string EdgeWords(Position cell) { return "はし " + PlaceWords(cell); }

std::string SizeWords(int size) { return std::to_string(size) + "かける" + std::to_string(size); }

std::string DealWords(int size, Position cursor) {
    return SizeWords(size) + " " + PlaceWords(cursor);
}

std::string GroupWords(std::size_t pieces, Position cell) {
    return std::to_string(pieces) + "こ " + PlaceWords(cell);
}

namespace {

// The way the piece went, seen from the cell it left.
std::string SlideWords(const Slide& slide) {
    if (slide.to.row < slide.from.row) {
        return "うえに";
    }
    if (slide.to.row > slide.from.row) {
        return "したに";
    }
    // A slide moves one cell along one axis, so with equal rows only left or right remains.
    return slide.to.col < slide.from.col ? "ひだりに" : "みぎに";
}

}  // namespace

std::string PlayWords(const PressResult& press) {
    if (press.slide) {
        return SlideWords(*press.slide);
    }
    // Covers kErased, kLonePiece and kCleared alike; the number is the rules' own count.
    if (press.erase) {
        return std::to_string(press.erase->count) + "こ";
    }
    if (press.outcome == PlayOutcome::kNoGame) {
        return "ゲーム おわり、 オルト ジー エスで つぎ";
    }
    return "だめ";
}

std::string OverviewWords(const GameState& state) {
    std::string words;
    // Kinds with no piece left are passed over, so kCyan stays unheard while its count is 0. Two
    // blue pieces give "あお 2こ ちゅうい、 ".
    for (std::int16_t kind = kBlue; kind <= kCyan; ++kind) {
        const int left = state.kindCount[static_cast<std::size_t>(kind)];
        if (left > 0) {
            words += CellWord(kind) + " " + std::to_string(left) + "こ" +
                     (left == 2 ? " ちゅうい" : "") + "、 ";
        }
    }
    words += ErasableGroups(state).empty() ? "けせる ところ なし" : "けせる ところ あり";
    // The width alone stands for the size, which is spoken as a square.
    return words + "、 " + SizeWords(state.boardWidth);
}

std::string TimeLeftWords(int seconds) { return "のこり " + std::to_string(seconds) + "びょう"; }

std::string TimeAfterEndWords(int seconds) { return "ゲーム おわり、 " + TimeLeftWords(seconds); }

std::string AfterPlayWords(const std::string& play, const std::string& said) {
    return play + "、 " + said;
}

std::string ScoreWords(int score) { return "スコア " + std::to_string(score); }

}  // namespace kelvadro::speech
