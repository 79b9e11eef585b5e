// Which file the game reads and writes: the one beside the program, or the player's own copy
// where the program's folder is not the player's to write.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "DiskFile.h"
#include "IniFile.h"
#include "IniFolder.h"
#include "Settings.h"
#include "SettingsChange.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::IniFolder;
using test_support::PrintTo;
using test_support::RowName;

const std::string kSystem = "[Game]\r\nLevel=1\r\n[Location]\r\nLeft=5\r\n";
// Only the value of Level differs from kSystem; the other section and the CRLF line ends must come
// through a write unchanged.
const std::string kSystemWritten = "[Game]\r\nLevel=2\r\n[Location]\r\nLeft=5\r\n";
const std::string kUtf8System = "\xEF\xBB\xBF[Game]\r\nLevel=1\r\n";
// Level is 0 here and 1 in kSystem, so the value read tells which of the two files it came from.
const std::string kCopy = "[Game]\r\nLevel=0\r\n";

struct ChoiceCase {
    const char* name;
    // 0555 lets the player read files in the folder but not create, rename or replace any there.
    mode_t programFolderMode;
    mode_t systemFileMode;
    std::optional<std::string> system;  // the file beside the program
    std::optional<std::string> copy;    // the player's copy before
    const char* readBefore;             // Game/Level before the write of Level=2
    // Stays at the old value where the write is expected to fail.
    const char* readAfter;
    // Empty means that there must be no such file afterwards; the same holds for copyAfter.
    std::optional<std::string> systemAfter;
    std::optional<std::string> copyAfter;
};

class SettingsChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Run as a player (root writes through every mode bit): the program's folder and the home folder
// belong to nobody, and the child reads, writes Level=2 and reads again as nobody.
TEST_P(SettingsChoice, ReadsAndWritesThePlayersFile) {
    const ChoiceCase& c = GetParam();
    const IniFolder folder;
    const std::string program = folder.path() + "/program";
    const std::string home = folder.path() + "/home";
    // The copy lies two folders below the home, neither there before the first write.
    const std::string copyFolder = home + "/config/kelvadro";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(home);
    // Built while the program's folder is still empty and writable. The 0555 rows can pass only if
    // the file is chosen at the read or the write, not here.
    const SettingsFile file(program, copyFolder);
    const std::string systemFile = program + "/kelvadro.ini";
    const std::string copyFile = copyFolder + "/kelvadro.ini";
    if (c.system) {
        std::ofstream(systemFile, std::ios::binary) << *c.system;
        // The stream above is a temporary, closed at the end of its statement, so the bytes are
        // written before the mode changes. Setting the mode explicitly also makes it independent
        // of the umask.
        ASSERT_EQ(::chmod(systemFile.c_str(), c.systemFileMode), 0);
    }
    if (c.copy) {
        std::filesystem::create_directories(copyFolder);
        std::ofstream(copyFile, std::ios::binary) << *c.copy;
    }
    if (::geteuid() == 0) {
        // Some of these paths do not exist in some rows, such as the system file in
        // ReadOnlyFolderNoSystemFile, so a failed chown is passed over.
        for (const std::string& path :
             {folder.path(), program, home, systemFile, home + "/config", copyFolder, copyFile}) {
            static_cast<void>(::chown(path.c_str(), kNobody, kNobody));
        }
    }
    // Comes after the files are made, because a test not run as root could not create them in a
    // 0555 folder.
    ASSERT_EQ(::chmod(program.c_str(), c.programFolderMode), 0);

    // Giving up root cannot be undone, so it happens in a child and the parent keeps the rights it
    // needs to restore the folder. A failed expectation in the child would not reach this process,
    // so the results travel in the exit code.
    const int exitCode = RunInChild([&] {
        if (!BecomeNobodyIfRoot()) {
            return kCannotSetUp;
        }
        const bool before = file.Read("Game", "Level") == c.readBefore;
        // The SettingsChange is a temporary and is gone before the next read, so that read sees
        // the finished write.
        SettingsChange(file).Put("Game", "Level", "2");
        const bool after = file.Read("Game", "Level") == c.readAfter;
        // Each failed read sets its own bit: 0 means both were right, 3 that both were wrong.
        return (before ? 0 : 1) | (after ? 0 : 2);
    });
    ::chmod(program.c_str(), 0755);
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    EXPECT_EQ(exitCode, 0) << "1: the read before the write, 2: the read after it";
    EXPECT_EQ(ini::LoadFile(systemFile), c.systemAfter);
    EXPECT_EQ(ini::LoadFile(copyFile), c.copyAfter);
    // The mode is checked only where the write itself had to create the folder. With a copy given,
    // the test made the folder and its mode follows the umask. The mask 0777 drops the file type
    // bits that stat also returns.
    if (c.copyAfter && !c.copy) {
        struct stat status {};
        ASSERT_EQ(::stat(copyFolder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700U);
    }
}

// In a read-only folder the first write starts from the whole system file, so the new copy holds
// Left=5 besides Level=2. Once a copy exists it stands alone: ReadOnlyFolderWithACopy reads 0, not
// 1, and its result gains no [Location] section. In a writable folder a copy is neither read nor
// changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsChoice,
    ::testing::Values(
        ChoiceCase{"WritableFolder", 0755, 0644, kSystem, std::nullopt, "1", "2", kSystemWritten,
                   std::nullopt},
        ChoiceCase{"WritableFolderIgnoresACopy", 0755, 0644, kSystem, kCopy, "1", "2",
                   kSystemWritten, kCopy},
        // A read-only file stays the failed write it is where the folder may be written.
        ChoiceCase{"ReadOnlyFileInAWritableFolder", 0755, 0444, kSystem, std::nullopt, "1", "1",
                   kSystem, std::nullopt},
        ChoiceCase{"ReadOnlyFolderFirstWriteCopiesTheSystemFile", 0555, 0644, kSystem, std::nullopt,
                   "1", "2", kSystem, kSystemWritten},
        ChoiceCase{"ReadOnlyFolderCopyKeepsTheEncoding", 0555, 0644, kUtf8System, std::nullopt, "1",
                   "2", kUtf8System, "\xEF\xBB\xBF[Game]\r\nLevel=2\r\n"},
        ChoiceCase{"ReadOnlyFolderNoSystemFile", 0555, 0644, std::nullopt, std::nullopt, "", "2",
                   std::nullopt, "[Game]\r\nLevel=2\r\n"},
        ChoiceCase{"ReadOnlyFolderWithACopy", 0555, 0644, kSystem, kCopy, "0", "2", kSystem,
                   "[Game]\r\nLevel=2\r\n"}),
    RowName());

// The stored Level is already 1 and the folder is read-only, so a real write would have to create
// the copy.
TEST(SettingsChoice, SameValueMakesNoCopy) {
    const IniFolder folder;
    const std::string program = folder.path() + "/program";
    std::filesystem::create_directories(program);
    std::ofstream(program + "/kelvadro.ini", std::ios::binary) << kSystem;
    if (::geteuid() == 0) {
        // The player must be able to create the copy folder here; otherwise the file would be
        // missing for want of rights and not because the value is unchanged.
        static_cast<void>(::chown(folder.path().c_str(), kNobody, kNobody));
    }
    ASSERT_EQ(::chmod(program.c_str(), 0555), 0);
    const SettingsFile file(program, folder.path() + "/copy");
    const int exitCode = RunInChild([&] {
        if (!BecomeNobodyIfRoot()) {
            return kCannotSetUp;
        }
        SettingsChange(file).Put("Game", "Level", "1");
        return 0;
    });
    ::chmod(program.c_str(), 0755);
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/copy/kelvadro.ini"));
}

// A configuration folder named by a file can hold no copy: the file beside the program is read,
// and a write is lost as in any folder the player may not write.
TEST(SettingsChoice, ConfigurationFolderThatIsAFile) {
    const IniFolder folder;
    const std::string program = folder.path() + "/program";
    const std::string home = folder.path() + "/home";
    std::filesystem::create_directories(program);
    std::ofstream(program + "/kelvadro.ini", std::ios::binary) << kSystem;
    // A regular file stands where the home folder should be, so no folder can be created below it,
    // whatever the rights.
    std::ofstream(home, std::ios::binary) << "not a folder";
    if (::geteuid() == 0) {
        for (const std::string& path : {folder.path(), home}) {
            static_cast<void>(::chown(path.c_str(), kNobody, kNobody));
        }
    }
    ASSERT_EQ(::chmod(program.c_str(), 0555), 0);
    // With no configuration home given, the copy folder becomes .config/kelvadro below that file.
    const SettingsFile file(program, CopyFolderFrom(nullptr, home.c_str()));
    const int exitCode = RunInChild([&] {
        if (!BecomeNobodyIfRoot()) {
            return kCannotSetUp;
        }
        const bool before = file.Read("Game", "Level") == "1";
        SettingsChange(file).Put("Game", "Level", "2");
        // Still 1: the lost write must not change what later reads return.
        const bool after = file.Read("Game", "Level") == "1";
        return (before ? 0 : 1) | (after ? 0 : 2);
    });
    ::chmod(program.c_str(), 0755);
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    EXPECT_EQ(exitCode, 0) << "1: the read before the write, 2: the read after it";
    EXPECT_EQ(ini::LoadFile(program + "/kelvadro.ini"), kSystem);
}

// A program under /usr or /opt is what a package installed: even root, who may write there, reads
// the file beside it as the defaults and writes a copy of its own. Only the choice is asked, so
// nothing is written in those folders.
TEST(SettingsChoice, InstalledProgramFolderIsOnlyRead) {
    const IniFolder folder;
    const std::string copy = folder.path() + "/copy";
    const std::string ownUsr = folder.path() + "/usr";
    std::filesystem::create_directories(ownUsr);
    struct Case {
        std::string program;
        std::string copyFolder;
        SettingsFile::Paths chosen;
    };
    const Case cases[] = {
        {"/usr/lib", copy, {"/usr/lib/kelvadro.ini", copy + "/kelvadro.ini"}},
        {"/usr", copy, {"/usr/kelvadro.ini", copy + "/kelvadro.ini"}},
        {"/opt", copy, {"/opt/kelvadro.ini", copy + "/kelvadro.ini"}},
        // Without a home there is no copy, and the file beside the program is only read.
        {"/usr/lib", "", {"/usr/lib/kelvadro.ini", ""}},
        // A folder that only ends in usr is the player's own.
        {ownUsr, copy, {ownUsr + "/kelvadro.ini", ownUsr + "/kelvadro.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " with the copy in '" + c.copyFolder + "'");
        const SettingsFile::Paths paths = SettingsFile(c.program, c.copyFolder).Choose();
        EXPECT_EQ(paths.read, c.chosen.read);
        EXPECT_EQ(paths.write, c.chosen.write);
    }
}

struct CopyFolderCase {
    const char* name;
    // Null stands for a variable that is not set, which differs from one set to an empty text;
    // both fall back to the home folder.
    const char* xdgConfigHome;
    const char* home;
    // Empty when neither variable yields a folder, so there is no place for a copy.
    std::string folder;
};

class CopyFolder : public ::testing::TestWithParam<CopyFolderCase> {};

TEST_P(CopyFolder, FollowsTheConfigurationFolder) {
    EXPECT_EQ(CopyFolderFrom(GetParam().xdgConfigHome, GetParam().home), GetParam().folder);
}

// The configuration home counts only when it is an absolute path; "conf" is passed over for
// .config below the home. The home ending in a slash must not produce a double slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFolder,
    ::testing::Values(
        CopyFolderCase{"ConfigHomeSet", "/home/ray/conf", "/home/ray", "/home/ray/conf/kelvadro"},
        CopyFolderCase{"ConfigHomeUnset", nullptr, "/home/ray", "/home/ray/.config/kelvadro"},
        CopyFolderCase{"ConfigHomeEmpty", "", "/home/ray/", "/home/ray/.config/kelvadro"},
        CopyFolderCase{"ConfigHomeRelative", "conf", "/home/ray", "/home/ray/.config/kelvadro"},
        CopyFolderCase{"NoHome", nullptr, nullptr, ""}),
    RowName());

struct GoneFolderCase {
    const char* name;
    bool movedAway;         // otherwise deleted
    bool madeAgain;         // an empty folder in its place, as a new install
    const char* movedFile;  // Game/Level in the folder where it went
    const char* read;       // Game/Level as the game reads it afterwards
};

class ProgramFolderGone : public ::testing::TestWithParam<GoneFolderCase> {};

// The program's folder is moved or deleted while the game runs. Its file goes with a moved
// folder; a deleted one takes the records with it, and no copy elsewhere starts without them.
TEST_P(ProgramFolderGone, KeepsTheRecordsWithTheProgram) {
    const GoneFolderCase& c = GetParam();
    const IniFolder folder;
    const std::string program = folder.path() + "/program";
    const std::string moved = folder.path() + "/moved";
    const std::string copyFolder = folder.path() + "/copy";
    std::filesystem::create_directories(program);
    const SettingsFile file(program, copyFolder);
    WriteLevel(file, 1);
    if (c.movedAway) {
        std::filesystem::rename(program, moved);
    } else {
        std::filesystem::remove_all(program);
    }
    if (c.madeAgain) {
        std::filesystem::create_directories(program);
    }
    WriteLevel(file, 2);
    EXPECT_EQ(file.Read("Game", "Level"), c.read);
    EXPECT_EQ(ini::ReadValue(ini::LoadFile(moved + "/kelvadro.ini").value_or(""), "Game", "Level"),
              c.movedFile);
    EXPECT_FALSE(std::filesystem::exists(copyFolder));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderGone,
                         ::testing::Values(GoneFolderCase{"Moved", true, false, "2", "2"},
                                           GoneFolderCase{"Deleted", false, false, "", ""},
                                           GoneFolderCase{"DeletedAndMadeAgain", false, true, "",
                                                          "2"}),
                         RowName());

}  // namespace
}  // namespace kelvadro::storage_test
