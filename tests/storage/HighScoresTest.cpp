/*
 * Checks the high score table from the stored keys to the text a player sees or hears. RecordScore
 * is run against a real settings file with a callback in place of the name prompt, and its
 * questions, returned slots and the file's bytes are each compared. The file holds code page 932
 * while the program's own strings are UTF-8, so the same name appears here in two encodings. The
 * remaining tests cover clearing, the separate slow clock section, and the column and spoken forms
 * of the table, which are built from slots alone without a file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HighScores.h"
#include "IniFolder.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::IniFolder;
using test_support::PrintTo;
using test_support::RowName;

// The six keys as the check writes them back, from the slots' texts in code page 932.
std::string HiscoreSection(const std::array<std::string, 6>& scoreNamePairs) {
    // The texts come in pairs, score then name, so slot 2 uses entries 4 and 5. An empty text
    // still gives its key, as in Score1= with nothing behind it.
    std::string section = "[Hiscore]\r\n";
    for (std::size_t slot = 0; slot < 3; ++slot) {
        section += "Score" + std::to_string(slot) + "=" + scoreNamePairs[2 * slot] + "\r\n";
        section += "Name" + std::to_string(slot) + "=" + scoreNamePairs[2 * slot + 1] + "\r\n";
    }
    return section;
}

// The count constructor of std::string repeats a single char only, and the characters repeated
// here take two or three bytes.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// One call of the name prompt: the text shown and the name offered as the default.
struct Asked {
    std::string prompt;
    std::string name;
    // Lets whole vectors of questions be compared, in their order as well as their content.
    bool operator==(const Asked&) const = default;
};

// One finished game: what was stored, the time left, the size played, the player's answer, and
// everything that must come of it.
struct CheckCase {
    const char* name;
    // No value means that no file exists before the call, which is different from an empty file.
    std::optional<std::string> file;
    std::int16_t timeLeft;
    // The position of the true entry is the slot the game counts for.
    std::array<bool, 3> sizeChecked;
    // What the prompt gives back; no value is a cancelled prompt, while an empty string is an
    // empty name the player accepted.
    std::optional<std::string> answer;
    // Empty when the time is no record and the player must not be asked at all.
    std::vector<Asked> asked;
    HiscoreSlots slots;
    // The exact bytes expected, in code page 932, whereas the slots above hold UTF-8.
    std::string fileAfter;
};

class RecordScoreTable : public ::testing::TestWithParam<CheckCase> {};

// The six keys are written even when nothing was beaten, so a file that held only some of them
// gains the rest.
TEST_P(RecordScoreTable, AsksOnlyForARecordAndWritesAllSixKeys) {
    const CheckCase& c = GetParam();
    const IniFolder folder;
    if (c.file) {
        folder.Write(*c.file);
    }
    // Filled by the callback alone, so an empty list proves that it was not called.
    std::vector<Asked> asked;
    const HiscoreSlots slots = RecordScore(folder.settings(), c.timeLeft, c.sizeChecked,
                                           [&](const std::string& prompt, const std::string& name) {
                                               asked.push_back({prompt, name});
                                               return c.answer;
                                           });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(slots.score, c.slots.score);
    EXPECT_EQ(slots.name, c.slots.name);
    // Read gives an optional, so a file that was not written at all fails the comparison too.
    EXPECT_EQ(folder.Read(), c.fileAfter);
}

// Bytes 8E 52 are 山 in code page 932, and 52 is the letter R. The literal is split after the
// escape because a hex escape takes in every hex digit that follows; in the 田中 case below, the c
// would be swallowed.
const std::string kStored = HiscoreSection({"50", "ABC", "", "", "120",
                                            "\x8e"
                                            "R"});
// The word なし in code page 932, the name that clearing puts into each slot.
const std::string kNashi = "\x82\xc8\x82\xb5";
const std::string kCleared = HiscoreSection({"", kNashi, "", kNashi, "", kNashi});

// A time must be higher than the stored score: against 120, 119 fails and 121 wins, and 50 does
// not beat 50. An empty score is beaten by 1; the text best counts as zero, so 5 wins and 0 does
// not. A cancelled prompt still stores the score, with an empty name. For the cut, one letter and
// 254 double-byte characters make 509 bytes, and one more would make 511, past the 510 that are
// read. With blanks at the cut, 513 bytes are stored and 510 read, which leaves one blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordScoreTable,
    ::testing::Values(
        CheckCase{"NoFile",
                  std::nullopt,
                  37,
                  {true, false, false},
                  "ABC",
                  {{RecordPromptText(0), ""}},
                  {{"37", "", ""}, {"ABC", "", ""}},
                  HiscoreSection({"37", "ABC", "", "", "", ""})},
        CheckCase{"EqualIsNoRecord",
                  kStored,
                  50,
                  {true, false, false},
                  "unused",
                  {},
                  {{"50", "", "120"}, {"ABC", "", "山"}},
                  kStored},
        CheckCase{"LowerIsNoRecord",
                  kStored,
                  119,
                  {false, false, true},
                  "unused",
                  {},
                  {{"50", "", "120"}, {"ABC", "", "山"}},
                  kStored},
        CheckCase{"HigherOffersTheStoredName",
                  kStored,
                  121,
                  {false, false, true},
                  "田中",
                  {{RecordPromptText(2), "山"}},
                  {{"50", "", "121"}, {"ABC", "", "田中"}},
                  HiscoreSection({"50", "ABC", "", "", "121",
                                  "\x93"
                                  "c\x92\x86"})},
        CheckCase{"NoStoredScoreTakesAnyTime",
                  kStored,
                  1,
                  {false, true, false},
                  "",
                  {{RecordPromptText(1), ""}},
                  {{"50", "1", "120"}, {"ABC", "", "山"}},
                  HiscoreSection({"50", "ABC", "1", "", "120",
                                  "\x8e"
                                  "R"})},
        CheckCase{"TextScoreCountsAsZero",
                  "[Hiscore]\r\nScore0=best\r\nName0=x\r\n",
                  5,
                  {true, false, false},
                  "y",
                  {{RecordPromptText(0), "x"}},
                  {{"5", "", ""}, {"y", "", ""}},
                  "[Hiscore]\r\nScore0=5\r\nName0=y\r\nScore1=\r\nName1=\r\nScore2=\r\nName2=\r\n"},
        CheckCase{
            "ZeroTimeBeatsNothing",
            "[Hiscore]\r\nScore0=best\r\n",
            0,
            {true, false, false},
            "y",
            {},
            {{"best", "", ""}, {"", "", ""}},
            "[Hiscore]\r\nScore0=best\r\nName0=\r\nScore1=\r\nName1=\r\nScore2=\r\nName2=\r\n"},
        CheckCase{"CancelKeepsTheScore",
                  kStored,
                  51,
                  {true, false, false},
                  std::nullopt,
                  {{RecordPromptText(0), "ABC"}},
                  {{"51", "", "120"}, {"", "", "山"}},
                  HiscoreSection({"51", "", "", "", "120",
                                  "\x8e"
                                  "R"})},
        // The table shows the name as the file keeps it, as a later show command does.
        CheckCase{"LineBreakShownAsStored",
                  kStored,
                  51,
                  {true, false, false},
                  "A\r\n\nB",
                  {{RecordPromptText(0), "ABC"}},
                  {{"51", "", "120"}, {"A B", "", "山"}},
                  HiscoreSection({"51", "A B", "", "", "120",
                                  "\x8e"
                                  "R"})},
        CheckCase{"EmojiShownAsStored",
                  kStored,
                  51,
                  {true, false, false},
                  "x\U0001F600",
                  {{RecordPromptText(0), "ABC"}},
                  {{"51", "", "120"}, {"x?", "", "山"}},
                  HiscoreSection({"51", "x?", "", "", "120",
                                  "\x8e"
                                  "R"})},
        // Only 510 bytes of a name ever read back, so no more are stored; a double-byte
        // character is never cut in half.
        CheckCase{"LongNameStoredCut",
                  std::nullopt,
                  37,
                  {true, false, false},
                  std::string(32767, 'n'),
                  {{RecordPromptText(0), ""}},
                  {{"37", "", ""}, {std::string(510, 'n'), "", ""}},
                  HiscoreSection({"37", std::string(510, 'n'), "", "", "", ""})},
        CheckCase{"LongNameCutBeforeADoubleByteCharacter",
                  std::nullopt,
                  37,
                  {true, false, false},
                  "a" + Repeated("山", 300),
                  {{RecordPromptText(0), ""}},
                  {{"37", "", ""}, {"a" + Repeated("山", 254), "", ""}},
                  HiscoreSection({"37", "a" + Repeated("\x8eR", 254), "", "", "", ""})},
        // A read trims blanks at a line's end, so one more character keeps those at the cut.
        CheckCase{"LongNameBlanksAtTheCut",
                  std::nullopt,
                  37,
                  {true, false, false},
                  std::string(509, 'n') + "   x" + std::string(100, 'n'),
                  {{RecordPromptText(0), ""}},
                  {{"37", "", ""}, {std::string(509, 'n') + " ", "", ""}},
                  HiscoreSection({"37", std::string(509, 'n') + "   x", "", "", "", ""})},
        CheckCase{"AfterTheClearCommand",
                  kCleared,
                  3,
                  {false, true, false},
                  "なし",
                  {{RecordPromptText(1), "なし"}},
                  {{"", "3", ""}, {"なし", "なし", "なし"}},
                  HiscoreSection({"", kNashi, "3", kNashi, "", kNashi})}),
    RowName());

// The first clear has no file to start from and creates all six keys in order.
TEST(ClearHiscores, WritesEmptyScoresAndNashiInOrder) {
    const IniFolder folder;
    ClearHiscores(folder.settings());
    EXPECT_EQ(folder.Read(), kCleared);
    // Keys already present keep their place and only their values change: Name2 stays first and
    // Score0 second. The four missing keys follow in the usual order of slots.
    folder.Write("[Hiscore]\r\nName2=x\r\nScore0=9\r\n");
    ClearHiscores(folder.settings());
    EXPECT_EQ(folder.Read(), "[Hiscore]\r\nName2=" + kNashi + "\r\nScore0=\r\nName0=" + kNashi +
                                 "\r\nScore1=\r\nName1=" + kNashi + "\r\nScore2=\r\n");
}

// The slow clock's records live in a section of their own: the standard section, the other
// keys and the file's own spelling (comment, blanks, LF line ends) stay byte for byte, and each
// table reads only its own keys.
TEST(SlowClockRecords, KeepApartFromTheStandardKeys) {
    // Mixes LF and CRLF line ends and stops without a line end after Left=5, so the write has to
    // add one before it can append a section.
    const std::string standard = "; mine\n[Game]\nLevel = 2\n" + kStored + "[Location]\nLeft=5";
    const IniFolder folder;
    folder.Write(standard);
    std::vector<Asked> asked;
    const auto askName = [&](const std::string& prompt, const std::string& name) {
        asked.push_back({prompt, name});
        return std::optional<std::string>("ゆう");
    };

    // Seven seconds would not beat the standard 120 in this slot. It counts as a record only
    // because the slow table has no score yet.
    const HiscoreSlots slow =
        RecordScore(folder.settings(), 7, {false, false, true}, askName, ScoreTable::kSlowClock);
    // The offered name is empty as well, although the standard table holds 山 in the same slot.
    EXPECT_EQ(asked, (std::vector<Asked>{{RecordPromptText(2), ""}}))
        << "the standard 120 of 10 x 10 is not this table's record";
    EXPECT_EQ(slow.score, (std::array<std::string, 3>{"", "", "7"}));
    // Name2 is ゆう in code page 932, the answer the callback gives each time.
    const std::string slowSection =
        "[SlowClock]\r\nScore0=\r\nName0=\r\nScore1=\r\nName1=\r\nScore2=7\r\n"
        "Name2=\x82\xe4\x82\xa4\r\n";
    // The line end between the two parts is the one missing after Left=5; nothing before it has
    // changed.
    EXPECT_EQ(folder.Read(), standard + "\r\n" + slowSection);
    // Without a table argument the standard section is read, and the 7 just stored must not show
    // up there.
    EXPECT_EQ(ReadHiscores(folder.settings()).score, (std::array<std::string, 3>{"50", "", "120"}));

    // A standard game's record and the clear of the slow table touch only their own section.
    RecordScore(folder.settings(), 60, {true, false, false}, askName);
    // A missing file becomes an empty string here, so the checks below fail instead of reading an
    // optional without a value.
    const std::string afterStandard = folder.Read().value_or("");
    EXPECT_NE(afterStandard.find("Score0=60\r\n"), std::string::npos);
    // The slow section was appended last, so it must still be the exact end of the file after the
    // standard record.
    EXPECT_EQ(afterStandard.substr(afterStandard.size() - slowSection.size()), slowSection);
    ClearHiscores(folder.settings(), ScoreTable::kSlowClock);
    // Everything in front of the slow section, the new 60 included, must come through the clear
    // unchanged.
    EXPECT_EQ(folder.Read(), afterStandard.substr(0, afterStandard.size() - slowSection.size()) +
                                 "[SlowClock]\r\nScore0=\r\nName0=" + kNashi +
                                 "\r\nScore1=\r\nName1=" + kNashi +
                                 "\r\nScore2=\r\nName2=" + kNashi + "\r\n");
}

// Lines are parted by a lone carriage return, unlike the table texts, which use a carriage return
// and line feed. Slots 0, 1 and 2 are named 初級, 中級 and 上級.
TEST(RecordPrompt, NamesTheSizeWithCarriageReturns) {
    EXPECT_EQ(RecordPromptText(0), "< 初級 >\r最高得点がでました!\r\r名前をどーぞっ");
    EXPECT_EQ(RecordPromptText(1), "< 中級 >\r最高得点がでました!\r\r名前をどーぞっ");
    EXPECT_EQ(RecordPromptText(2), "< 上級 >\r最高得点がでました!\r\r名前をどーぞっ");
}

// Serves both the column table and the spoken one; the suite decides which function must give the
// text.
struct TableCase {
    const char* name;
    HiscoreSlots slots;
    std::string text;
};

class HiscoreTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(HiscoreTable, FillsCharacterPlaces) {
    EXPECT_EQ(HiscoreTableText(GetParam().slots), GetParam().text);
}

// The slow table adds one heading line and is otherwise the same text as the standard table for
// the same slots, in both forms.
TEST(SlowClockTable, NamesItselfOnAFirstLineShownAndSpoken) {
    const HiscoreSlots slots{{"", "38", ""}, {"", "ABC", ""}};
    EXPECT_EQ(HiscoreTableText(slots, ScoreTable::kSlowClock),
              "ゆっくりモード\r\n" + HiscoreTableText(slots));
    EXPECT_EQ(HiscoreSpokenText(slots, ScoreTable::kSlowClock),
              "ゆっくりモード\r\n初級 : きろく なし\r\n中級 : 38点 ABC\r\n上級 : きろく なし");
}

// An empty name fills its whole column of 23 places with blanks.
const std::string kNoName(23, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, HiscoreTable,
    ::testing::Values(
        TableCase{"NothingStored",
                  {},
                  "初級 :    点   " + kNoName + "\r\n中級 :    点   " + kNoName +
                      "\r\n上級 :    点   " + kNoName},
        TableCase{"Record",
                  {{"37", "1234", "5"}, {"ABC", "山田　太郎", "x"}},
                  "初級 :  37点   ABC" + std::string(20, ' ') + "\r\n中級 :1234点   山田　太郎" +
                      std::string(18, ' ') + "\r\n上級 :   5点   x" + std::string(22, ' ')},
        TableCase{"AfterClear",
                  {{"", "", ""}, {"なし", "なし", "なし"}},
                  "初級 :    点   なし" + std::string(21, ' ') + "\r\n中級 :    点   なし" +
                      std::string(21, ' ') + "\r\n上級 :    点   なし" + std::string(21, ' ')},
        TableCase{"TooLongShownWhole",
                  {{"12345", "", ""}, {std::string(30, 'n'), std::string(23, 'm'), ""}},
                  "初級 :12345点   " + std::string(30, 'n') + "\r\n中級 :    点   " +
                      std::string(23, 'm') + "\r\n上級 :    点   " + kNoName}),
    RowName());

class SpokenHiscoreTable : public ::testing::TestWithParam<TableCase> {};

// A listener cannot see an empty column, so a slot without a score is spoken as きろく なし and its
// name is left out.
TEST_P(SpokenHiscoreTable, SaysWhichSlotsHaveNoScore) {
    EXPECT_EQ(HiscoreSpokenText(GetParam().slots), GetParam().text);
}

// A score of blanks alone counts as none, so the name なし beside it is not spoken. Padding goes as
// well: a blank before 38 and one after ABC disappear. A score without a name ends at 点, with no
// blank behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenHiscoreTable,
    ::testing::Values(TableCase{"NothingStored",
                                {},
                                "初級 : きろく なし\r\n中級 : きろく なし\r\n上級 : きろく なし"},
                      TableCase{"OneRecordAfterClear",
                                {{"", " 38", "  "}, {"なし", "ABC ", "なし"}},
                                "初級 : きろく なし\r\n中級 : 38点 ABC\r\n上級 : きろく なし"},
                      TableCase{"RecordWithoutAName",
                                {{"37", "", ""}, {"", "", ""}},
                                "初級 : 37点\r\n中級 : きろく なし\r\n上級 : きろく なし"}),
    RowName());

}  // namespace
}  // namespace kelvadro::storage_test
