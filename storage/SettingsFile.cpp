#include "SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "IniFile.h"
#include "SettingsChange.h"

namespace kelvadro {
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

// The file a write goes to, its folder created first when it is the player's copy's. The real
// file, so a linked file and its target share one lock.
std::string PreparedWriteTarget(const SettingsFile& file) {
    const SettingsFile::Paths paths = file.Choose();
    if (paths.write.empty()) {
        return {};
    }
    if (paths.read != paths.write) {
        CreateFolders(ini::FolderOf(paths.write));
    }
    return ini::RealTarget(paths.write);
}

// However many other writers come in between, a change is tried again only so often.
constexpr int kWriteAttempts = 20;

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

SettingsFile::Paths SettingsFile::Choose() const {
    if (folder_.empty()) {
        return {};
    }
    const std::string beside = FileIn(folder_);
    const bool installed = IsInstalledTree(folder_);
    if (!installed && (copyFolder_.empty() || MayWriteIn(folder_))) {
        return {beside, beside};
    }
    if (copyFolder_.empty()) {
        return {beside, {}};
    }
    const std::string copy = FileIn(copyFolder_);
    return {IsMissing(copy) ? beside : copy, copy};
}

std::optional<std::string> SettingsFile::Load() const {
    const std::string path = Choose().read;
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
    : file_(file), lock_(PreparedWriteTarget(file)) {}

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
    Apply([&](SettingsEdit& edit) { edit.Put(section, key, value); });
}

void SettingsChange::Apply(const std::function<void(SettingsEdit&)>& edit) const {
    try {
        for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
            // Chosen again under the lock: another game may have created the copy meanwhile.
            const SettingsFile::Paths paths = file_.Choose();
            if (paths.write.empty()) {
                return;
            }
            const std::optional<std::string> bytes = ini::LoadFile(paths.read);
            // Something that is there but cannot be read must never give way to a file holding
            // only this change's keys. (A copy made from an unreadable file beside the program
            // replaces nothing.)
            if (!bytes && !IsMissing(paths.read) && paths.read == paths.write) {
                return;
            }
            SettingsEdit edited(bytes);
            edit(edited);
            if (!edited.changed()) {
                return;
            }
            const auto unchanged = [&] {
                const SettingsFile::Paths now = file_.Choose();
                return now.read == paths.read && now.write == paths.write &&
                       ini::LoadFile(now.read) == bytes;
            };
            if (ini::StoreFile(paths.write, *edited.bytes(), unchanged) !=
                ini::StoreResult::kChanged) {
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        // The write is lost, as any other failed write is.
    }
}

}  // namespace kelvadro
