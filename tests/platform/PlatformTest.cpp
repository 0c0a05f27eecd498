/*
 * Checks the platform helpers one behaviour at a time: the progress bar keeps its position inside
 * Min and Max, the memo splits text on any line break, the file-name helpers trim, split and add
 * extensions, and ReplacingFile leaves the target's old contents until Commit. The ReplacingFile
 * tests build their targets in a TempDir and then count the folder's entries, so a leftover
 * temporary file fails them. Failures that need a file size limit, or a process without root, run
 * in a child through RunInChild, whose lambda returns a string that the parent compares as the
 * child's output.
 */
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/FileNames.h"
#include "platform/Memo.h"
#include "platform/ProgressBar.h"
#include "platform/ReplacingFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

using testing_support::FolderContents;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

TEST(PlatformTest, ProgressBarKeepsPositionWithinRange)
{
    platform::ProgressBar bar;
    bar.SetMin(2);
    bar.SetMax(5);
    // 9 lies above Max 5, so the position is clamped to 5; below, -3 under Min 2 gives 2.
    bar.SetPosition(9);
    EXPECT_EQ(bar.Position(), 5);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 2);
    bar.SetPosition(4);
    // Lowering Max under the current position 4 pulls the position down to the new Max, 3.
    bar.SetMax(3);
    EXPECT_EQ(bar.Position(), 3);
}

TEST(PlatformTest, MemoSplitsLineBreaks)
{
    platform::TextMemo memo;
    // The text uses all three break forms, CR LF, LF and CR, so it yields the four lines a to d.
    memo.Add("a\r\nb\nc\rd");
    // An empty Add still adds one line, the fifth and empty expected entry.
    memo.Add("");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a", "b", "c", "d", ""}));
}

TEST(PlatformTest, FileNameHelpers)
{
    // Whitespace and control bytes such as \x01 are stripped from both ends; an all-blank name
    // trims to empty.
    EXPECT_EQ(platform::TrimName(" \t\x01name.esm \r\n"), "name.esm");
    EXPECT_EQ(platform::TrimName("  "), "");
    EXPECT_EQ(platform::ExtractFileName("/a/b/c.esm"), "c.esm");
    // The folder part keeps its trailing slash.
    EXPECT_EQ(platform::ExtractFileDir("/a/b/c.esm"), "/a/b/");
    EXPECT_EQ(platform::ExtractFileName("c.esm"), "c.esm");
    // Only ASCII letters are raised; the bytes of the Cyrillic letters pass through unchanged.
    EXPECT_EQ(platform::UpperCaseAscii("data_система.esm"), "DATA_система.ESM");
    // Each pair is a name and what WithExtension must give: an .esm extension in any letter case
    // is kept, another extension such as .txt gets .esm appended after it, and a name shorter than
    // the extension, like sm, gets it added.
    const std::pair<const char*, const char*> names[] = {
        {"sys", "sys.esm"}, {"SYS.ESM", "SYS.ESM"}, {"a.Esm", "a.Esm"}, {"x.txt", "x.txt.esm"},
        {"sm", "sm.esm"}, {"система", "система.esm"}};
    for (const auto& [name, expected] : names)
        EXPECT_EQ(platform::WithExtension(name, ".esm"), expected) << name;
}

TEST(PlatformTest, ReplacingFileReplacesOnlyOnCommit)
{
    testing_support::TempDir dir;
    const std::string target = dir.File("target");
    WriteFile(target, "old");
    {
        // While this object lives the written bytes stay out of the target, and leaving the scope
        // without Commit keeps the old contents.
        platform::ReplacingFile file(target);
        ASSERT_TRUE(file.Write("new contents"));
        EXPECT_EQ(ReadFile(target), "old");
    }
    EXPECT_EQ(ReadFile(target), "old") << "without Commit the target stays";
    {
        platform::ReplacingFile file(target);
        // 3 << 20 is 3,145,728 bytes, and the size check below expects all of them after Commit.
        ASSERT_TRUE(file.Write(std::string(3 << 20, 'x')));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(target).size(), std::size_t(3 << 20));
    // Only one entry is left in the folder, the target itself, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PlatformTest, ReplacingFileFailuresLeaveNothingBehind)
{
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    // A folder cannot be replaced by a file, so Commit reports failure.
    platform::ReplacingFile ontoFolder(dir.File("folder"));
    EXPECT_FALSE(ontoFolder.Commit());
    // The parent folder does not exist, so nothing opens and Error holds a nonzero error number.
    platform::ReplacingFile missingFolder(dir.File("missing/file"));
    EXPECT_FALSE(missingFolder.IsOpen());
    EXPECT_NE(missingFolder.Error(), 0);

    const std::string target = dir.File("target");
    WriteFile(target, "old");
    // Under a 100000-byte file size limit the 3 MiB write fails with EFBIG; the child packs the
    // two results and the error into one string, expected to be 00EFBIG.
    const auto result = testing_support::RunInChild({.fileSizeLimit = 100000}, [&] {
        platform::ReplacingFile file(target);
        const bool wrote = file.Write(std::string(3 << 20, 'x'));
        const bool committed = file.Commit();
        return std::to_string(wrote) + std::to_string(committed) + (file.Error() == EFBIG ? "EFBIG" : "?");
    });
    EXPECT_EQ(result.output, "00EFBIG");
    // Stored reports the bytes that reached the file before the limit stopped the write, exactly
    // the 100000 it allows.
    const auto stored = testing_support::RunInChild({.fileSizeLimit = 100000}, [&] {
        platform::ReplacingFile file(target);
        file.Write(std::string(3 << 20, 'x'));
        return std::to_string(file.Stored());
    });
    EXPECT_EQ(stored.output, "100000") << "the bytes that reached the file";
    EXPECT_EQ(ReadFile(target), "old");
    // Two entries remain, the folder and the target, so neither failed child left a temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

namespace fs = std::filesystem;

// Writes and commits through a fresh ReplacingFile; Commit is skipped when Write fails, and either
// failure gives false.
bool Replace(const std::string& target, const std::string& bytes)
{
    platform::ReplacingFile file(target);
    return file.Write(bytes) && file.Commit();
}

// Saving over a link replaces the file it leads to and keeps the link;
// a link to nothing yet makes that file.
TEST(PlatformTest, ReplacingFileFollowsSymbolicLinks)
{
    testing_support::TempDir dir;
    fs::create_directory(dir.File("real"));
    WriteFile(dir.File("real/data"), "old");
    // Relative link targets resolve against the link's own folder, and chain leads to relative, so
    // saving through chain follows two links.
    fs::create_symlink("real/data", dir.File("relative"));
    fs::create_symlink(dir.File("relative"), dir.File("chain"));
    // dangling leads to a file that does not exist yet, and loop leads to itself.
    fs::create_symlink("real/later", dir.File("dangling"));
    fs::create_symlink("loop", dir.File("loop"));

    ASSERT_TRUE(Replace(dir.File("chain"), "through two links"));
    EXPECT_EQ(ReadFile(dir.File("real/data")), "through two links");
    ASSERT_TRUE(Replace(dir.File("relative"), "through one"));
    EXPECT_EQ(ReadFile(dir.File("real/data")), "through one");
    ASSERT_TRUE(Replace(dir.File("dangling"), "new"));
    EXPECT_EQ(ReadFile(dir.File("real/later")), "new");
    for (const char* link : {"relative", "chain", "dangling"})
        EXPECT_TRUE(fs::is_symlink(dir.File(link))) << link;

    platform::ReplacingFile loop(dir.File("loop"));
    EXPECT_FALSE(loop.IsOpen());
    // A self-referencing link opens nothing and reports ELOOP.
    EXPECT_EQ(loop.Error(), ELOOP);
    // The links stay links, and the only new file is real/later, made through the dangling link.
    EXPECT_EQ(FolderContents(dir.path()), (std::set<std::string>{"real", "relative", "chain", "dangling", "loop"}));
    EXPECT_EQ(FolderContents(dir.File("real")), (std::set<std::string>{"data", "later"}));
}

// The saved-over file keeps its permission bits, and its owner and group
// where the process may set them (as root: any).
TEST(PlatformTest, ReplacingFileKeepsOwnerGroupAndMode)
{
    testing_support::TempDir dir;
    const std::string target = dir.File("kept");
    for (const mode_t mode : {0640, 0604, 0755, 0600}) {
        WriteFile(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        // As root the file is first handed to uid and gid 65534, so the checks below can tell a
        // kept owner from the process's own.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        }
        ASSERT_TRUE(Replace(target, "new"));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // Only the permission bits, masked with 07777, are compared.
        EXPECT_EQ(info.st_mode & 07777, mode);
        if (root) {
            EXPECT_EQ(info.st_uid, 65534u);
            EXPECT_EQ(info.st_gid, 65534u);
        }
        EXPECT_EQ(ReadFile(target), "new");
    }
}

// The temporary name is short, so a name of NAME_MAX bytes saves, in ASCII
// or in two-byte Cyrillic letters.
TEST(PlatformTest, ReplacingFileSavesNamesOfNameMaxBytes)
{
    testing_support::TempDir dir;
    std::string cyrillic;
    // ж takes two bytes in UTF-8, so 125 of them plus .esm make 254 bytes; the other two names are
    // 255 bytes long.
    for (int i = 0; i < 125; ++i)
        cyrillic += "ж";
    for (const std::string& name : {std::string(251, 'a') + ".esm", cyrillic + ".esm", std::string(255, 'b')}) {
        ASSERT_LE(name.size(), 255u);
        const std::string target = dir.File(name);
        EXPECT_TRUE(Replace(target, "first"));
        // The second save replaces the file the first one made.
        EXPECT_TRUE(Replace(target, "second"));
        EXPECT_EQ(ReadFile(target), "second");
    }
    // Three names leave exactly three files, with no temporary file beside them.
    EXPECT_EQ(FolderContents(dir.path()).size(), 3u);
}

// A folder that takes no new file but holds a writable file: the file is
// written in place and cut to the new length.
TEST(PlatformTest, ReplacingFileWritesInPlaceWhereNoTemporaryFileCanBeMade)
{
    testing_support::TempDir dir;
    // Others may read and enter the test folder, so the child can reach the target after dropping
    // root.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string folder = dir.File("read-only");
    fs::create_directory(folder);
    const std::string target = folder + "/file";
    WriteFile(target, std::string(5000, 'o'));
    // The file is writable by everyone, while its folder denies others writing, so nothing new can
    // be created beside it.
    fs::permissions(target, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Without root the folder's permissions apply, so the in-place path is taken.
    const auto result = testing_support::RunInChild({.dropRoot = true}, [&] {
        const bool replaced = Replace(target, "shorter");
        platform::ReplacingFile uncommitted(target);
        // The second object opens the file again without Commit; the expected output 11 means both
        // the in-place save and the reopening succeeded.
        return std::to_string(replaced) + std::to_string(uncommitted.IsOpen());
    });
    EXPECT_EQ(result.output, "11") << "saved in place, and a new version opens";
    // The 5000-byte file is cut to the seven bytes of the new text.
    EXPECT_EQ(ReadFile(target), "shorter");
    EXPECT_EQ(FolderContents(folder), std::set<std::string>{"file"});
}

// A FIFO, a device, or a link to one is refused at once, and stays.
TEST(PlatformTest, ReplacingFileRefusesWhatIsNotARegularFile)
{
    testing_support::TempDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_symlink(fifo, dir.File("to-fifo"));
    // Each target, a FIFO, a link to it and the device /dev/null, must fail to open with
    // kNotRegularFileError and refuse Commit.
    for (const std::string& target : {fifo, dir.File("to-fifo"), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        platform::ReplacingFile file(target);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Error(), platform::kNotRegularFileError);
        EXPECT_FALSE(file.Commit());
    }
    // The FIFO is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(FolderContents(dir.path()), (std::set<std::string>{"fifo", "to-fifo"}));
}

}  // namespace
