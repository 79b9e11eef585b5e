#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvadro {

// Which kelvadro.ini the game reads and writes. The window, the restores and the high scores
// are given one, so a test can point them all at folders of its own.
//
// The file lies beside the program. Where the player may not write in the program's folder, or
// the folder lies under /usr or /opt (a system install, root's play included), the player's own
// copy in `copyFolder` takes its place: until the copy
// exists, reads see the file beside the program (which may hold an administrator's defaults)
// and the first write creates the copy from those bytes. Whether the folder may be written and
// whether the copy exists yet are asked at every call.
//
// A key is read with Read; every write goes through a SettingsChange (SettingsChange.h), which
// holds the lock for the keys written together.
class SettingsFile {
  public:
    // The running program's file (its folder found once, here, links resolved), and the
    // player's copy under $XDG_CONFIG_HOME or ~/.config.
    static SettingsFile OfThisProgram();
    // kelvadro.ini in `folder` (none when empty), and `copyFolder` for the copy (none when
    // empty).
    explicit SettingsFile(std::string folder, std::string copyFolder = {})
        : folder_(std::move(folder)), copyFolder_(std::move(copyFolder)) {}

    // Where reads and writes go now; empty when the program's folder cannot be found.
    struct Paths {
        std::string read;
        std::string write;
    };
    [[nodiscard]] Paths Choose() const;
    // The file's bytes as a read sees them now; nullopt when there are none to read.
    [[nodiscard]] std::optional<std::string> Load() const;
    // The value of section/key, or the empty text; silent on every failure.
    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;

  private:
    std::string folder_;
    std::string copyFolder_;
};

// The folder of the player's copy: $XDG_CONFIG_HOME/kelvadro when that is an absolute path,
// otherwise $HOME/.config/kelvadro; empty without either.
std::string CopyFolderFrom(const char* xdgConfigHome, const char* home);

}  // namespace kelvadro
