// Arbitrary bytes as the settings file: every lookup of the game, then writes read back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "IniProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> broken = kelvadro::fuzz::CheckIniProperties(bytes)) {
        std::fprintf(stderr, "settings file property broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
