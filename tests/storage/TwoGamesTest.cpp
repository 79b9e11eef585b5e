// Two copies of the game sharing one settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DiskFile.h"
#include "HighScores.h"
#include "IniFile.h"
#include "IniFolder.h"
#include "Settings.h"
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

// A copy of the game in the middle of a write, holding the lock between its read and its rename
// (and as `uid`, unless that is this process's own): stopped there, as by Ctrl-Z or a debugger,
// or asleep there until it is sent SIGUSR1. Its key is Location/Left=1185.
class HoldingCopy {
  public:
    enum class Kind { kStopped, kAsleep };

    HoldingCopy(const SettingsFile& file, Kind kind, uid_t uid = ::geteuid()) {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (uid != ::geteuid() && !BecomeUser(uid)) {
                ::_exit(kCannotSetUp);
            }
            sigset_t wake;
            sigemptyset(&wake);
            sigaddset(&wake, SIGUSR1);
            ::sigprocmask(SIG_BLOCK, &wake, nullptr);
            ini::SetPauseBeforeReplace([kind, wake] {
                int signal = 0;
                static_cast<void>(kind == Kind::kStopped ? ::raise(SIGSTOP)
                                                         : ::sigwait(&wake, &signal));
            });
            SettingsChange(file).Put("Location", "Left", "1185");
            ::_exit(0);
        }
        if (kind == Kind::kStopped) {
            int status = 0;
            held_ = ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        } else {
            // Asleep once it no longer runs: it waits for its signal.
            for (int look = 0; look < 2000 && !held_; ++look) {
                held_ = ProcessState(pid_) == 'S';
                ::usleep(1000);
            }
        }
    }
    ~HoldingCopy() { Release(); }
    HoldingCopy(const HoldingCopy&) = delete;
    HoldingCopy& operator=(const HoldingCopy&) = delete;

    [[nodiscard]] bool held() const { return held_; }
    // Lets it go on to its rename and end; true when it ended well.
    bool Release() {
        if (pid_ <= 0) {
            return false;
        }
        ::kill(pid_, SIGUSR1);
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    static char ProcessState(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        const std::size_t nameEnd = text.rfind(')');
        return nameEnd != std::string::npos && nameEnd + 2 < text.size() ? text[nameEnd + 2] : '?';
    }

    pid_t pid_ = -1;
    bool held_ = false;
};

struct HolderCase {
    const char* name;
    HoldingCopy::Kind kind;
};

class WhileAnotherCopyHoldsTheLock : public ::testing::TestWithParam<HolderCase> {};

// The other copy read the file and is about to rename its new one into place. This game's
// changes wait for it, in order, without holding the game up: nothing of them reaches the file
// before the other copy's rename (which would put the old file back over them), and this game's
// reads see them at once.
TEST_P(WhileAnotherCopyHoldsTheLock, ChangesWaitAndLoseNothing) {
    const IniFolder folder;
    folder.Write("[Game]\r\nLevel=1\r\n");
    HoldingCopy other(folder.settings(), GetParam().kind);
    ASSERT_TRUE(other.held());

    WriteLevel(folder.settings(), 0);
    RecordScore(
        folder.settings(), 47, {true, false, false},
        [](const std::string&, const std::string&) { return std::optional<std::string>("Bob"); });
    WriteLevel(folder.settings(), 2);
    EXPECT_EQ(folder.Read(), "[Game]\r\nLevel=1\r\n");
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
    EXPECT_EQ(ReadHiscores(folder.settings()).name[0], "Bob");

    ASSERT_TRUE(other.Release());
    ASSERT_TRUE(folder.settings().WaitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Game", "Level"), "2");
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Hiscore", "Score0"), "47");
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Hiscore", "Name0"), "Bob");
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Location", "Left"), "1185");
}

INSTANTIATE_TEST_SUITE_P(Cases, WhileAnotherCopyHoldsTheLock,
                         ::testing::Values(HolderCase{"Stopped", HoldingCopy::Kind::kStopped},
                                           HolderCase{"Asleep", HoldingCopy::Kind::kAsleep}),
                         RowName());

// A game whose window closed while its last change waited for another copy stays until the
// change is written, and only that long.
TEST(WhileAnotherCopyHoldsTheLock, AnEndingGameWritesItsLastChangeFirst) {
    const IniFolder folder;
    HoldingCopy other(folder.settings(), HoldingCopy::Kind::kStopped);
    ASSERT_TRUE(other.held());
    const pid_t ending = ::fork();
    if (ending == 0) {
        {
            const SettingsFile file(folder.path());
            WriteLevel(file, 2);
        }
        ::_exit(0);
    }
    ::usleep(300000);
    EXPECT_EQ(::waitpid(ending, nullptr, WNOHANG), 0) << "it ended before its change was written";
    ASSERT_TRUE(other.Release());
    int status = 0;
    ASSERT_EQ(::waitpid(ending, &status, 0), ending);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Game", "Level"), "2");
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Location", "Left"), "1185");
}

// Three copies write keys of their own while the test stops and continues them at random, so
// each of them is stopped in the middle of writes, lock held or not.
TEST(CopiesStoppedAtRandom, LoseNothing) {
    constexpr int kCopies = 3;
    constexpr int kWrites = 60;
    const IniFolder folder;
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < kWrites; ++i) {
                SettingsChange(folder.settings()).Put("Race", KeyOf(copy, i), std::to_string(i));
            }
            ::_exit(folder.settings().WaitForWrites(std::chrono::seconds(20)) ? 0 : 1);
        }
        copies.push_back(child);
    }
    std::mt19937 random(27);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        const pid_t copy = copies[random() % kCopies];
        ::kill(copy, SIGSTOP);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        ::kill(copy, SIGCONT);
    }
    for (const pid_t copy : copies) {
        int status = 0;
        ::waitpid(copy, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int lost = 0;
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int i = 0; i < kWrites; ++i) {
            lost +=
                ini::ReadValue(*folder.Read(), "Race", KeyOf(copy, i)) == std::to_string(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
}

struct AccountsCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t first;   // holds the lock, asleep before its rename
    uid_t second;  // writes meanwhile
    bool secondMayReplace;
};

class TwoAccounts : public ::testing::TestWithParam<AccountsCase> {};

// Two accounts share one settings file, writable by both, in a folder of each mode. The second
// waits for the first's lock whatever each of them may see of the folder, and root is one of
// them.
TEST_P(TwoAccounts, TakeTheSameLock) {
    const AccountsCase& c = GetParam();
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to run the two games as two other accounts";
    }
    const IniFolder folder;
    folder.Write("[Game]\r\nLevel=1\r\n");
    ASSERT_EQ(::chmod(folder.file().c_str(), 0666), 0);
    ASSERT_EQ(::chown(folder.file().c_str(), c.first, c.first), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);

    HoldingCopy first(folder.settings(), HoldingCopy::Kind::kAsleep, c.first);
    ASSERT_TRUE(first.held());
    const pid_t second = ::fork();
    if (second == 0) {
        if (c.second != 0 && !BecomeUser(c.second)) {
            ::_exit(kCannotSetUp);
        }
        WriteLevel(folder.settings(), 2);
        ::_exit(folder.settings().WaitForWrites(std::chrono::seconds(10)) ? 0 : 1);
    }
    ::usleep(200000);
    EXPECT_EQ(folder.Read(), "[Game]\r\nLevel=1\r\n") << "written past the first's lock";
    EXPECT_TRUE(first.Release());
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Location", "Left"), "1185");
    EXPECT_EQ(ini::ReadValue(*folder.Read(), "Game", "Level"), c.secondMayReplace ? "2" : "1");
}

constexpr uid_t kOwner = 61000;
constexpr uid_t kOther = 61001;

INSTANTIATE_TEST_SUITE_P(Cases, TwoAccounts,
                         ::testing::Values(
                             // The owner may list the folder, the other may not.
                             AccountsCase{"ListedByTheOwnerOnly", 0733, kOwner, kOwner, kOther,
                                          true},
                             AccountsCase{"ListedByRootOnly", 0333, kOwner, 0, kOther, true},
                             AccountsCase{"OtherThenRoot", 0333, kOwner, kOther, 0, true},
                             AccountsCase{"WritableByAll", 0777, kOwner, kOwner, kOther, true},
                             // In a sticky folder only the file's owner (the first) replaces it.
                             AccountsCase{"StickyWritableByAll", 01777, 0, kOwner, kOther, false}),
                         RowName());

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
                      MeanwhileCase{"ClearCommand",
                                    [](const SettingsFile& file) { ClearHiscores(file); },
                                    {{"50", "", ""}, {"B", "なし", "なし"}}},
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
