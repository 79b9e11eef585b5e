#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "ChangeQueue.h"
#include "DiskFile.h"
#include "IniFile.h"
#include "SettingsChange.h"

namespace kelvadro {

// Where the file lies: the program's folder, held open (when it is there at the start) so the
// file follows the folder when it moves, and the folder of the player's copy.
struct SettingsPlace {
    SettingsPlace(std::string programFolder, std::string copyFolder)
        : folder(std::move(programFolder)),
          copy(std::move(copyFolder)),
          fd(folder.empty() ? -1 : ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~SettingsPlace() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    SettingsPlace(const SettingsPlace&) = delete;
    SettingsPlace& operator=(const SettingsPlace&) = delete;

    const std::string folder;
    const std::string copy;
    const int fd;
};

namespace {

constexpr std::string_view kIniFileName = "kelvadro.ini";

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// A program in the root folder keeps its file there, with no doubled separator.
std::string FileIn(const std::string& folder) {
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(kIniFileName);
}

// Also where a folder on the way is a file: nothing can lie there, as where nothing does.
bool IsMissing(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool MayWriteIn(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// /usr and /opt hold what a package installed, the same for every account and never changed by
// a running program, so root playing an installed game leaves them as the package made them.
bool IsInstalledTree(std::string_view folder) {
    for (const std::string_view tree : {"/usr", "/opt"}) {
        if (folder.starts_with(tree) &&
            (folder.size() == tree.size() || folder[tree.size()] == '/')) {
            return true;
        }
    }
    return false;
}

// The copy's folder and those above it, private to the player as configuration folders are.
void CreateFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) {
            return;
        }
    }
}

bool SameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The program's folder now: where it was, or where it was moved to; empty once it is deleted
// and nothing has taken its place.
std::string ProgramFolderNow(const SettingsPlace& place) {
    struct stat held {};
    if (place.fd < 0 || ::fstat(place.fd, &held) != 0) {
        return place.folder;
    }
    struct stat named {};
    const bool there = ::stat(place.folder.c_str(), &named) == 0;
    if (there && SameFolder(held, named)) {
        return place.folder;
    }
    if (held.st_nlink == 0) {
        // Deleted; a folder made again in its place (a new install) is the program's now.
        return there ? place.folder : std::string();
    }
    char moved[PATH_MAX];
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + std::to_string(place.fd)).c_str(), moved, sizeof moved);
    return length > 0 && static_cast<std::size_t>(length) < sizeof moved
               ? std::string(moved, static_cast<std::size_t>(length))
               : place.folder;
}

SettingsFile::Paths ChooseIn(const SettingsPlace& place) {
    const std::string folder = ProgramFolderNow(place);
    if (folder.empty()) {
        return {};
    }
    const std::string beside = FileIn(folder);
    const bool installed = IsInstalledTree(folder);
    if (!installed && (place.copy.empty() || MayWriteIn(folder))) {
        return {beside, beside};
    }
    if (place.copy.empty()) {
        return {beside, {}};
    }
    const std::string copy = FileIn(place.copy);
    return {IsMissing(copy) ? beside : copy, copy};
}

bool Changes(const ChangeQueue::Edit& edit, std::optional<std::string> bytes) {
    SettingsEdit edited(std::move(bytes));
    edit(edited);
    return edited.changed();
}

// However often the place of the file changes under a write, a change is tried again only so
// often.
constexpr int kWriteAttempts = 20;

// One change, made under the lock of the file it writes, from the read it is made on through
// the rename; false when another writer holds the lock and `keepWaiting` says no more.
bool WriteChange(const SettingsPlace& place, const ChangeQueue::Edit& edit,
                 const std::function<bool()>& keepWaiting, const std::function<void()>& locked) {
    try {
        for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
            SettingsFile::Paths paths = ChooseIn(place);
            if (paths.write.empty() || !Changes(edit, ini::LoadFile(paths.read))) {
                // Nothing to write: as a write made at this read, before any other copy's next.
                return true;
            }
            if (paths.read != paths.write) {
                CreateFolders(ini::FolderOf(paths.write));
            }
            const std::optional<std::string> target = ini::WriteTarget(paths.write);
            if (!target) {
                return true;
            }
            ini::LockedFolder folder(*target);
            if (!folder.opened()) {
                return true;
            }
            while (!folder.TryLock()) {
                if (!keepWaiting()) {
                    return false;
                }
            }
            // Chosen again under the lock: another game may have created the copy meanwhile,
            // or the folder may have become one the player may not write in.
            paths = ChooseIn(place);
            if (paths.write.empty() || ini::WriteTarget(paths.write) != target) {
                continue;
            }
            locked();
            const std::optional<std::string> bytes = ini::LoadFile(paths.read);
            // Something that is there but cannot be read must never give way to a file holding
            // only this change's keys. (A copy made from an unreadable file beside the program
            // replaces nothing.)
            if (!bytes && !IsMissing(paths.read) && paths.read == paths.write) {
                return true;
            }
            SettingsEdit edited(bytes);
            edit(edited);
            if (edited.changed()) {
                static_cast<void>(folder.Store(*edited.bytes()));
            }
            return true;
        }
    } catch (const std::bad_alloc&) {
        // The write is lost, as any other failed write is.
    }
    return true;
}

}  // namespace

SettingsFile SettingsFile::OfThisProgram() {
    return SettingsFile(ProgramFolder(),
                        CopyFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

std::string CopyFolderFrom(const char* xdgConfigHome, const char* home) {
    // Relative paths in these variables are invalid and ignored, as the desktops do.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/kelvadro";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + (std::string_view(home).ends_with('/') ? "" : "/") +
               ".config/kelvadro";
    }
    return {};
}

SettingsFile::SettingsFile(std::string folder, std::string copyFolder)
    : place_(std::make_shared<const SettingsPlace>(std::move(folder), std::move(copyFolder))),
      changes_(std::make_shared<ChangeQueue>(
          [place = place_](const ChangeQueue::Edit& edit, const std::function<bool()>& keepWaiting,
                           const std::function<void()>& locked) {
              return WriteChange(*place, edit, keepWaiting, locked);
          })) {}

SettingsFile::Paths SettingsFile::Choose() const { return ChooseIn(*place_); }

bool SettingsFile::WaitForWrites(std::chrono::milliseconds patience) const {
    return changes_->WaitUntilWritten(patience);
}

std::optional<std::string> SettingsFile::Load() const {
    const std::string path = Choose().read;
    return changes_->WithWaiting(path.empty() ? std::nullopt : ini::LoadFile(path));
}

std::string SettingsFile::Read(std::string_view section, std::string_view key) const {
    try {
        const std::optional<std::string> bytes = Load();
        return bytes ? ini::ReadValue(*bytes, section, key) : std::string();
    } catch (const std::bad_alloc&) {
        // Out of memory reads as no file, like any other file that cannot be read.
        return {};
    }
}

SettingsChange::SettingsChange(const SettingsFile& file) : file_(file) {}

std::string SettingsEdit::Read(std::string_view section, std::string_view key) const {
    return bytes_ ? ini::ReadValue(*bytes_, section, key) : std::string();
}

void SettingsEdit::Put(std::string_view section, std::string_view key, std::string_view value) {
    if (std::optional<std::string> updated = ini::WriteValue(bytes_, section, key, value)) {
        bytes_ = std::move(updated);
        changed_ = true;
    }
}

void SettingsChange::Put(std::string_view section, std::string_view key,
                         std::string_view value) const {
    Apply([section = std::string(section), key = std::string(key),
           value = std::string(value)](SettingsEdit& edit) { edit.Put(section, key, value); });
}

void SettingsChange::Apply(std::function<void(SettingsEdit&)> edit) const {
    try {
        file_.changes_->Submit(std::move(edit));
    } catch (const std::exception&) {
        // No memory or no thread to wait with: the write is lost, as any other failed write is.
    }
}

}  // namespace kelvadro
