#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "SettingsEdit.h"
#include "SettingsFile.h"

namespace kelvadro {

// A change of the settings file made as one step against every other copy of the game: it is
// made under the file's lock, held from the read it is made on through the replace, so two
// games writing at once never throw away each other's keys, and the file is never replaced
// without it. Reads alone need no lock, as a replace is one rename. When another copy holds the
// lock, the change waits for it outside the caller (ChangeQueue.h): the caller goes on at once,
// and this game's reads see the change meanwhile.
class SettingsChange {
  public:
    explicit SettingsChange(const SettingsFile& file);

    [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const {
        return file_.Read(section, key);
    }
    // Silent on every failure, as any write of the settings file.
    void Put(std::string_view section, std::string_view key, std::string_view value) const;
    // The keys `edit` puts, written in one replace: a kill leaves all of them or none. `edit`
    // may run later, on another thread, and more than once, each time on the file as it is
    // then: it keeps copies of what it needs (no references to the caller's variables) and
    // puts values, so that made twice it gives what it gives once.
    void Apply(std::function<void(SettingsEdit&)> edit) const;

  private:
    const SettingsFile& file_;
};

}  // namespace kelvadro
