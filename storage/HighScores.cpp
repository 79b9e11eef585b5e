#include "HighScores.h"

#include <string_view>

#include "Numbers.h"
#include "SettingsChange.h"

namespace kelvadro {
namespace {

constexpr std::string_view kStandardSection = "Hiscore";
constexpr std::array<std::string_view, kSlotCount> kTableLabels{"初級 :", "中級 :", "上級 :"};
constexpr std::array<std::string_view, kSlotCount> kPromptLabels{"< 初級 >", "< 中級 >",
                                                                 "< 上級 >"};
constexpr std::size_t kScorePlaces = 4;
constexpr std::size_t kNamePlaces = 23;

std::string_view SectionOf(ScoreTable table) {
    return table == ScoreTable::kSlowClock ? kSlowClockSection : kStandardSection;
}

std::string CaptionLine(ScoreTable table) {
    return table == ScoreTable::kSlowClock ? std::string(kSlowClockCaption) + "\r\n" : "";
}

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

// Reads Name, then Score, slot by slot.
template <typename Source>
HiscoreSlots ReadSlots(const Source& source, ScoreTable table) {
    const std::string_view section = SectionOf(table);
    HiscoreSlots slots;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        slots.name[slot] = source.Read(section, NameKey(slot));
        slots.score[slot] = source.Read(section, ScoreKey(slot));
    }
    return slots;
}

}  // namespace

HiscoreSlots ReadHiscores(const SettingsFile& file, ScoreTable table) {
    return ReadSlots(file, table);
}

HiscoreSlots RecordScore(const SettingsFile& file, std::int16_t timeLeft,
                         const std::array<bool, kSlotCount>& sizeChecked, const NamePrompt& askName,
                         ScoreTable table) {
    const std::string_view section = SectionOf(table);
    HiscoreSlots slots = ReadHiscores(file, table);
    std::array<bool, kSlotCount> decided{};
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (sizeChecked[slot] && ParseNumber(slots.score[slot]) < timeLeft) {
            const std::optional<std::string> typed =
                askName(RecordPromptText(static_cast<int>(slot)), slots.name[slot]);
            slots.name[slot] = typed.value_or(std::string());
            slots.score[slot] = std::to_string(timeLeft);
            decided[slot] = true;
        }
    }
    // Another copy of the game may have stored a record while the prompt was open. Under the
    // lock, a slot goes back as the file holds it then unless this game's time still beats what
    // is stored there.
    const auto edit = [slots, decided, timeLeft, section, table](SettingsEdit& edited) {
        HiscoreSlots stored = ReadSlots(edited, table);
        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            if (decided[slot] && ParseNumber(stored.score[slot]) < timeLeft) {
                stored.score[slot] = slots.score[slot];
                stored.name[slot] = slots.name[slot];
            }
            edited.Put(section, ScoreKey(slot), stored.score[slot]);
            edited.Put(section, NameKey(slot), stored.name[slot]);
        }
    };
    // The table shows the slots as the change makes them on the file as it is now (as a read
    // gives the names back); where the file cannot be read, what this game decided.
    SettingsEdit shown(file.Load());
    edit(shown);
    SettingsChange(file).Apply(edit);
    return ReadSlots(shown, table);
}

void ClearHiscores(const SettingsFile& file, ScoreTable table) {
    SettingsChange(file).Apply([section = SectionOf(table)](SettingsEdit& edit) {
        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            edit.Put(section, ScoreKey(slot), "");
            edit.Put(section, NameKey(slot), "なし");
        }
    });
}

std::string RecordPromptText(int slot) {
    return std::string(kPromptLabels.at(static_cast<std::size_t>(slot))) +
           "\r最高得点がでました!\r\r名前をどーぞっ";
}

std::string HiscoreTableText(const HiscoreSlots& slots, ScoreTable which) {
    std::string table = CaptionLine(which);
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string& score = slots.score[slot];
        const std::string& name = slots.name[slot];
        table += std::string(slot == 0 ? "" : "\r\n") + std::string(kTableLabels[slot]) +
                 Padding(score, kScorePlaces) + score + "点   " + name + Padding(name, kNamePlaces);
    }
    return table;
}

std::string HiscoreSpokenText(const HiscoreSlots& slots, ScoreTable table) {
    const auto withSpace = [](const std::string& name) { return name.empty() ? name : " " + name; };
    const auto trimmed = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos
                   ? std::string()
                   : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    std::string spoken = CaptionLine(table);
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string score = trimmed(slots.score[slot]);
        spoken +=
            std::string(slot == 0 ? "" : "\r\n") + std::string(kTableLabels[slot]) + " " +
            (score.empty() ? "きろく なし" : score + "点" + withSpace(trimmed(slots.name[slot])));
    }
    return spoken;
}

}  // namespace kelvadro
