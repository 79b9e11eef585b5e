// Copies of the game on one settings file, attacked: writers stopped and killed at random, a
// writer stopped at its rename, a holder stopped for a whole run, two accounts in folders only
// one of them may list, a running holder, a link planted by another account, the folder renamed
// under the writes. Prints the keys lost and how long the window's calls waited. Run it as root:
// it plays the other accounts through setuid (and skips what needs them otherwise).
//
//   kelvadro_shared_file_bench [SCALE]
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DiskFile.h"
#include "HighScores.h"
#include "IniFile.h"
#include "Settings.h"
#include "SettingsChange.h"
#include "SettingsFile.h"

namespace {

using kelvadro::SettingsChange;
using kelvadro::SettingsFile;
using Clock = std::chrono::steady_clock;

constexpr uid_t kOwner = 61000;
constexpr uid_t kOther = 61001;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvadro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

void BecomeUser(uid_t uid) {
    if (uid != ::geteuid() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) {
        std::perror("setuid");
        ::_exit(1);
    }
}

std::string FileBytes(const std::string& folder) {
    return kelvadro::ini::LoadFile(folder + "/kelvadro.ini").value_or("");
}

std::string Key(int writer, int index) {
    std::string key = "w";
    return key.append(std::to_string(writer)).append("k").append(std::to_string(index));
}

int Lost(const std::string& folder, const std::vector<int>& keysOfWriter) {
    const std::string bytes = FileBytes(folder);
    int lost = 0;
    for (std::size_t writer = 0; writer < keysOfWriter.size(); ++writer) {
        for (int i = 0; i < keysOfWriter[writer]; ++i) {
            lost += kelvadro::ini::ReadValue(bytes, "Race", Key(static_cast<int>(writer), i)) ==
                            std::to_string(i)
                        ? 0
                        : 1;
        }
    }
    return lost;
}

// A copy of the game holding the lock between its read and its rename: stopped there, or asleep
// there until SIGUSR1.
class Holder {
  public:
    Holder(const SettingsFile& file, bool stopped) {
        pid_ = ::fork();
        if (pid_ == 0) {
            sigset_t wake;
            sigemptyset(&wake);
            sigaddset(&wake, SIGUSR1);
            ::sigprocmask(SIG_BLOCK, &wake, nullptr);
            kelvadro::ini::SetPauseBeforeReplace([stopped, wake, paused = false]() mutable {
                if (paused) {
                    return;
                }
                paused = true;
                int signal = 0;
                static_cast<void>(stopped ? ::raise(SIGSTOP) : ::sigwait(&wake, &signal));
            });
            SettingsChange(file).Put("Holder", "key", "1");
            ::_exit(file.WaitForWrites(std::chrono::seconds(60)) ? 0 : 1);
        }
        if (stopped) {
            ::waitpid(pid_, nullptr, WUNTRACED);
        } else {
            ::usleep(100000);
        }
    }
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void Release() {
        if (pid_ > 0) {
            ::kill(pid_, SIGUSR1);
            ::kill(pid_, SIGCONT);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
};

// Writers of keys of their own, each telling the parent through a pipe how many of its keys
// are on the disk after each change.
class Writer {
  public:
    Writer(const std::string& folder, int id, uid_t uid, const std::string& stopFile) : id_(id) {
        int report[2];
        if (::pipe(report) != 0) {
            std::exit(1);
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            BecomeUser(uid);
            const SettingsFile file(folder);
            // One change after another, as a player makes them: each waits for the one before.
            for (int i = 0; !std::filesystem::exists(stopFile); ++i) {
                SettingsChange(file).Put("Race", Key(id, i), std::to_string(i));
                if (!file.WaitForWrites(std::chrono::seconds(60))) {
                    ::_exit(1);
                }
                const int written = i + 1;
                static_cast<void>(::write(report[1], &written, sizeof written));
            }
            ::_exit(0);
        }
        ::close(report[1]);
        report_ = report[0];
    }

    [[nodiscard]] pid_t pid() const { return pid_; }
    [[nodiscard]] int id() const { return id_; }
    // The keys it has on the disk, once it ended (or was killed).
    int Finish() {
        ::waitpid(pid_, nullptr, 0);
        int written = 0;
        int last = 0;
        while (::read(report_, &written, sizeof written) == sizeof written) {
            last = written;
        }
        ::close(report_);
        return last;
    }

  private:
    int id_;
    pid_t pid_;
    int report_ = -1;
};

// Writers of different keys at once, stopped (0 to 400 ms) and killed at random; a killed one
// is replaced by a new writer. Only the keys a writer had on the disk count.
void StoppedAndKilled(int writers, double seconds) {
    const std::string folder = MakeFolder();
    const std::string stopFile = folder + "/stop";
    std::mt19937 random(static_cast<unsigned>(writers));
    std::vector<Writer> running;
    std::vector<int> keysOf;
    int next = 0;
    for (; next < writers; ++next) {
        running.emplace_back(folder, next, ::geteuid(), stopFile);
        keysOf.push_back(0);
    }
    int kills = 0;
    int stops = 0;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const std::size_t victim = random() % running.size();
        if (random() % 8 == 0) {
            ::kill(running[victim].pid(), SIGKILL);
            keysOf[static_cast<std::size_t>(running[victim].id())] = running[victim].Finish();
            running[victim] = Writer(folder, next++, ::geteuid(), stopFile);
            keysOf.push_back(0);
            ++kills;
        } else {
            ::kill(running[victim].pid(), SIGSTOP);
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 400000)(random));
            ::kill(running[victim].pid(), SIGCONT);
            ++stops;
        }
    }
    std::ofstream{stopFile};
    for (Writer& writer : running) {
        keysOf[static_cast<std::size_t>(writer.id())] = writer.Finish();
    }
    int total = 0;
    for (const int keys : keysOf) {
        total += keys;
    }
    std::printf("%d writers, %d stops, %d kills: %d of %d keys lost\n", writers, stops, kills,
                Lost(folder, keysOf), total);
    std::filesystem::remove_all(folder);
}

struct Waits {
    std::vector<double> milliseconds;
    void Time(const std::function<void()>& action) {
        const auto start = Clock::now();
        action();
        milliseconds.push_back(Milliseconds(Clock::now() - start));
    }
    [[nodiscard]] double Longest() const {
        return milliseconds.empty() ? 0
                                    : *std::max_element(milliseconds.begin(), milliseconds.end());
    }
};

void Record(const SettingsFile& file, std::int16_t time) {
    kelvadro::RecordScore(
        file, time, {true, false, false},
        [](const std::string&, const std::string&) { return std::optional<std::string>("Bob"); });
}

// The holder read the file and is about to rename; this game chooses a size and stores a record
// meanwhile, and the holder goes on: its rename must not put the old file back.
void StoppedAtItsRename(int rounds) {
    int lost = 0;
    Waits waits;
    for (int round = 0; round < rounds; ++round) {
        const std::string folder = MakeFolder();
        const SettingsFile file(folder);
        {
            Holder holder(file, true);
            waits.Time([&] { kelvadro::WriteLevel(file, 2); });
            waits.Time([&] { Record(file, 47); });
        }
        file.WaitForWrites(std::chrono::seconds(60));
        const std::string bytes = FileBytes(folder);
        for (const auto& [section, key, value] : {std::array<const char*, 3>{"Game", "Level", "2"},
                                                  {"Hiscore", "Score0", "47"},
                                                  {"Hiscore", "Name0", "Bob"},
                                                  {"Holder", "key", "1"}}) {
            lost += kelvadro::ini::ReadValue(bytes, section, key) == value ? 0 : 1;
        }
        std::filesystem::remove_all(folder);
    }
    std::printf(
        "writer stopped at its rename: %d of %d keys lost in %d rounds; the window's "
        "longest wait %.2f ms\n",
        lost, 4 * rounds, rounds, waits.Longest());
}

// Writers (as the given accounts) of `keysEach` keys each, all at once; optionally a holder
// stopped for the whole run, let go once every writer has made its changes. Returns the keys
// lost and prints the longest call of a writer.
int Writers(const std::string& folder, const std::vector<uid_t>& accounts, int keysEach,
            bool stoppedHolder, double* longestCall) {
    const SettingsFile file(folder);
    std::optional<Holder> holder;
    if (stoppedHolder) {
        holder.emplace(file, true);
    }
    int done[2];
    if (::pipe(done) != 0) {
        std::exit(1);
    }
    std::vector<pid_t> writers;
    for (std::size_t writer = 0; writer < accounts.size(); ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(done[0]);
            BecomeUser(accounts[writer]);
            const SettingsFile own(folder);
            Waits waits;
            for (int i = 0; i < keysEach; ++i) {
                waits.Time([&] {
                    SettingsChange(own).Put("Race", Key(static_cast<int>(writer), i),
                                            std::to_string(i));
                });
            }
            const double longest = waits.Longest();
            static_cast<void>(::write(done[1], &longest, sizeof longest));
            ::_exit(own.WaitForWrites(std::chrono::seconds(120)) ? 0 : 1);
        }
        writers.push_back(child);
    }
    ::close(done[1]);
    *longestCall = 0;
    for (std::size_t writer = 0; writer < accounts.size(); ++writer) {
        double longest = 0;
        if (::read(done[0], &longest, sizeof longest) == sizeof longest) {
            *longestCall = std::max(*longestCall, longest);
        }
    }
    ::close(done[0]);
    if (holder) {
        holder->Release();
    }
    for (const pid_t writer : writers) {
        ::waitpid(writer, nullptr, 0);
    }
    return Lost(folder, std::vector<int>(accounts.size(), keysEach));
}

void StoppedHolderForTheWholeRun(int keysEach) {
    const std::string folder = MakeFolder();
    double longest = 0;
    const int lost = Writers(folder, {::geteuid(), ::geteuid()}, keysEach, true, &longest);
    std::printf(
        "a holder stopped for the whole run, 2 writers: %d of %d keys lost; a writer's "
        "longest call %.2f ms\n",
        lost, 2 * keysEach, longest);
    std::filesystem::remove_all(folder);
}

void TwoAccounts(const char* name, mode_t mode, uid_t owner, std::vector<uid_t> accounts,
                 int keysEach) {
    if (::geteuid() != 0) {
        std::printf("%s: skipped, needs root to play two accounts\n", name);
        return;
    }
    const std::string folder = MakeFolder();
    { std::ofstream(folder + "/kelvadro.ini") << "[Race]\r\n"; }
    ::chmod((folder + "/kelvadro.ini").c_str(), 0666);
    ::chown(folder.c_str(), owner, owner);
    ::chmod(folder.c_str(), mode);
    double longest = 0;
    const int lost = Writers(folder, accounts, keysEach, false, &longest);
    ::chmod(folder.c_str(), 0700);
    std::printf("%s: %d of %d keys lost\n", name, lost,
                keysEach * static_cast<int>(accounts.size()));
    std::filesystem::remove_all(folder);
}

// The window's calls while another copy holds the lock and sleeps: a size choice, a record, the
// clear command, the close's save of the place.
void RunningHolder(int rounds) {
    Waits size;
    Waits record;
    Waits clear;
    Waits close;
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string folder = MakeFolder();
        const SettingsFile file(folder);
        {
            Holder holder(file, false);
            size.Time([&] { kelvadro::WriteLevel(file, 1); });
            record.Time([&] { Record(file, 30); });
            clear.Time([&] { kelvadro::ClearHiscores(file); });
            record.Time([&] { Record(file, 31); });
            close.Time([&] { kelvadro::WriteWindowPlace(file, 1185, 200); });
        }
        file.WaitForWrites(std::chrono::seconds(60));
        const std::string bytes = FileBytes(folder);
        for (const auto& [section, key, value] : {std::array<const char*, 3>{"Game", "Level", "1"},
                                                  {"Hiscore", "Score0", "31"},
                                                  {"Hiscore", "Name1", "なし"},
                                                  {"Location", "Left", "1185"},
                                                  {"Location", "Top", "200"},
                                                  {"Holder", "key", "1"}}) {
            lost += kelvadro::ini::ReadValue(bytes, section, key) == value ? 0 : 1;
        }
        std::filesystem::remove_all(folder);
    }
    std::printf(
        "a running holder asleep with the lock: %d keys lost in %d rounds; the window's "
        "longest wait: size choice %.2f ms, record %.2f ms, clear %.2f ms, close %.2f ms\n",
        lost, rounds, size.Longest(), record.Longest(), clear.Longest(), close.Longest());
}

// Another account's link in a world-writable folder, to a file only root may write; root writes.
void PlantedLink() {
    if (::geteuid() != 0) {
        std::printf("planted link: skipped, needs root\n");
        return;
    }
    const std::string folder = MakeFolder();
    const std::string secret = MakeFolder() + "/secret";
    std::ofstream(secret) << "root's own\n";
    ::chmod(secret.c_str(), 0600);
    ::chmod(folder.c_str(), 01777);
    std::filesystem::create_symlink(secret, folder + "/kelvadro.ini");
    ::lchown((folder + "/kelvadro.ini").c_str(), kOther, kOther);
    kelvadro::WriteLevel(SettingsFile(folder), 2);
    const bool followed = kelvadro::ini::LoadFile(secret) != "root's own\n";
    std::printf("planted link: %s\n", followed ? "followed, the target was written"
                                               : "not followed, the target is untouched");
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(std::filesystem::path(secret).parent_path());
}

// The folder renamed back and forth while a copy writes: the temporary files left in it.
void FolderRenamed(int writes) {
    const std::string folder = MakeFolder();
    const std::string moved = folder + "-moved";
    const pid_t renamer = ::fork();
    if (renamer == 0) {
        for (;;) {
            std::error_code error;
            std::filesystem::rename(folder, moved, error);
            ::usleep(200);
            std::filesystem::rename(moved, folder, error);
            ::usleep(200);
        }
    }
    {
        const SettingsFile file(folder);
        for (int i = 0; i < writes; ++i) {
            SettingsChange(file).Put("Race", "k", std::to_string(i));
        }
    }
    ::kill(renamer, SIGKILL);
    ::waitpid(renamer, nullptr, 0);
    std::error_code error;
    std::filesystem::rename(moved, folder, error);
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        left += name != "kelvadro.ini" && name != ".kelvadro.ini.lock" ? 1 : 0;
    }
    std::printf("folder renamed during %d writes: %d temporary files left\n", writes, left);
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    for (const int writers : {3, 5, 8}) {
        StoppedAndKilled(writers, 3.0 * scale);
    }
    StoppedAtItsRename(3 * scale);
    StoppedHolderForTheWholeRun(1000 * scale);
    TwoAccounts("0733 folder, its owner and another account", 0733, kOwner, {kOwner, kOther},
                1000 * scale);
    TwoAccounts("0333 folder, root and another account", 0333, kOwner, {0, kOther}, 1000 * scale);
    TwoAccounts("0333 folder, two other accounts", 0333, kOwner, {kOwner, kOther}, 2000 * scale);
    RunningHolder(5 * scale);
    PlantedLink();
    FolderRenamed(300 * scale);
}
