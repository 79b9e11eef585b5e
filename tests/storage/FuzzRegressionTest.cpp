#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "IniProperties.h"

namespace kelvadro::storage_test {
namespace {

// Every input the fuzzer once broke, and its seed files, must keep every promise of the file.
void CheckEveryInputIn(const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(fuzz::CheckIniProperties(bytes), std::nullopt) << entry.path();
    }
}

TEST(FuzzInputs, SeedsKeepEveryPromise) {
    const std::filesystem::path seeds = std::filesystem::path(KELVADRO_FUZZ_FOLDER) / "corpus";
    ASSERT_FALSE(std::filesystem::is_empty(seeds));
    CheckEveryInputIn(seeds);
}

TEST(FuzzInputs, RegressionsKeepEveryPromise) {
    CheckEveryInputIn(std::filesystem::path(KELVADRO_FUZZ_FOLDER) / "regressions");
}

}  // namespace
}  // namespace kelvadro::storage_test
