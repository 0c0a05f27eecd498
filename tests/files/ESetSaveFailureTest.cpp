#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "files/ESetFile.h"
#include "model/ESetArrayService.h"
#include "platform/FileNames.h"
#include "tests/files/FileFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildLimits;
using testing_support::FolderContents;
using testing_support::ReadFile;
using testing_support::RunInChild;
using testing_support::WriteFile;

const std::string kOpenError = " OPEN I/O ERROR.\r\n ОШИБКА ОТКРЫТИЯ ФАЙЛА ПО ЗАПИСИ.";
const std::string kCloseBox = " ERROR (Report from ColoseUFCB ):\r\n ОПЕРАЦИЯ ВВОДА/ВЫВОДА ЗАВЕРШИЛАСЬ АВАРИЙНО.";
const std::string kNotCreated = "СИСТЕМА УРАВНЕНИЙ ЕЩЕ НЕ СОЗДАНА!\r\nВЫПОЛНИТЕ : Файлы \\ Новая система";
const std::string kHeaderWritten = "D: Заголовок файла успешно записан";

class ESetSaveFailureTest : public FileFixture {
protected:
    static TESetCTRL System(std::int32_t n)
    {
        TESetCTRL set;
        EXPECT_TRUE(InitESetArrays(set, n));
        for (std::int32_t k = 0; k < n; ++k)
            for (std::int32_t i = 0; i <= n; ++i)
                set.A[k][i] = {static_cast<long double>(k), static_cast<long double>(i), 1, 2};
        return set;
    }

    // Saves in a child process under the limits and hands back the result
    // and what was shown there; then, in the same child, saves again to the
    // good name (unless empty), which must succeed.
    std::pair<bool, Shown> SaveInChild(const ChildLimits& limits, const std::string& name, std::int32_t n,
                                       const std::string& good)
    {
        const TESetCTRL set = System(n);
        ClearShown();
        SetDebugMode(true);
        const auto child = RunInChild(limits, [&] {
            const bool saved = SaveESetToFile(name, set, ESetUFCB);
            if (ESetUFCB.IsOpen || ESetUFCB.FileVar.IsOpen())
                return std::string("block left open");
            const std::string outcome = EncodeOutcome(saved, CurrentlyShown());
            if (const std::string next = good.empty() ? "" : NextSaveWorks(good); !next.empty())
                throw std::runtime_error(next);
            return outcome;
        });
        SetDebugMode(false);
        EXPECT_TRUE(child.exitedNormally);
        EXPECT_EQ(child.exitCode, 0) << child.output;
        return DecodeOutcome(child.output);
    }

    // After a failure the program goes on: a save to a place that can be
    // written succeeds and reads back. Text for a child to hand back.
    static std::string NextSaveWorks(const std::string& good)
    {
        const TESetCTRL set = System(2);
        TESetCTRL loaded;
        if (!SaveESetToFile(good, set, ESetUFCB) || !LoadESetFromFile(good, loaded, ESetUFCB))
            return "the next save failed";
        return loaded.NRows == 2 && loaded.A[1][2].Re == 1 && loaded.A[1][2].Im == 2 ? "" : "the next save differs";
    }

    // A folder others may enter, holding an earlier save as name.
    std::string FolderWithEarlierFile(const std::string& folder, const std::string& name)
    {
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const std::string path = dir.File(folder);
        fs::create_directory(path);
        const std::string file = path + "/" + name;
        EXPECT_TRUE(SaveESetToFile(file, System(3), ESetUFCB));
        return file;
    }
};

TEST_F(ESetSaveFailureTest, SystemOfFewerThanTwoRowsIsNotSaved)
{
    for (const std::int32_t rows : {0, 1}) {
        ClearShown();
        TESetCTRL set;
        if (rows > 0)
            InitESetArrays(set, rows);
        ClearShown();
        EXPECT_FALSE(SaveESetToFile(dir.File("none.esm"), set, ESetUFCB));
        const Shown shown = CurrentlyShown();
        EXPECT_TRUE(shown.lines.empty());
        EXPECT_EQ(shown.boxes, (std::vector<testing_support::RecordingBoxes::Box>{
                                   {platform::MsgKind::Warning, kNotCreated, false}}));
    }
    EXPECT_TRUE(FolderContents(dir.path()).empty());
}

TEST_F(ESetSaveFailureTest, FileThatCannotBeCreatedGivesTheOpenError)
{
    fs::create_directory(dir.File("sys.esm"));
    struct Case {
        const char* target;
        int error;
    };
    for (const Case& c : {Case{"missing/sys.esm", ENOENT}, Case{"sys.esm", EISDIR}}) {
        SCOPED_TRACE(c.target);
        ClearShown();
        EXPECT_FALSE(SaveESetToFile(dir.File(c.target), System(2), ESetUFCB));
        const Shown shown = CurrentlyShown();
        EXPECT_EQ(shown.lines, JournalLines({kOpenError}));
        EXPECT_EQ(shown.boxes, std::vector{ErrorBox(kOpenError)});
        EXPECT_FALSE(ESetUFCB.IsOpen);
        EXPECT_EQ(ESetUFCB.LastError, c.error);
        EXPECT_EQ(FolderContents(dir.path()), std::set<std::string>{"sys.esm"});
        EXPECT_TRUE(fs::is_empty(dir.File("sys.esm")));
    }
    EXPECT_EQ(NextSaveWorks(dir.File("good.esm")), "");
}

// Without root, a file that may not be written is refused at the open, and
// stays as it was.
TEST_F(ESetSaveFailureTest, ReadOnlyFileKeepsTheEarlierFile)
{
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::string open = dir.File("open");
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    const std::string file = FolderWithEarlierFile("ro-file", "sys.esm");
    const std::string before = ReadFile(file);
    fs::permissions(file, readOnly);

    const auto [saved, shown] = SaveInChild({.dropRoot = true}, file, 2, open + "/ro-file.esm");
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.lines, JournalLines({kOpenError}));
    EXPECT_EQ(shown.boxes, std::vector{ErrorBox(kOpenError)});
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FolderContents(dir.File("ro-file")), std::set<std::string>{"sys.esm"});
}

// A folder that takes no new file, holding a file that may be written: no
// temporary file can be made, so the file is written in place, and no
// longer than the new system.
TEST_F(ESetSaveFailureTest, ReadOnlyFolderWithAWritableFileSavesInPlace)
{
    const fs::perms readExec = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                               | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const std::string open = dir.File("open");
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    const std::string file = FolderWithEarlierFile("ro-folder", "sys.esm");
    fs::permissions(file, fs::perms::all);
    fs::permissions(dir.File("ro-folder"), readExec);

    const auto [saved, shown] = SaveInChild({.dropRoot = true}, file, 2, open + "/ro-folder.esm");
    EXPECT_TRUE(saved);
    EXPECT_TRUE(shown.boxes.empty());
    TESetCTRL loaded;
    ASSERT_TRUE(LoadESetFromFile(file, loaded, ESetUFCB));
    EXPECT_EQ(loaded.NRows, 2);
    EXPECT_EQ(ReadFile(file).size(), 56u * 7);
    EXPECT_EQ(FolderContents(dir.File("ro-folder")), std::set<std::string>{"sys.esm"});
}

// The file-size limit makes the writes fail: part-way through the body for
// a file larger than the write buffer, and only at the final flush for a
// small one. Either way the failure names the record whose bytes first did
// not reach the file (the header, when not even it did), never a success,
// and the earlier file is kept.
TEST_F(ESetSaveFailureTest, WriteThatFailsNamesTheFirstRecordNotStoredAndKeepsTheEarlierFile)
{
    const std::string file = FolderWithEarlierFile("limited", "sys.esm");
    const std::string before = ReadFile(file);
    const std::string closeDebug =
        "D:I/O - ERROR. LastErrorCode = " + std::to_string(EFBIG) + " >> " + platform::SystemErrorMessage(EFBIG);
    const std::string headerError = " I/O ERROR. НЕВОЗМОЖНО ЗАПИСАТЬ ЗАГОЛОВОК ФАЙЛА";

    struct Case {
        std::int32_t n;
        long limit;
        const char* error;
    };
    // Record r (the header is record 0) starts at byte 56 r; body record
    // r - 1 is Row = (r - 1) / (N + 1), Col = (r - 1) % (N + 1).
    const Case cases[] = {
        {150, 4096, "Row = 0, Col = 72"},  // 4096 = 56 * 73 + 8: record 73 is cut
        {150, 1 << 20, "Row = 123, Col = 150"},  // the first buffer went whole, the second not at all
        {7, 1000, "Row = 2, Col = 0"},     // 1000 = 56 * 17 + 48
        {7, 560, "Row = 1, Col = 1"},      // exactly ten records stored
        {7, 56 * 57 - 1, "Row = 6, Col = 7"},  // the last byte of the last record
        {7, 30, nullptr},                  // the header itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Under a limit below a small file's size the next save cannot work.
        const std::string good = c.limit > 400 ? dir.File("small.esm") : "";
        const auto [saved, shown] = SaveInChild({.fileSizeLimit = c.limit}, file, c.n, good);
        EXPECT_FALSE(saved);
        const std::string error = c.error ? " I/O ERROR. Ошибка операции записи. " + std::string(c.error) : headerError;
        EXPECT_EQ(shown.lines, JournalLines({kHeaderWritten, closeDebug, kCloseBox, error}));
        EXPECT_EQ(shown.boxes, (std::vector{ErrorBox(kCloseBox), ErrorBox(error)}));
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(FolderContents(dir.File("limited")), std::set<std::string>{"sys.esm"});
        fs::remove(dir.File("small.esm"));
    }
}

// Saving over a link replaces the file it leads to; a FIFO is refused at
// once; a name of 255 bytes saves.
TEST_F(ESetSaveFailureTest, LinksAreFollowedFifosRefusedAndLongNamesSaved)
{
    fs::create_directory(dir.File("real"));
    ASSERT_TRUE(SaveESetToFile(dir.File("real/sys.esm"), System(3), ESetUFCB));
    fs::create_symlink("real/sys.esm", dir.File("link.esm"));
    ASSERT_TRUE(SaveESetToFile(dir.File("link.esm"), System(2), ESetUFCB));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.esm")));
    TESetCTRL loaded;
    ASSERT_TRUE(LoadESetFromFile(dir.File("real/sys.esm"), loaded, ESetUFCB));
    EXPECT_EQ(loaded.NRows, 2);

    const std::string fifo = dir.File("fifo.esm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ClearShown();
    EXPECT_FALSE(SaveESetToFile(fifo, System(2), ESetUFCB));
    EXPECT_EQ(CurrentlyShown().lines, JournalLines({kOpenError}));
    EXPECT_EQ(ESetUFCB.LastError, EINVAL);
    EXPECT_TRUE(fs::is_fifo(fifo));

    const std::string longName = dir.File(std::string(251, 'n') + ".esm");
    EXPECT_TRUE(SaveESetToFile(longName, System(2), ESetUFCB));
    EXPECT_TRUE(SaveESetToFile(longName, System(3), ESetUFCB));
    ASSERT_TRUE(LoadESetFromFile(longName, loaded, ESetUFCB));
    EXPECT_EQ(loaded.NRows, 3);
    EXPECT_EQ(FolderContents(dir.path()).size(), 4u);
}

}  // namespace
