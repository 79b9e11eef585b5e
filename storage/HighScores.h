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

// Whose records: the standard clock's (section Hiscore, the game's own) or the slow clock's
// (section SlowClock, a section of its own, so the standard keys never change for it).
enum class ScoreTable { kStandard, kSlowClock };
// The slow clock's section also keeps whether the player chose it (Settings.h).
inline constexpr char kSlowClockSection[] = "SlowClock";

// The slots' texts as stored.
struct HiscoreSlots {
    std::array<std::string, kSlotCount> score;
    std::array<std::string, kSlotCount> name;
};

// Reads Name0, Score0, Name1, Score1, Name2, Score2, in this order.
HiscoreSlots ReadHiscores(const SettingsFile& file, ScoreTable table = ScoreTable::kStandard);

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
                         const std::array<bool, kSlotCount>& sizeChecked, const NamePrompt& askName,
                         ScoreTable table = ScoreTable::kStandard);
// The clear command's writes, as one step against other copies of the game: empty scores and
// the name "なし".
void ClearHiscores(const SettingsFile& file, ScoreTable table = ScoreTable::kStandard);

// The name prompt of slot k, with its CR line breaks.
std::string RecordPromptText(int slot);
// The table of the three slots, lines joined by CR LF. The slow clock's table has a first line
// of its own that names it (kSlowClockCaption); the standard table has none.
std::string HiscoreTableText(const HiscoreSlots& slots, ScoreTable table = ScoreTable::kStandard);
// The same table as a screen reader should say it: no padding, and a slot without a score says
// so ("きろく なし", in kana: Debian's speech reads kanji as "Chinese letter") instead of an
// empty field and its unit.
std::string HiscoreSpokenText(const HiscoreSlots& slots, ScoreTable table = ScoreTable::kStandard);

// The slow timing's name, as its table's caption, its menu item and its speech have it: kana,
// which the speech says as it is written.
inline constexpr char kSlowClockCaption[] = "ゆっくりモード";

}  // namespace kelvadro
