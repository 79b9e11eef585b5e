#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "SettingsFile.h"

namespace kelvadro::test_support {

// A temporary folder for a settings file of the test's own, removed with everything in it.
class IniFolder {
  public:
    IniFolder() : path_(MakeFolder()), settings_(path_) {}
    ~IniFolder() {
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    IniFolder(const IniFolder&) = delete;
    IniFolder& operator=(const IniFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // The settings file in this folder, to hand to what reads and writes it.
    [[nodiscard]] const SettingsFile& settings() const { return settings_; }
    [[nodiscard]] std::string file() const { return path_ + "/kelvadro.ini"; }

    void Write(std::string_view bytes) const {
        std::ofstream(file(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] std::optional<std::string> Read() const {
        std::ifstream in(file(), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What the folder holds besides the settings file and its lock file: a write must leave
    // nothing behind.
    [[nodiscard]] std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename() != "kelvadro.ini" &&
                entry.path().filename() != ".kelvadro.ini.lock") {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

  private:
    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvadro-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        return pattern;
    }

    std::string path_;
    SettingsFile settings_;
};

}  // namespace kelvadro::test_support
