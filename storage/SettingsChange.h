#pragma once

#include <string>
#include <string_view>

#include "DiskFile.h"
#include "SettingsFile.h"

namespace kelvadro {

// A change of the settings file made as one step against every other copy of the game: the
// lock on the written file's folder is held from the first read to the last replace, so two
// games writing at once never throw away each other's keys. Reads alone need no lock, as a
// replace is one rename.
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
