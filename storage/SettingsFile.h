#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "DiskFile.h"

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
    // The file's bytes as a read sees them now; nullopt when there are none to read.
    [[nodiscard]] std::optional<std::string> Load() const;
    // The value of section/key, or the empty text; silent on every failure.
    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;

  private:
    std::string folder_;  // empty: the running program's folder
};

// A change of the settings file made as one step against every other copy of the game: the
// lock on the file's folder is held from the first read to the last replace, so two games
// writing at once never throw away each other's keys. Reads alone need no lock, as a replace is
// one rename.
class SettingsChange {
  public:
    explicit SettingsChange(const SettingsFile& file);

    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const {
        return file_.Read(section, key);
    }
    // Silent on every failure, as any write of the settings file.
    void Put(std::string_view section, std::string_view key, std::string_view value) const;

  private:
    const SettingsFile& file_;
    ini::FolderLock lock_;
};

}  // namespace kelvadro
