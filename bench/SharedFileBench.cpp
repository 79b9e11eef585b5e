// Two copies of the game on one settings file, measured: what a stopped copy costs the other,
// what is lost in a folder the player may write but not list, and what a kill during the close
// leaves of the window's place. Run as root it plays the player as the user nobody.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "HighScores.h"
#include "Settings.h"
#include "SettingsChange.h"
#include "SettingsFile.h"

namespace {

using kelvadro::SettingsFile;
using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;

std::string MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvadro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    ::chmod(pattern.c_str(), 0777);
    return pattern;
}

void BecomeNobody() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        std::perror("setuid nobody");
        ::_exit(1);
    }
}

bool HasTemporaryOf(const std::string& folder, pid_t writer) {
    std::string prefix = ".kelvadro.ini.";
    prefix.append(std::to_string(writer)).append(".");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Copy A writes its own keys without end and is stopped while it holds its temporary file, in
// the middle of a write; copy B then chooses a size and stores a record. A goes on afterwards.
void StoppedCopy(int rounds) {
    int lost = 0;
    std::vector<double> waits;
    for (int round = 0; round < rounds; ++round) {
        const std::string folder = MakeFolder();
        const SettingsFile file(folder);
        const pid_t a = ::fork();
        if (a == 0) {
            for (int i = 0;; ++i) {
                kelvadro::SettingsChange(file).Put("A", std::to_string(i % 50), std::to_string(i));
            }
        }
        const auto giveUp = Clock::now() + std::chrono::seconds(5);
        while (!HasTemporaryOf(folder, a) && Clock::now() < giveUp) {
        }
        ::kill(a, SIGSTOP);
        int status = 0;
        ::waitpid(a, &status, WUNTRACED);
        if (!HasTemporaryOf(folder, a)) {
            --round;  // stopped outside a write: try again
            ::kill(a, SIGKILL);
            ::waitpid(a, nullptr, 0);
            std::filesystem::remove_all(folder);
            continue;
        }
        const auto sizeChoice = Clock::now();
        kelvadro::WriteLevel(file, 2);
        const auto record = Clock::now();
        kelvadro::RecordScore(file, 47, {true, false, false},
                              [](const std::string&, const std::string&) {
                                  return std::optional<std::string>("Bob");
                              });
        const auto end = Clock::now();
        waits.push_back(std::chrono::duration<double, std::milli>(record - sizeChoice).count());
        waits.push_back(std::chrono::duration<double, std::milli>(end - record).count());
        ::kill(a, SIGCONT);
        ::usleep(50000);  // A finishes the write it was stopped in, and a few more
        ::kill(a, SIGKILL);
        ::waitpid(a, nullptr, 0);
        const bool kept = file.Read("Game", "Level") == "2" &&
                          file.Read("Hiscore", "Score0") == "47" &&
                          file.Read("Hiscore", "Name0") == "Bob";
        lost += kept ? 0 : 1;
        std::filesystem::remove_all(folder);
    }
    std::sort(waits.begin(), waits.end());
    std::printf(
        "stopped copy: %d of %d rounds lost B's keys; B's wait per action (a size choice, a "
        "record) median %.0f ms, "
        "max %.0f ms\n",
        lost, rounds, waits[waits.size() / 2], waits.back());
}

// Two players' games in a folder of mode 0333, each writing keys of its own.
void UnlistableFolder(int keysEach) {
    const std::string folder = MakeFolder();
    const SettingsFile file(folder);
    ::chmod(folder.c_str(), 0333);
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        const pid_t child = ::fork();
        if (child == 0) {
            BecomeNobody();
            for (int i = 0; i < keysEach; ++i) {
                kelvadro::SettingsChange(file).Put(
                    "Race", std::to_string(game) + "k" + std::to_string(i), "1");
            }
            ::_exit(0);
        }
        games.push_back(child);
    }
    for (const pid_t game : games) {
        ::waitpid(game, nullptr, 0);
    }
    ::chmod(folder.c_str(), 0777);
    int lost = 0;
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < keysEach; ++i) {
            lost +=
                file.Read("Race", std::to_string(game) + "k" + std::to_string(i)).empty() ? 1 : 0;
        }
    }
    std::printf("0333 folder: %d of %d keys lost with two writers\n", lost, 2 * keysEach);
    std::filesystem::remove_all(folder);
}

// Kills at random moments of a close's save of the window's place: a file whose Left is the
// new place's while its Top is the old one's is half written.
void KilledClose(int kills) {
    const std::string folder = MakeFolder();
    const SettingsFile file(folder);
    std::mt19937 random(1185);
    int halves = 0;
    for (int kill = 0; kill < kills; ++kill) {
        kelvadro::WriteWindowPlace(file, 100, 100);
        const pid_t child = ::fork();
        if (child == 0) {
            kelvadro::WriteWindowPlace(file, 200, 200);
            ::_exit(0);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string left = file.Read("Location", "Left");
        const std::string top = file.Read("Location", "Top");
        halves += left != top ? 1 : 0;
    }
    std::printf("killed close: %d of %d kills left Left and Top of two places\n", halves, kills);
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
    StoppedCopy(10 * scale);
    UnlistableFolder(1000 * scale);
    KilledClose(200 * scale);
}
