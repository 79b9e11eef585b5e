#pragma once

#include <string>
#include <utility>

namespace kelvadro {

// Which kelvadro.ini the game reads and writes. The window, the restores and the high scores
// are given one, so a test can point them all at a folder of its own.
class SettingsFile {
  public:
    // kelvadro.ini beside the running program (links resolved), found anew at every call.
    static SettingsFile BesideProgram() { return SettingsFile(std::string()); }
    // kelvadro.ini in `folder`.
    explicit SettingsFile(std::string folder) : folder_(std::move(folder)) {}

    // The file's path, or the empty text when the program's folder cannot be found.
    [[nodiscard]] std::string Path() const;

  private:
    std::string folder_;  // empty: the running program's folder
};

}  // namespace kelvadro
