// Two copies of the game sharing one settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HighScores.h"
#include "IniFolder.h"
#include "SettingsChange.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::IniFolder;
using test_support::PrintTo;
using test_support::RowName;

std::string KeyOf(int game, int index) {
    return std::string(1, static_cast<char>('a' + game)) + std::to_string(index);
}

// Each write reads the file, changes one key and replaces the file; without one game waiting
// for the other, a replace throws away the key the other just wrote.
TEST(TwoGames, WritingAtOnceLoseNothing) {
    const IniFolder folder;
    constexpr int kWrites = 200;
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < kWrites; ++i) {
                SettingsChange(folder.settings()).Put("Race", KeyOf(game, i), std::to_string(i));
            }
            ::_exit(0);
        }
        games.push_back(child);
    }
    for (const pid_t game : games) {
        ::waitpid(game, nullptr, 0);
    }
    int lost = 0;
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < kWrites; ++i) {
            lost += folder.settings().Read("Race", KeyOf(game, i)) == std::to_string(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
}

struct MeanwhileCase {
    const char* name;
    // What the other game does while this one's name prompt is open.
    void (*other)(const SettingsFile& file);
    HiscoreSlots stored;
};

class RecordWhilePromptOpen : public ::testing::TestWithParam<MeanwhileCase> {};

// This game clears a 5 x 5 board and waits in its name prompt; the other game changes the
// table meanwhile. Only this game's slot carries what this game decided.
TEST_P(RecordWhilePromptOpen, KeepsWhatTheOtherGameStored) {
    const MeanwhileCase& c = GetParam();
    const IniFolder folder;
    folder.Write("[Hiscore]\r\nScore0=10\r\nName0=OLD\r\nScore1=20\r\nName1=OLD\r\n");
    const HiscoreSlots shown =
        RecordScore(folder.settings(), 50, {true, false, false},
                    [&](const std::string&, const std::string&) -> std::optional<std::string> {
                        c.other(folder.settings());
                        return "B";
                    });
    const HiscoreSlots stored = ReadHiscores(folder.settings());
    EXPECT_EQ(stored.score, c.stored.score);
    EXPECT_EQ(stored.name, c.stored.name);
    EXPECT_EQ(shown.score, stored.score);
    EXPECT_EQ(shown.name, stored.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordWhilePromptOpen,
    ::testing::Values(MeanwhileCase{"RecordOfAnotherSize",
                                    [](const SettingsFile& file) {
                                        RecordScore(file, 40, {false, true, false},
                                                    [](const std::string&, const std::string&) {
                                                        return std::optional<std::string>("A");
                                                    });
                                    },
                                    {{"50", "40", ""}, {"B", "A", ""}}},
                      MeanwhileCase{
                          "ClearCommand", &ClearHiscores, {{"50", "", ""}, {"B", "なし", "なし"}}}),
    RowName());

}  // namespace
}  // namespace kelvadro::storage_test
