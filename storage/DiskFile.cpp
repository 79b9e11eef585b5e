#include "DiskFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>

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
void RemoveLeftTemporaries(int folderFd, const std::string& name) {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (dir == nullptr) {
        if (listFd >= 0) {
            ::close(listFd);
        }
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
        if (writer && *writer != ::getpid() && !IsRunning(*writer)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// A name of its own beside the file, so the rename that follows stays on one file system.
std::optional<std::string> CreateTemporaryBeside(int folderFd, const std::string& name, int& fd) {
    static std::atomic<unsigned> counter = 0;
    const std::string stem = TemporaryPrefix(name) + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = stem + "." + std::to_string(counter++);
        fd = ::openat(folderFd, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            return temporary;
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

// The lock file every account opens: readable by all (a read-only descriptor takes the lock),
// whoever made it and whatever their umask. Made with O_EXCL, as in a sticky folder an O_CREAT
// open of another account's file is refused; never a link, nor a pipe that would block the open.
int OpenLockFile(int folderFd, const std::string& name) {
    const std::string lockName = "." + name + ".lock";
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd =
            ::openat(folderFd, lockName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat status {};
            if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
                return fd;
            }
            ::close(fd);
            return -1;
        }
        if (errno != ENOENT) {
            return -1;
        }
        const int made = ::openat(folderFd, lockName.c_str(),
                                  O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (made >= 0) {
            static_cast<void>(::fchmod(made, 0644));
            return made;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

bool MayReplace(int folderFd, const std::string& name, const struct stat& status) {
    return S_ISREG(status.st_mode) && ::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// The file's mode as it is right before the rename, given to the new bytes: a file made
// read-only meanwhile is not replaced (false), one given other permissions keeps them.
bool TakeTheModeOfNow(int folderFd, const std::string& name, int temporaryFd) {
    struct stat now {};
    if (::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    return MayReplace(folderFd, name, now) && ::fchmod(temporaryFd, now.st_mode & 07777) == 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> WriteTarget(const std::string& path) {
    constexpr int kMostLinks = 40;
    std::string current = path;
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            // Nothing there yet: the first write creates the file.
            return errno == ENOENT ? std::optional<std::string>(current) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return current;
        }
        if (status.st_uid != ::geteuid() && status.st_uid != 0) {
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
            return std::nullopt;
        }
        const std::string_view next(target, static_cast<std::size_t>(length));
        current = next.starts_with('/') ? std::string(next) : InFolder(FolderOf(current), next);
    }
    return std::nullopt;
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

LockedFolder::LockedFolder(const std::string& file) : name_(NameOf(file)) {
    const std::string folder = FolderOf(file);
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folderReadable_ = folderFd_ >= 0;
    if (folderFd_ < 0 && errno == EACCES) {
        // A folder the player may write but not list is still a place to write in.
        folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folderFd_ >= 0) {
        lockFd_ = OpenLockFile(folderFd_, name_);
    }
}

LockedFolder::~LockedFolder() {
    for (const int fd : {lockFd_, folderFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool LockedFolder::TryLock() {
    if (!locked_ && lockFd_ >= 0) {
        locked_ = ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
    }
    return locked_;
}

bool LockedFolder::Store(std::string_view bytes) const {
    if (!locked_ || bytes.size() > kLargestFile) {
        return false;
    }
    struct stat old {};
    const bool exists = ::fstatat(folderFd_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if ((!exists && errno != ENOENT) || (exists && !MayReplace(folderFd_, name_, old)) ||
        ::faccessat(folderFd_, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }

    RemoveLeftTemporaries(folderFd_, name_);
    int rawFd = -1;
    const std::optional<std::string> temporary = CreateTemporaryBeside(folderFd_, name_, rawFd);
    if (!temporary) {
        return false;
    }
    FileDescriptor fd(rawFd);
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // A file of another user stays theirs where that can be given back (as root); where it
        // cannot, the new file is the writer's own, as any file it creates.
        [[maybe_unused]] const int given = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    bool ok = (!exists || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
              WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (ok && PauseBeforeReplace()) {
        PauseBeforeReplace()();
    }
    ok = ok && TakeTheModeOfNow(folderFd_, name_, fd.get());
    ok = fd.Close() && ok;
    if (!ok || ::renameat(folderFd_, temporary->c_str(), folderFd_, name_.c_str()) != 0) {
        ::unlinkat(folderFd_, temporary->c_str(), 0);
        return false;
    }
    // The rename itself lives in the folder; without this a power cut could still undo it.
    if (folderReadable_) {
        static_cast<void>(::fsync(folderFd_));
    }
    return true;
}

void SetPauseBeforeReplace(std::function<void()> pause) { PauseBeforeReplace() = std::move(pause); }

}  // namespace kelvadro::ini
