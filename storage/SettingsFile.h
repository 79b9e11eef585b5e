#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvadro {

class ChangeQueue;
struct SettingsPlace;

// Which kelvadro.ini the game reads and writes. The window, the restores and the high scores
// are given one, so a test can point them all at folders of its own.
//
// The file lies beside the program. Where the player may not write in the program's folder, or
// the folder lies under /usr or /opt (a system install, root's play included), the player's own
// copy in `copyFolder` takes its place: until the copy
// exists, reads see the file beside the program (which may hold an administrator's defaults)
// and the first write creates the copy from those bytes. Whether the folder may be written and
// whether the copy exists yet are asked at every call. The program's folder is held open: moved
// while the game runs, the file goes with it; deleted, there is no file to read or write (not a
// copy elsewhere that would start without the records).
//
// A key is read with Read; every write goes through a SettingsChange (SettingsChange.h). Copies
// of a SettingsFile share this game's changes that still wait for the lock, and every read sees
// them.
class SettingsFile {
  public:
    // The running program's file (its folder found once, here, links resolved), and the
    // player's copy under $XDG_CONFIG_HOME or ~/.config.
    static SettingsFile OfThisProgram();
    // kelvadro.ini in `folder` (none when empty), and `copyFolder` for the copy (none when
    // empty).
    explicit SettingsFile(std::string folder, std::string copyFolder = {});

    // Where reads and writes go now; empty when the program's folder cannot be found.
    struct Paths {
        std::string read;
        std::string write;
    };
    [[nodiscard]] Paths Choose() const;
    // The file's bytes as a read sees them now, this game's waiting changes made on them;
    // nullopt when there are none to read.
    [[nodiscard]] std::optional<std::string> Load() const;
    // The value of section/key, or the empty text; silent on every failure.
    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;

    // How long a game whose window has closed stays, windowless, to write the changes that wait
    // for another copy's lock; what is still waiting then is lost. A stopped copy of the game
    // (Ctrl-Z, a debugger) is the one thing that holds the lock that long.
    static constexpr std::chrono::seconds kLastWritesPatience{60};
    // Waits up to `patience` for this game's waiting changes to reach the file; true when none
    // is left.
    bool WaitForWrites(std::chrono::milliseconds patience) const;

  private:
    friend class SettingsChange;

    std::shared_ptr<const SettingsPlace> place_;
    std::shared_ptr<ChangeQueue> changes_;
};

// The folder of the player's copy: $XDG_CONFIG_HOME/kelvadro when that is an absolute path,
// otherwise $HOME/.config/kelvadro; empty without either.
std::string CopyFolderFrom(const char* xdgConfigHome, const char* home);

}  // namespace kelvadro
