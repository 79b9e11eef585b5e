#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvadro::ini {

// The largest settings file the game reads. The game itself writes a few kilobytes; this leaves
// room for a file edited by hand, and keeps a huge file from holding the game up.
constexpr std::size_t kLargestFile = std::size_t{1} << 20U;

// Reads `path`: nullopt when it does not exist, cannot be read as a file or is larger than
// kLargestFile.
std::optional<std::string> LoadFile(const std::string& path);

// The file a write of `path` goes to: `path` itself, or through its symbolic links the file they
// name, so a linked settings file stays linked. A link that neither the writer nor root made is
// not followed (nullopt): in a folder every account may write, another account could point it at
// a file of the writer's.
std::optional<std::string> WriteTarget(const std::string& path);
std::string FolderOf(const std::string& path);

// One write's hold on a settings file: its folder, open for the whole write, so a write goes on
// in the folder it began in even when the folder is renamed meanwhile, and the lock every copy
// of the game, whatever its account, takes for that file: the file `.<name>.lock` beside it,
// made readable by every account, opened without following a link.
class LockedFolder {
  public:
    explicit LockedFolder(const std::string& file);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // False when the folder or the lock file cannot be opened: then nothing may be written.
    [[nodiscard]] bool opened() const { return lockFd_ >= 0; }
    // Takes the lock if no other writer holds it; never waits. The system drops the lock when
    // the process ends, also when it is killed.
    bool TryLock();
    // Replaces the file whole through a temporary file beside it, keeping its permissions;
    // never replaces a file the program may not write to nor writes one larger than
    // kLargestFile. Temporary files that killed writes left behind are removed first. Only
    // under the lock.
    bool Store(std::string_view bytes) const;

  private:
    std::string name_;
    int folderFd_ = -1;
    bool folderReadable_ = false;
    int lockFd_ = -1;
    bool locked_ = false;
};

// Tests stop a writer here, under the lock, between its read and its rename, to play a copy of
// the game that was stopped in the middle of a write.
void SetPauseBeforeReplace(std::function<void()> pause);

}  // namespace kelvadro::ini
