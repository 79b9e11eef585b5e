#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

}  // namespace kelvadro
