#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "DiskFile.h"
#include "SettingsFile.h"

namespace kelvadro {

// The file's bytes as one change makes them: its reads see its own puts.
class SettingsEdit {
  public:
    explicit SettingsEdit(std::optional<std::string> bytes) : bytes_(std::move(bytes)) {}

    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
    void Put(std::string_view section, std::string_view key, std::string_view value);

    [[nodiscard]] bool changed() const { return changed_; }
    [[nodiscard]] const std::optional<std::string>& bytes() const { return bytes_; }

  private:
    std::optional<std::string> bytes_;
    bool changed_ = false;
};

// A change of the settings file made as one step against every other copy of the game: the
// lock on the written file's folder is held from the first read to the last replace, so two
// games writing at once never throw away each other's keys. Reads alone need no lock, as a
// replace is one rename. A game that had to go on without the lock (another one stopped
// holding it) still keeps what others wrote: a change is made again on the file as it is
// whenever another game replaced it in the meantime.
class SettingsChange {
  public:
    explicit SettingsChange(const SettingsFile& file);

    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const {
        return file_.Read(section, key);
    }
    // Silent on every failure, as any write of the settings file.
    void Put(std::string_view section, std::string_view key, std::string_view value) const;
    // The keys `edit` puts, written in one replace: a kill leaves all of them or none. `edit`
    // may run more than once, each time on the file as it is then.
    void Apply(const std::function<void(SettingsEdit&)>& edit) const;

  private:
    const SettingsFile& file_;
    ini::FolderLock lock_;
};

}  // namespace kelvadro
