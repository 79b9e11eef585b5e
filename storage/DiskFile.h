#pragma once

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
// Replaces `path` whole through a temporary file beside it, keeping its permissions; silent on
// failure, and never replaces a file the program may not write to nor writes one larger than
// kLargestFile. Temporary files that killed writes left behind are removed first.
void StoreFile(const std::string& path, std::string_view bytes);

// The file the path names, through any links, so a linked settings file stays linked.
std::string RealTarget(const std::string& path);
std::string FolderOf(const std::string& path);

// An exclusive lock on a folder against every other process that takes it, held while the
// object lives and released by the system when the process ends, also when it is killed. It
// needs no right to write in the folder. The lock is not had (and the holder goes on without
// it, as before there were locks) when the folder cannot be opened, or when another process has
// held it for seconds, which only a stopped process does.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

}  // namespace kelvadro::ini
