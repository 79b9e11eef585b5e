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
enum class StoreResult {
    kStored,
    // Another writer replaced the file since the new bytes were made from it: nothing replaced.
    kChanged,
    kFailed,
};
// Replaces `path` whole through a temporary file beside it, keeping its permissions; never
// replaces a file the program may not write to nor writes one larger than kLargestFile.
// Temporary files that killed writes left behind are removed first. `unchanged` is asked right
// before the rename, once the new bytes are on disk: whether the file is still the one the new
// bytes were made from.
StoreResult StoreFile(const std::string& path, std::string_view bytes,
                      const std::function<bool()>& unchanged);

// Tests stop a writer here, between its read and its rename, to play a copy of the game that
// was stopped in the middle of a write.
void SetPauseBeforeReplace(std::function<void()> pause);

// The file the path names, through any links, so a linked settings file stays linked.
std::string RealTarget(const std::string& path);
std::string FolderOf(const std::string& path);

// An exclusive lock against every other process that takes it for the same file, held while
// the object lives and released by the system when the process ends, also when it is killed.
// It locks the file's folder, which needs no right to write there; where the folder may be
// written but not read (so not opened), a lock file beside the file stands in for it. The
// lock is not had (and the holder goes on without it) when neither can be opened, when the
// process holding it is stopped, or keeps it longer than a write takes (two seconds while it
// runs, half a second where it cannot be found): a write never counts on the lock alone to keep
// what others wrote (see StoreFile's `unchanged`).
class FolderLock {
  public:
    explicit FolderLock(const std::string& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

}  // namespace kelvadro::ini
