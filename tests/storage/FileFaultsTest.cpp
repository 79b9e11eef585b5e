/*
 * Puts writes to the settings file through faults made with real system calls: missing
 * permissions, a file size limit, a full disk, SIGKILL, oversized or binary content, links, and
 * changes made while a write is under way. Each test prepares its own IniFolder, changes a key
 * through SettingsChange, and then judges the bytes, mode, inode or leftover files, since the
 * tests take no result from Put itself. Dropping root, lowering a limit and mounting happen in a
 * forked child, because they would otherwise last for the rest of the test process. Such a child
 * reports only through its exit code, so the comparisons of the file are made by the parent or
 * turned into numbers.
 */
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DiskFile.h"
#include "IniFile.h"
#include "IniFolder.h"
#include "SettingsChange.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::IniFolder;
using test_support::PrintTo;
using test_support::RowName;

// Two sections, so that a change in one also shows whether the other came through byte for byte.
const std::string kOriginal = "[Game]\r\nLevel=1\r\n[Hiscore]\r\nName0=ABC\r\n";

// Follows a link to its target. A failed stat is not reported: the zeroed struct then gives mode
// 0, which no caller expects, so the comparison fails.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: a regular
    // file's 0100644 becomes 0644.
    return status.st_mode & 07777;
}

// Tells a replaced file from one left alone. A replacement is made beside the old file and renamed
// over it, so both exist at once and cannot share an inode number.
ino_t InodeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

// One pair of modes for the file and its folder, and whether a write by their owner must get
// through.
struct PermissionCase {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
    bool written;
};

class PermissionFault : public ::testing::TestWithParam<PermissionCase> {};

// Root passes every permission check, so as root the write runs in a child that has become
// nobody, in a folder and file that nobody owns.
TEST_P(PermissionFault, WritesOnlyWhereTheProgramMay) {
    const PermissionCase& c = GetParam();
    const IniFolder folder;
    folder.Write(kOriginal);
    const bool root = ::geteuid() == 0;
    if (root) {
        // The owner bits must apply to the child. If root kept the file, 0644 would give nobody
        // only the right to read, and the writable case would fail.
        ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(folder.file().c_str(), kNobody, kNobody), 0);
    }
    // The modes go on after the file is written, since a test run without root could not create
    // the file in a 0555 folder.
    ASSERT_EQ(::chmod(folder.file().c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);

    const int exitCode = RunInChild([&folder] {
        if (!BecomeNobodyIfRoot()) {
            return kCannotSetUp;
        }
        // The child returns 0 even when the write is refused. Whether it took place is decided
        // below from the file's content.
        SettingsChange(folder.settings()).Put("Game", "Level", "2");
        return 0;
    });
    // The mode is taken before the two calls below overwrite it. Those calls must come before the
    // file is read back and before any early return: without root, a 0200 file cannot be read, and
    // nothing can be removed from a 0555 folder.
    const mode_t modeAfter = ModeOf(folder.file());
    ::chmod(folder.path().c_str(), 0700);
    ::chmod(folder.file().c_str(), 0600);
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    // A child ended by a signal gives -1 and fails here, so a crash is not mistaken for a refused
    // write.
    ASSERT_EQ(exitCode, 0);

    EXPECT_EQ(folder.Read(),
              c.written ? "[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=ABC\r\n" : kOriginal);
    EXPECT_EQ(modeAfter, c.fileMode);
    EXPECT_TRUE(folder.Leftovers().empty());
}

// Renaming over a file needs rights on the folder alone, so the 0444 file in a 0755 folder would
// be replaced if the writer did not heed the file's own mode. In the 0555 folder the file itself
// is writable but no temporary file can be made beside it, and the content must then stay old
// rather than be overwritten in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionFault,
    ::testing::Values(PermissionCase{"WritableFileAndFolder", 0644, 0755, true},
                      PermissionCase{"ReadOnlyFile", 0444, 0755, false},
                      // Unreadable: a file holding this one key must not take its place.
                      PermissionCase{"WriteOnlyFile", 0200, 0755, false},
                      PermissionCase{"ReadOnlyFolder", 0644, 0555, false}),
    RowName());

struct SizeLimitCase {
    const char* name;
    std::size_t commentBytes;  // a comment line that makes the file this much larger
    bool written;
};

class DiskFull : public ::testing::TestWithParam<SizeLimitCase> {};

// A file size limit makes the write fail part way, as a full disk does, with no file system of
// its own to mount.
TEST_P(DiskFull, AFailedWriteLeavesTheOldFileWhole) {
    const SizeLimitCase& c = GetParam();
    const IniFolder folder;
    // The semicolon and line end add three bytes and kOriginal is 39 bytes long, so 4000 gives a
    // file of 4042 bytes and 20000 one of 20042.
    const std::string comment = ";" + std::string(c.commentBytes, 'c') + "\r\n";
    folder.Write(comment + kOriginal);
    const int exitCode = RunInChild([&folder] {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write call fail
        // with an error, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // Set in the child only, so the file prepared above and the reads below are not bound by
        // it.
        const rlimit limit{8192, 8192};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return kCannotSetUp;
        }
        // The new name is as long as the old one, so the size written is that of the prepared file
        // and the limit alone decides the outcome.
        SettingsChange(folder.settings()).Put("Hiscore", "Name0", "XYZ");
        return 0;
    });
    // There is no skip here: lowering a process's own limit needs no special rights, so
    // kCannotSetUp counts as a failure.
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(
        folder.Read(),
        comment + (c.written ? "[Game]\r\nLevel=1\r\n[Hiscore]\r\nName0=XYZ\r\n" : kOriginal));
    // In the failing case a part of the new file may already be on the disk, and it must be gone
    // as well.
    EXPECT_TRUE(folder.Leftovers().empty());
}

// The limit of 8192 bytes lies between the two file sizes, 4042 and 20042, so the second write
// breaks off after some bytes have been accepted.
INSTANTIATE_TEST_SUITE_P(Cases, DiskFull,
                         ::testing::Values(SizeLimitCase{"FitsTheLimit", 4000, true},
                                           SizeLimitCase{"PastTheLimit", 20000, false}),
                         RowName());

// The real thing where the tests may mount: a small tmpfs, private to a child, filled up.
TEST(DiskFull, OnAFullFileSystem) {
    const IniFolder folder;
    const std::string folderPath = folder.path();
    const int exitCode = RunInChild([&folderPath, &folder] {
        // The child gets a mount namespace of its own, and making every mount in it private keeps
        // the tmpfs from spreading back to the parent's. The tmpfs goes away with the child, so
        // the parent has nothing to unmount.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folderPath.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return kCannotSetUp;
        }
        // The new tmpfs hides what the folder held, so this write creates the file that must
        // survive the full disk.
        SettingsChange(folder.settings()).Put("Game", "Level", "1");
        const std::optional<std::string> before = ini::LoadFile(folderPath + "/kelvadro.ini");
        {
            // The stream must be closed by the end of this block. A file removed while still open
            // keeps its space, and the later removal would then make no room.
            std::ofstream filler(folderPath + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            // Each block is flushed at once, so the loop ends at the first one that finds no
            // space, not when a buffer happens to be emptied.
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
            }
        }
        // Far larger than one 4096-byte block, so it cannot slip into a remainder the filler left.
        const std::string value(65536, 'n');
        SettingsChange(folder.settings()).Put("Hiscore", "Name0", value);
        if (ini::LoadFile(folderPath + "/kelvadro.ini") != before) {
            return 1;
        }
        // The filler is expected in the list; anything beside it would be the failed write's
        // temporary file.
        if (folder.Leftovers() != std::vector<std::string>{"filler"}) {
            return 2;
        }
        std::filesystem::remove(folderPath + "/filler");
        SettingsChange(folder.settings()).Put("Hiscore", "Name0", value);
        // The whole value is stored, but a read gives back at most 510 bytes, so 65536 letters
        // come back as 510.
        return folder.settings().Read("Hiscore", "Name0") == value.substr(0, 510) ? 0 : 3;
    });
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "no private tmpfs here (needs root and mount rights); the file size "
                        "limit cases stand in for a full disk";
    }
    EXPECT_EQ(exitCode, 0) << "1: the file changed, 2: a temporary file was left, 3: no write "
                              "once there was room again";
}

// Killed at random moments in the middle of its writes, a process leaves one whole file or
// the other, never a mixture or a part, and at most its one temporary file, which the next
// write removes. The moments spread over one write's duration, measured first, so some land
// while bytes go to the disk.
TEST(KilledWrite, LeavesTheOldFileOrTheNewOneWhole) {
    const IniFolder folder;
    // A long comment makes each write put 200 kB on the disk.
    const std::string base =
        ";" + std::string(200000, 'c') + "\r\n[Game]\r\nLevel=1\r\n[Hiscore]\r\nName0=\r\n";
    // The values differ but have the same length, so both whole files are equally long and only a
    // full comparison tells them apart.
    const std::string a = "a";
    const std::string b = "b";
    const std::string withA = *ini::WriteValue(base, "Hiscore", "Name0", a);
    const std::string withB = *ini::WriteValue(base, "Hiscore", "Name0", b);
    folder.Write(withA);

    // The fixed seed repeats the same random sequence in each run, though the kill moments still
    // vary with the measured duration.
    std::mt19937 random(1185);
    for (int round = 0; round < 40; ++round) {
        // The child sends one byte after each finished write, which lets the parent time a write
        // from outside.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(written[0]);
            // The loop has no end of its own; the parent's SIGKILL is what stops it.
            for (long write = 0;; ++write) {
                // A round may begin with b already in the file, and writing the same value again
                // touches nothing. The second write, of a, is then still a real change, and it is
                // the one the parent times.
                SettingsChange(folder.settings()).Put("Hiscore", "Name0", write % 2 == 0 ? b : a);
                static_cast<void>(::write(written[1], "w", 1));
            }
        }
        ::close(written[1]);
        // With the parent's copy of the write end closed, a child that dies early makes the reads
        // below return at once instead of blocking for good.
        char mark = 0;
        static_cast<void>(::read(written[0], &mark, 1));
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(::read(written[0], &mark, 1));
        // The time between the first and second byte leaves out the child's start. The sleep is
        // then drawn from zero up to this duration, so the kill falls at varying points of the
        // writes that follow.
        const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        ::usleep(std::uniform_int_distribution<useconds_t>(
            0, static_cast<useconds_t>(oneWrite.count()))(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(written[0]);
        // The child has been reaped by now, so nothing can change the file between this read and
        // the checks.
        const std::optional<std::string> file = folder.Read();
        ASSERT_TRUE(file == withA || file == withB)
            << "round " << round << ": " << (file ? file->size() : 0) << " bytes";
        // A limit of one over 40 rounds also shows that each new writer clears what the killed one
        // before it left; otherwise the files would pile up.
        ASSERT_LE(folder.Leftovers().size(), 1U) << "round " << round;
    }
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_TRUE(folder.Leftovers().empty());
}

// One file name found in the folder before a write, and whether that write must remove it.
struct LeftoverCase {
    const char* name;
    const char* pattern;  // "{pid}" stands for the process id of a write
    bool writerRunning;
    bool removed;
};

class LeftTemporary : public ::testing::TestWithParam<LeftoverCase> {};

// A write removes the temporary files of the game's own pattern whose process has ended, and
// nothing else in the folder.
TEST_P(LeftTemporary, OnlyThoseOfEndedWritesGo) {
    const LeftoverCase& c = GetParam();
    const IniFolder folder;
    // A child that ends at once and is reaped supplies a process id that was real but no longer
    // runs. Without the waitpid it would linger as a zombie and its id would still be in use.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    std::string name = c.pattern;
    // Process 1 stands for a writer still at work, so the running case becomes .kelvadro.ini.1.3.
    // A pattern must contain {pid}, which is five characters long; without it, replace would throw
    // std::out_of_range.
    name.replace(name.find("{pid}"), 5, std::to_string(c.writerRunning ? 1 : ended));
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // write looks at the folder.
    std::ofstream(folder.path() + "/" + name) << "[Game]\r\n";

    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
    EXPECT_EQ(folder.Leftovers(),
              c.removed ? std::vector<std::string>{} : std::vector<std::string>{name});
}

// The first two cases share a name pattern and differ only in whether the process runs. The others
// use an ended process and each break one part of the pattern: the file name, the leading dot, the
// count, or its being a number. They must stay although no writer is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftTemporary,
    ::testing::Values(LeftoverCase{"EndedWrite", ".kelvadro.ini.{pid}.3", false, true},
                      LeftoverCase{"RunningWrite", ".kelvadro.ini.{pid}.3", true, false},
                      LeftoverCase{"OtherFile", ".other.ini.{pid}.3", false, false},
                      LeftoverCase{"NotHidden", "kelvadro.ini.{pid}.3", false, false},
                      LeftoverCase{"NoCount", ".kelvadro.ini.{pid}.", false, false},
                      LeftoverCase{"NotACount", ".kelvadro.ini.{pid}.tmp", false, false}),
    RowName());

// The largest file the game reads is still read and changed in place, and a write that would
// take it past that size is not made.
TEST(LargeFile, AtTheLimitReadAndChangedInPlace) {
    const IniFolder folder;
    // Name0 sits in the first section and Level in the last, so the two reads reach both ends of
    // the file.
    std::string file = "[Hiscore]\r\nName0=x\r\n";
    const std::string last = "[Game]\r\nLevel=1\r\n";
    // A filler section takes 116 bytes plus the digits of i. Stopping within 200 bytes of the
    // limit therefore cannot overshoot it, and leaves room for the comment line below.
    for (int i = 0; file.size() + last.size() < ini::kLargestFile - 200; ++i) {
        file += "[Filler" + std::to_string(i) + "]\r\nkey=" + std::string(100, 'v') + "\r\n";
    }
    // The 3 covers the semicolon and the line end, so this line brings the file to exactly the
    // limit. The sizes are unsigned, so a gap under three bytes would wrap to a huge length.
    file += ";" + std::string(ini::kLargestFile - file.size() - last.size() - 3, 'c') + "\r\n";
    file += last;
    ASSERT_EQ(file.size(), ini::kLargestFile);
    folder.Write(file);
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "1");
    EXPECT_EQ(folder.settings().Read("Hiscore", "Name0"), "x");
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    // The file ends in the digit 1 and a two-byte line end, so the digit is the third byte from
    // the end.
    file[file.size() - 3] = '2';
    EXPECT_EQ(folder.Read(), file);
    // One character more would make the file one byte larger than the limit, so the content must
    // stay as the previous write left it.
    SettingsChange(folder.settings()).Put("Hiscore", "Name0", "xy");
    EXPECT_EQ(folder.Read(), file);
    EXPECT_TRUE(folder.Leftovers().empty());
}

struct TooLargeCase {
    const char* name;
    off_t size;
};

class TooLargeFile : public ::testing::TestWithParam<TooLargeCase> {};

// A file past the limit reads as empty and is never replaced, and neither takes long: the game
// starts and answers at once, and the player's file stays as it is.
TEST_P(TooLargeFile, ReadsEmptyAndStaysUntouched) {
    const IniFolder folder;
    // Level has a real value at the start of the file, so an empty read below shows that the file
    // was refused and not that the key was missing.
    folder.Write("[Game]\r\nLevel=1\r\n");
    // Growing a file this way adds zeros without writing them, so even the largest case is set up
    // quickly.
    ASSERT_EQ(::truncate(folder.file().c_str(), GetParam().size), 0);
    // Taken after the truncate, which itself changes the modification time.
    struct stat before {};
    ASSERT_EQ(::stat(folder.file().c_str(), &before), 0);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "");
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    const auto took = std::chrono::steady_clock::now() - start;
    // The bound covers the read and the refused write together, and reading two gibibytes through
    // would hardly meet it.
    EXPECT_LT(took, std::chrono::milliseconds(100));

    struct stat after {};
    ASSERT_EQ(::stat(folder.file().c_str(), &after), 0);
    // The inode rules out a replacement, the block count a sparse file written out in full, and
    // the modification time a rewrite in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, GetParam().size);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(folder.Leftovers().empty());
}

// The first size is one past what the LargeFile test accepts, which pins the limit from both
// sides. The second, 2147483648, is one more than a signed 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooLargeFile,
    ::testing::Values(TooLargeCase{"OneByteOver", static_cast<off_t>(ini::kLargestFile) + 1},
                      // Sparse: zero bytes that take no room on the disk until written out.
                      TooLargeCase{"TwoGibibytesOfZeros", off_t{2} << 30U}),
    RowName());

struct JunkCase {
    const char* name;
    // Leading bytes that make the junk look like text in a certain encoding; empty for none.
    std::string mark;
};

class BinaryJunk : public ::testing::TestWithParam<JunkCase> {};

// Random bytes may form keys by chance, so the reads are compared with those made before the write
// and not with fixed values.
TEST_P(BinaryJunk, ReadsSafelyAndTakesAWrite) {
    const IniFolder folder;
    // The same seed gives each case the same random bytes, so the cases differ only in their mark.
    std::mt19937 random(37);
    // The x keeps random bytes from forming a byte order mark at the start in the case that has
    // none.
    std::string junk = GetParam().mark + "x";
    while (junk.size() < 65536) {
        junk += static_cast<char>(random() & 0xFFU);
    }
    folder.Write(junk);
    const char* const keys[] = {"Level", "Left", "Top", "Score0", "Name0"};
    std::vector<std::string> before;
    for (const char* key : keys) {
        before.push_back(folder.settings().Read("Hiscore", key));
    }
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(folder.settings().Read("Hiscore", keys[i]), before[i]) << keys[i];
    }
    // The new section may only be added behind the junk; not one byte of it may be converted or
    // dropped.
    EXPECT_TRUE(folder.Read()->starts_with(junk));
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryJunk,
                         ::testing::Values(JunkCase{"Cp932", ""}, JunkCase{"Utf16", "\xFF\xFE"},
                                           JunkCase{"Utf8", "\xEF\xBB\xBF"}),
                         RowName());

// A folder stands where the file belongs. The write must give up without replacing it, putting
// anything inside it or leaving a temporary file.
TEST(FileInTheWay, AFolderNamedLikeTheFileStays) {
    const IniFolder folder;
    ASSERT_EQ(::mkdir(folder.file().c_str(), 0755), 0);
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "");
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file()));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file()));
    EXPECT_TRUE(folder.Leftovers().empty());
}

// A write creates the file but not the folder it belongs in, so nothing appears on the disk.
TEST(FileInTheWay, NoFolderNoFile) {
    const IniFolder folder;
    const SettingsFile missing(folder.path() + "/missing");
    SettingsChange(missing).Put("Game", "Level", "2");
    EXPECT_EQ(missing.Read("Game", "Level"), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/missing"));
}

// The write puts a new file in the old one's place, so the mode must be carried over. With the
// common umask of 022 a fresh file would get 0644, not 0640.
TEST(FileAttributes, ReplacedFileKeepsItsPermissions) {
    const IniFolder folder;
    folder.Write(kOriginal);
    ASSERT_EQ(::chmod(folder.file().c_str(), 0640), 0);
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
    EXPECT_EQ(ModeOf(folder.file()), 0640U);
}

TEST(FileAttributes, NewFileFollowsTheUmask) {
    const IniFolder folder;
    // The umask belongs to the whole process, so it is put back right after the write. Taking 027
    // from 0666 leaves 0640.
    const mode_t previous = ::umask(027);
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    ::umask(previous);
    EXPECT_EQ(ModeOf(folder.file()), 0640U);
}

TEST(FileAttributes, SameValueWritesNothing) {
    const IniFolder folder;
    folder.Write(kOriginal);
    const ino_t inode = InodeOf(folder.file());
    SettingsChange(folder.settings()).Put("Game", "Level", "1");
    // Section and key match without regard to case. Were they taken as new names, the file would
    // be replaced and the inode would differ.
    SettingsChange(folder.settings()).Put("hiscore", "name0", "ABC");
    EXPECT_EQ(InodeOf(folder.file()), inode);
    // A real change does give a new inode, which shows that the check above could have failed.
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_NE(InodeOf(folder.file()), inode);
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
}

// A rename onto the link's own name would turn it into a plain file and leave real.ini with the
// old value, so the replacement has to happen at the target.
TEST(FileAttributes, LinkedFileStaysLinked) {
    const IniFolder folder;
    const std::string real = folder.path() + "/elsewhere/real.ini";
    std::filesystem::create_directory(folder.path() + "/elsewhere");
    std::ofstream(real, std::ios::binary) << kOriginal;
    std::filesystem::create_symlink(real, folder.file());
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file()));
    EXPECT_EQ(folder.settings().Read("Game", "Level"), "2");
    EXPECT_EQ(ini::LoadFile(real), "[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=ABC\r\n");
}

struct PlantedLinkCase {
    const char* name;
    uid_t linkOwner;  // the writer's own account when it is this process's
    bool followed;
};

class PlantedLink : public ::testing::TestWithParam<PlantedLinkCase> {};

// In a folder every account may write, another account puts a link in the file's place, to a
// file only the writer may write. The writer follows its own links and root's, never another
// account's.
TEST_P(PlantedLink, IsFollowedOnlyWhenTheWriterOrRootMadeIt) {
    const PlantedLinkCase& c = GetParam();
    const IniFolder folder;
    const std::string secret = folder.path() + "/private/secret";
    std::filesystem::create_directory(folder.path() + "/private");
    std::ofstream(secret, std::ios::binary) << kOriginal;
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    std::filesystem::create_symlink(secret, folder.file());
    // lchown changes the owner of the link itself, where chown would follow it and give away the
    // secret file. Only root may do this, hence the skip.
    if (c.linkOwner != ::geteuid() &&
        ::lchown(folder.file().c_str(), c.linkOwner, c.linkOwner) != 0) {
        GTEST_SKIP() << "needs root, to give the link to another account";
    }
    // Writable for everyone with the sticky bit, as a shared temporary folder is.
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);

    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    // The link must survive in both cases: a refused link is neither followed nor replaced by a
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file()));
    EXPECT_EQ(ini::LoadFile(secret),
              c.followed ? "[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=ABC\r\n" : kOriginal);
    EXPECT_EQ(ModeOf(secret), 0600U);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLink,
                         ::testing::Values(PlantedLinkCase{"TheWritersOwn", ::geteuid(), true},
                                           PlantedLinkCase{"AnotherAccounts", kNobody, false}),
                         RowName());

// Renamed between the temporary file and the rename, the folder keeps the write, and no
// temporary file.
TEST(FolderChangedDuringAWrite, RenamedKeepsTheWriteAndNoTemporaryFile) {
    const IniFolder folder;
    folder.Write(kOriginal);
    const std::string moved = folder.path() + "-moved";
    // The hook runs inside this process between making the temporary file and renaming it. It
    // holds references to locals of this test, so it must be cleared before they go out of scope.
    ini::SetPauseBeforeReplace([&] { std::filesystem::rename(folder.path(), moved); });
    SettingsChange(folder.settings()).Put("Game", "Level", "2");
    ini::SetPauseBeforeReplace(nullptr);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(moved)) {
        names.push_back(entry.path().filename().string());
    }
    const std::optional<std::string> written = ini::LoadFile(moved + "/kelvadro.ini");
    // The folder goes back to its own path, which the IniFolder object still refers to.
    std::filesystem::rename(moved, folder.path());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    // The lock file stays after a finished write and is expected here; a third name would be a
    // temporary file.
    EXPECT_EQ(names, (std::vector<std::string>{".kelvadro.ini.lock", "kelvadro.ini"}));
    EXPECT_EQ(written, "[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=ABC\r\n");
}

struct ModeChangeCase {
    const char* name;
    // Set by the hook while the write is paused, and expected on the file afterwards in either
    // case.
    mode_t modeMeanwhile;
    bool replaced;
};

class ModeChangedDuringAWrite : public ::testing::TestWithParam<ModeChangeCase> {};

// The file's mode changes while a write is under way: the replace keeps the mode as it is at
// the rename, and a file made read-only meanwhile is not replaced.
TEST_P(ModeChangedDuringAWrite, TheModeAtTheRenameHolds) {
    const ModeChangeCase& c = GetParam();
    const IniFolder folder;
    folder.Write(kOriginal);
    ASSERT_EQ(::chmod(folder.file().c_str(), 0644), 0);
    // Set before the fork, so the child inherits the hook and runs it there as the file's owner,
    // who may change the mode. The parent keeps a copy of its own and clears it below.
    ini::SetPauseBeforeReplace([&] { ::chmod(folder.file().c_str(), c.modeMeanwhile); });
    // Root writes through a read-only mode; the player whose file it is does not.
    const int exitCode = RunInChild([&] {
        // The order matters: ownership can be given away only while the child is still root, so
        // both chown calls come before it becomes nobody.
        if (::geteuid() == 0 &&
            (::chown(folder.path().c_str(), kNobody, kNobody) != 0 ||
             ::chown(folder.file().c_str(), kNobody, kNobody) != 0 || !BecomeNobodyIfRoot())) {
            return kCannotSetUp;
        }
        SettingsChange(folder.settings()).Put("Game", "Level", "2");
        return 0;
    });
    ini::SetPauseBeforeReplace(nullptr);
    if (exitCode == kCannotSetUp) {
        GTEST_SKIP() << "running as root and cannot become the user nobody (65534)";
    }
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(folder.Read(),
              c.replaced ? "[Game]\r\nLevel=2\r\n[Hiscore]\r\nName0=ABC\r\n" : kOriginal);
    EXPECT_EQ(ModeOf(folder.file()), c.modeMeanwhile);
    EXPECT_TRUE(folder.Leftovers().empty());
}

// Both cases start from 0644. With 0640 the new file must not bring back the mode seen when the
// write began, and with 0444 the finished temporary file has to be thrown away.
INSTANTIATE_TEST_SUITE_P(Cases, ModeChangedDuringAWrite,
                         ::testing::Values(ModeChangeCase{"MadeReadOnly", 0444, false},
                                           ModeChangeCase{"GivenOtherPermissions", 0640, true}),
                         RowName());

}  // namespace
}  // namespace kelvadro::storage_test
