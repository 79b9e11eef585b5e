#include "HighScores.h"

#include <string_view>

#include "modSubroutine.h"

namespace kelvadro {
namespace {

constexpr std::string_view kSection = "Hiscore";
constexpr std::array<std::string_view, 3> kTableLabels{"初級 :", "中級 :", "上級 :"};
constexpr std::array<std::string_view, 3> kPromptLabels{"< 初級 >", "< 中級 >", "< 上級 >"};
constexpr std::size_t kScorePlaces = 4;
constexpr std::size_t kNamePlaces = 23;

std::string ScoreKey(std::size_t slot) { return "Score" + std::to_string(slot); }
std::string NameKey(std::size_t slot) { return "Name" + std::to_string(slot); }

// Field places hold characters, so a Japanese name takes as many places as a Latin one.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

// A text longer than its field is shown whole rather than cut.
std::string Padding(std::string_view text, std::size_t places) {
    const std::size_t count = CharacterCount(text);
    return std::string(count < places ? places - count : 0, ' ');
}

}  // namespace

HiscoreSlots ReadHiscores(const SettingsFile& file) {
    HiscoreSlots slots;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        slots.name[slot] = GetIni(file, kSection, NameKey(slot));
        slots.score[slot] = GetIni(file, kSection, ScoreKey(slot));
    }
    return slots;
}

void WriteHiscores(const SettingsFile& file, const HiscoreSlots& slots) {
    for (std::size_t slot = 0; slot < 3; ++slot) {
        PutIni(file, kSection, ScoreKey(slot), slots.score[slot]);
        PutIni(file, kSection, NameKey(slot), slots.name[slot]);
    }
}

HiscoreSlots HiscoreCheck(const SettingsFile& file, std::int16_t timeLeft,
                          const std::array<bool, 3>& sizeChecked, const NamePrompt& askName) {
    HiscoreSlots slots = ReadHiscores(file);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        if (sizeChecked[slot] && ParseNumber(slots.score[slot]) < timeLeft) {
            const std::optional<std::string> typed =
                askName(RecordPromptText(static_cast<int>(slot)), slots.name[slot]);
            slots.name[slot] = typed.value_or(std::string());
            slots.score[slot] = std::to_string(timeLeft);
        }
    }
    WriteHiscores(file, slots);
    return slots;
}

void ClearHiscores(const SettingsFile& file) {
    for (std::size_t slot = 0; slot < 3; ++slot) {
        PutIni(file, kSection, ScoreKey(slot), "");
        PutIni(file, kSection, NameKey(slot), "なし");
    }
}

std::string RecordPromptText(int slot) {
    return std::string(kPromptLabels.at(static_cast<std::size_t>(slot))) +
           "\r最高得点がでました!\r\r名前をどーぞっ";
}

std::string HiscoreTableText(const HiscoreSlots& slots) {
    std::string table;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const std::string& score = slots.score[slot];
        const std::string& name = slots.name[slot];
        table += std::string(slot == 0 ? "" : "\r\n") + std::string(kTableLabels[slot]) +
                 Padding(score, kScorePlaces) + score + "点   " + name + Padding(name, kNamePlaces);
    }
    return table;
}

}  // namespace kelvadro
