#include "DiskFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace kelvadro::ini {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    // Closes now, as a failed close can be the first sign of a write that did not reach the disk.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string_view NameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string InFolder(const std::string& folder, std::string_view name) {
    return (folder == "/" ? "" : folder) + "/" + std::string(name);
}

// Temporary files are named ".<file>.<process id>.<count>".
std::string TemporaryPrefix(const std::string& path) {
    std::string prefix = ".";
    prefix.append(NameOf(path)).append(".");
    return prefix;
}

// The process that wrote a temporary file of the settings file, from its name, or nullopt for a
// name of another pattern.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [afterPid, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || afterPid == name.data() + name.size() ||
        *afterPid != '.') {
        return std::nullopt;
    }
    const std::string_view count =
        name.substr(static_cast<std::size_t>(afterPid + 1 - name.data()));
    const bool digits = !count.empty() && count.find_first_not_of("0123456789") == count.npos;
    return digits ? std::optional<pid_t>(pid) : std::nullopt;
}

bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A write killed between creating its temporary file and the rename leaves that file behind.
void RemoveLeftTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string prefix = TemporaryPrefix(path);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
        if (writer && *writer != ::getpid() && !IsRunning(*writer)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// A name of its own beside the file, so the rename that follows stays on one file system.
std::optional<std::string> CreateTemporaryBeside(const std::string& path, int& fd) {
    static unsigned counter = 0;
    const std::string stem =
        InFolder(FolderOf(path), TemporaryPrefix(path) + std::to_string(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem + "." + std::to_string(counter++);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return name;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::function<void()>& PauseBeforeReplace() {
    static std::function<void()> pause;
    return pause;
}

// A folder the player may write but not read cannot be opened to lock it; this file beside the
// settings file is locked there instead.
int OpenLockFile(const std::string& file) {
    std::string name = ".";
    name.append(NameOf(file)).append(".lock");
    return ::open(InFolder(FolderOf(file), name).c_str(),
                  O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
}

int OpenLockTarget(const std::string& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 || errno != EACCES ? fd : OpenLockFile(file);
}

// The process holding a whole-file lock on what `fd` names, as the system lists it; nullopt
// where it lists none (or one that lives outside this process's view).
std::optional<pid_t> LockHolder(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    char object[64];
    std::snprintf(object, sizeof object, "%02x:%02x:%llu", major(status.st_dev),
                  minor(status.st_dev), static_cast<unsigned long long>(status.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 22844 fe:00:10953362 0 EOF"; waiters are marked "->".
        std::istringstream fields(line);
        std::string number;
        std::string kind;
        std::string mode;
        std::string access;
        long pid = 0;
        std::string lockedObject;
        if (fields >> number >> kind >> mode >> access >> pid >> lockedObject && kind == "FLOCK" &&
            lockedObject == object && pid > 0) {
            return static_cast<pid_t>(pid);
        }
    }
    return std::nullopt;
}

// Stopped by a signal or by a debugger: its state in /proc/<pid>/stat, after the name's ')'.
bool IsStopped(pid_t pid) {
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() &&
           (stat[nameEnd + 2] == 'T' || stat[nameEnd + 2] == 't');
}

enum class Holder { kStopped, kRunning, kUnknown };

// kUnknown where the system's lock table does not name the holder by this file's device (some
// layered file systems).
Holder HolderOf(int fd) {
    const std::optional<pid_t> holder = LockHolder(fd);
    if (!holder) {
        return Holder::kUnknown;
    }
    return IsStopped(*holder) ? Holder::kStopped : Holder::kRunning;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RealTarget(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::optional<std::string> LoadFile(const std::string& path) {
    // Not blocking keeps a pipe or device put in the file's place from holding the game up.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > kLargestFile) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > kLargestFile) {
            return std::nullopt;
        }
    }
}

StoreResult StoreFile(const std::string& path, std::string_view bytes,
                      const std::function<bool()>& unchanged) {
    if (bytes.size() > kLargestFile) {
        return StoreResult::kFailed;
    }
    const std::string target = RealTarget(path);
    const std::string folder = FolderOf(target);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return StoreResult::kFailed;
    }
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return StoreResult::kFailed;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return StoreResult::kFailed;
    }

    RemoveLeftTemporaries(target);
    int rawFd = -1;
    const std::optional<std::string> temporary = CreateTemporaryBeside(target, rawFd);
    if (!temporary) {
        return StoreResult::kFailed;
    }
    FileDescriptor fd(rawFd);
    bool ok = true;
    if (exists) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // A file of another user stays theirs where that can be given back (as root); where
            // it cannot, the new file is the writer's own, as any file it creates.
            [[maybe_unused]] const int given = ::fchown(fd.get(), old.st_uid, old.st_gid);
        }
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    if (ok && PauseBeforeReplace()) {
        PauseBeforeReplace()();
    }
    // A writer that went on without the lock, or was stopped holding it, must not put back what
    // it read over what another wrote since.
    const bool current = ok && unchanged();
    if (!current || ::rename(temporary->c_str(), target.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return ok && !current ? StoreResult::kChanged : StoreResult::kFailed;
    }
    // The rename itself lives in the folder; without this a power cut could still undo it.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) {
        static_cast<void>(::fsync(folderFd.get()));
    }
    return StoreResult::kStored;
}

void SetPauseBeforeReplace(std::function<void()> pause) { PauseBeforeReplace() = std::move(pause); }

FolderLock::FolderLock(const std::string& file) : fd_(file.empty() ? -1 : OpenLockTarget(file)) {
    // A write holds the lock for milliseconds, its flushes included. A stopped holder (Ctrl-Z,
    // a debugger) would hold it for as long as it stays stopped, so it is not waited for. A
    // running one is still writing: on a loaded machine its flushes alone took over half a
    // second, and going on without the lock then could lose one of its keys. A holder that
    // cannot be told apart gets what a player barely notices.
    constexpr auto kPatienceWithRunningHolder = std::chrono::seconds(2);
    constexpr auto kPatienceWithUnknownHolder = std::chrono::milliseconds(500);
    constexpr int kPollsBetweenLooks = 10;
    const auto start = std::chrono::steady_clock::now();
    Holder holder = Holder::kUnknown;
    for (int poll = 0; fd_ >= 0; ++poll) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (poll % kPollsBetweenLooks == 0) {
            holder = HolderOf(fd_);
        }
        const auto patience = holder == Holder::kRunning
                                  ? std::chrono::steady_clock::duration(kPatienceWithRunningHolder)
                                  : std::chrono::steady_clock::duration(kPatienceWithUnknownHolder);
        if (holder == Holder::kStopped || std::chrono::steady_clock::now() - start >= patience) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace kelvadro::ini
