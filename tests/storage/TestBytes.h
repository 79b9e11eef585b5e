#pragma once

#include <string>
#include <string_view>

namespace kelvadro::storage_test {

// UTF-16LE bytes of a text, as a file written by a Unicode-aware editor holds it.
inline std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFFU);
        bytes += static_cast<char>(unit >> 8U);
    }
    return bytes;
}

inline std::string Utf16LeFile(std::u16string_view text) { return "\xFF\xFE" + Utf16Le(text); }

inline std::string Utf8BomFile(std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); }

}  // namespace kelvadro::storage_test
