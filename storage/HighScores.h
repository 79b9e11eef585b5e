#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "SettingsFile.h"

namespace kelvadro {

// One slot a board size, by size index: 0 for 5 x 5, 1 for 7 x 7, 2 for 10 x 10. The stored
// level is such an index too.
inline constexpr std::size_t kSlotCount = 3;

// The slots' texts as stored.
struct HiscoreSlots {
    std::array<std::string, kSlotCount> score;
    std::array<std::string, kSlotCount> name;
};

// Reads Name0, Score0, Name1, Score1, Name2, Score2, in this order.
HiscoreSlots ReadHiscores(const SettingsFile& file);

// Asks for a record holder's name: the prompt text (CR line breaks) and the default name; the
// typed text, or nullopt for a cancel.
using NamePrompt =
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& name)>;

// The check after a cleared game: a time above the stored score of the checked size asks for a
// name and takes the slot; all six keys are written back (Score0, Name0, ... Name2, in this
// order) in one replace. Another copy of the game may have changed the slots while the prompt
// was open: they go back as it left them, and this game's slot too where its record is no
// longer above the one stored now. Returns the slots as stored, which the table shows.
HiscoreSlots RecordScore(const SettingsFile& file, std::int16_t timeLeft,
                         const std::array<bool, kSlotCount>& sizeChecked,
                         const NamePrompt& askName);
// The clear command's writes, as one step against other copies of the game: empty scores and
// the name "なし".
void ClearHiscores(const SettingsFile& file);

// The name prompt of slot k, with its CR line breaks.
std::string RecordPromptText(int slot);
// The table of the three slots, lines joined by CR LF.
std::string HiscoreTableText(const HiscoreSlots& slots);
// The same table as a screen reader should say it: no padding, and a slot without a score says
// so ("きろく なし", in kana: Debian's speech reads kanji as "Chinese letter") instead of an
// empty field and its unit.
std::string HiscoreSpokenText(const HiscoreSlots& slots);

}  // namespace kelvadro
