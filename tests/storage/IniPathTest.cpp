/*
 * Starts a separate probe program through a symbolic link to show that the settings path follows
 * the real program file, and checks in this process how a folder and the file name are joined.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "IniFolder.h"
#include "SettingsFile.h"

namespace kelvadro::storage_test {
namespace {

// If the pipe does not open, the result is empty and the caller's comparison fails.
std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    return output;
}

TEST(IniPath, IsBesideTheRealProgramNotItsLink) {
    const test_support::IniFolder folder;
    const std::filesystem::path program = std::filesystem::canonical(KELVADRO_INI_PATH_PROBE);
    const std::string link = folder.path() + "/kelvadro";
    std::filesystem::create_symlink(program, link);
    // The probe prints with puts, which adds the final newline.
    EXPECT_EQ(OutputOf(link), (program.parent_path() / "kelvadro.ini").string() + "\n");
}

TEST(IniPath, JoinsTheFolderWithOneSeparator) {
    EXPECT_EQ(SettingsFile("/").Choose().read, "/kelvadro.ini");
    EXPECT_EQ(SettingsFile("/games/kelvadro/").Choose().read, "/games/kelvadro/kelvadro.ini");
    EXPECT_EQ(SettingsFile("/games/kelvadro").Choose().read, "/games/kelvadro/kelvadro.ini");
}

}  // namespace
}  // namespace kelvadro::storage_test
