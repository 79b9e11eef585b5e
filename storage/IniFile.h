#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvadro::ini {

// The settings file's rules on raw bytes, as a Japanese Windows system reads and writes them.
// Section and key names are ASCII; values are UTF-8 here and code page 932 (or the file's own
// UTF-16LE / UTF-8 mark) on disk.

// The value of section/key in the file's bytes, or the empty text.
std::string ReadValue(std::string_view fileBytes, std::string_view section, std::string_view key);

// The file's bytes after writing section/key = value, or nullopt when the bytes stay as they
// are (the key already holds that value). `fileBytes` is nullopt for a file that does not exist.
std::optional<std::string> WriteValue(const std::optional<std::string>& fileBytes,
                                      std::string_view section, std::string_view key,
                                      std::string_view value);

}  // namespace kelvadro::ini
