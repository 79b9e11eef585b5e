// Two copies of the game sharing one settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DiskFile.h"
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

// Two games each write kWrites keys of their own at once, as the player (who may not write
// through every mode bit, as root does); the count of keys lost, or nullopt when the games could
// not become the player.
std::optional<int> LostOfTwoGamesAtOnce(const IniFolder& folder) {
    constexpr int kWrites = 200;
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!BecomeNobodyIfRoot()) {
                ::_exit(kCannotSetUp);
            }
            for (int i = 0; i < kWrites; ++i) {
                SettingsChange(folder.settings()).Put("Race", KeyOf(game, i), std::to_string(i));
            }
            ::_exit(folder.settings().WaitForWrites(std::chrono::seconds(10)) ? 0 : 1);
        }
        games.push_back(child);
    }
    bool setUp = true;
    for (const pid_t game : games) {
        int status = 0;
        ::waitpid(game, &status, 0);
        setUp = setUp && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!setUp) {
        return std::nullopt;
    }
    int lost = 0;
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < kWrites; ++i) {
            lost += folder.settings().Read("Race", KeyOf(game, i)) == std::to_string(i) ? 0 : 1;
        }
    }
    return lost;
}

struct FolderModeCase {
    const char* name;
    mode_t mode;
};

class TwoGamesAtOnce : public ::testing::TestWithParam<FolderModeCase> {};

// Each write reads the file, changes one key and replaces the file; without one game waiting
// for the other, a replace throws away the key the other just wrote. A folder the player may
// write but not list cannot be opened to be locked.
TEST_P(TwoGamesAtOnce, LoseNothing) {
    const IniFolder folder;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(folder.path().c_str(), GetParam().mode), 0);
    const std::optional<int> lost = LostOfTwoGamesAtOnce(folder);
    ::chmod(folder.path().c_str(), 0700);
    if (!lost) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    EXPECT_EQ(lost, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoGamesAtOnce,
                         ::testing::Values(FolderModeCase{"ListableFolder", 0700},
                                           FolderModeCase{"FolderThatCannotBeListed", 0333}),
                         RowName());

// A copy stopped in the middle of a write (Ctrl-Z, a debugger) holds the lock and the file as
// it read it. The other copy stores a record after a short wait, and the record survives when
// the stopped copy goes on.
TEST(TwoGames, StoppedCopyLosesNothingAndFreezesNothing) {
    const IniFolder folder;
    folder.Write("[Game]\r\nLevel=1\r\n");
    const pid_t stopped = ::fork();
    if (stopped == 0) {
        ini::SetPauseBeforeReplace([paused = false]() mutable {
            if (!paused) {
                paused = true;
                ::raise(SIGSTOP);
            }
        });
        SettingsChange(folder.settings()).Put("Location", "Left", "1185");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    const auto start = std::chrono::steady_clock::now();
    RecordScore(
        folder.settings(), 47, {true, false, false},
        [](const std::string&, const std::string&) { return std::optional<std::string>("Bob"); });
    const auto waited = std::chrono::steady_clock::now() - start;
    ::kill(stopped, SIGCONT);
    ASSERT_EQ(::waitpid(stopped, &status, 0), stopped);

    // Five seconds before: the window froze for the whole wait.
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_EQ(folder.settings().Read("Hiscore", "Score0"), "47");
    EXPECT_EQ(folder.settings().Read("Hiscore", "Name0"), "Bob");
    EXPECT_EQ(folder.settings().Read("Location", "Left"), "1185");
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "1");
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
                          "ClearCommand", &ClearHiscores, {{"50", "", ""}, {"B", "なし", "なし"}}},
                      // A better record of the same size stays; a worse one gives way.
                      MeanwhileCase{"BetterRecordOfTheSameSize",
                                    [](const SettingsFile& file) {
                                        RecordScore(file, 58, {true, false, false},
                                                    [](const std::string&, const std::string&) {
                                                        return std::optional<std::string>("A");
                                                    });
                                    },
                                    {{"58", "20", ""}, {"A", "OLD", ""}}},
                      MeanwhileCase{"WorseRecordOfTheSameSize",
                                    [](const SettingsFile& file) {
                                        RecordScore(file, 30, {true, false, false},
                                                    [](const std::string&, const std::string&) {
                                                        return std::optional<std::string>("A");
                                                    });
                                    },
                                    {{"50", "20", ""}, {"B", "OLD", ""}}}),
    RowName());

}  // namespace
}  // namespace kelvadro::storage_test
