#include "SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <new>

#include "IniFile.h"

namespace kelvadro {
namespace {

constexpr std::string_view kIniFileName = "kelvadro.ini";

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

bool IsMissing(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// The folder whose lock guards the file: the real file's, so a linked file and its target
// share one lock.
std::string LockedFolder(const std::string& path) {
    return path.empty() ? std::string() : ini::FolderOf(ini::RealTarget(path));
}

}  // namespace

std::string SettingsFile::Path() const {
    const std::string folder = folder_.empty() ? ProgramFolder() : folder_;
    if (folder.empty()) {
        return {};
    }
    // A program in the root folder keeps its file there, with no doubled separator.
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(kIniFileName);
}

std::optional<std::string> SettingsFile::Load() const {
    const std::string path = Path();
    return path.empty() ? std::nullopt : ini::LoadFile(path);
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

SettingsChange::SettingsChange(const SettingsFile& file)
    : file_(file), lock_(LockedFolder(file.Path())) {}

void SettingsChange::Put(std::string_view section, std::string_view key,
                         std::string_view value) const {
    try {
        const std::string path = file_.Path();
        if (path.empty()) {
            return;
        }
        const std::optional<std::string> bytes = ini::LoadFile(path);
        // Something that is there but cannot be read must never give way to a file holding
        // this one key.
        if (!bytes && !IsMissing(path)) {
            return;
        }
        if (const std::optional<std::string> updated =
                ini::WriteValue(bytes, section, key, value)) {
            ini::StoreFile(path, *updated);
        }
    } catch (const std::bad_alloc&) {
        // The write is lost, as any other failed write is.
    }
}

}  // namespace kelvadro
