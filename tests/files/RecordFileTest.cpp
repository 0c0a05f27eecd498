/*
 * Tests the record-file layer, in which a TUFCB block ties a file to a caller's buffer of
 * fixed-size records. A block is opened with OpenUFCB or OpenReplacingUFCB, read or written one
 * record at a time, committed with CommitUFCB when needed, and closed with ColoseUFCB. The tests
 * pin down several behaviours. A failed open clears the block. A read past the end is a
 * wrong-count error, code 199. An operation in the wrong mode changes nothing. Modes 0, 1 and 2
 * behave differently with and without the create flag. A replacing open shows its result only
 * after a commit. Buffered write errors always surface somewhere. The last test runs in child
 * processes under a file-size limit.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <system_error>

#include "files/RecordFile.h"
#include "platform/FileNames.h"
#include "tests/files/FileFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderContents;
using testing_support::ReadFile;
using testing_support::RunInChild;
using testing_support::WriteFile;

// The box the close shows when the block still holds an error.
const std::string kCloseBox = " ERROR (Report from ColoseUFCB ):\r\n ОПЕРАЦИЯ ВВОДА/ВЫВОДА ЗАВЕРШИЛАСЬ АВАРИЙНО.";
// The ErrorText a read leaves when it asks for one record and gets none, whether at a clean end or
// after a trailing fragment.
const std::string kReadPastEnd = "Прочитано неправильное число записей :  Запрошено = 1 Прочитано = 0";
const std::string kWrittenNone = "Записано неправильное число записей :  Запрошено = 1 Записано = 0";

class RecordFileTest : public FileFixture {
protected:
    // The caller-side record of 8 bytes. Its address is the block's Buffer, so reads fill it and
    // writes take their bytes from it.
    char record[8] = {};

    void SetRecord(char fill) { std::fill(std::begin(record), std::end(record), fill); }
    std::string Record() const { return std::string(record, sizeof record); }

    // Resets the block first so each open starts from a default TUFCB. The record size passed is
    // sizeof record, which is 8.
    bool Open(const std::string& name, std::uint16_t mode, bool create)
    {
        block = TUFCB{};
        return OpenUFCB(name, mode, create, sizeof record, record, block);
    }

    TUFCB block;
};

// Each case starts with a block that already holds a name, mode 2, a record size and a buffer. A
// failed open must clear all four and leave only LastError and an "Open ERROR :" text.
TEST_F(RecordFileTest, FailedOpenLeavesTheBlockClosedWithTheReason)
{
    const std::string missing = dir.File("missing.dat");
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        const char* what;
        std::function<bool(TUFCB&, void*)> open;
        int code;
    };
    // The create flag does not make a missing file for mode 0; it still fails with ENOENT, and the
    // check after the loop confirms nothing was created. Mode 3 is rejected with EINVAL.
    const std::vector<Case> cases = {
        {"missing file", [&](TUFCB& b, void* buf) { return OpenUFCB(missing, 0, false, 8, buf, b); }, ENOENT},
        {"missing file, read with create", [&](TUFCB& b, void* buf) { return OpenUFCB(missing, 0, true, 8, buf, b); },
         ENOENT},
        {"missing file for writing", [&](TUFCB& b, void* buf) { return OpenUFCB(missing, 1, false, 8, buf, b); },
         ENOENT},
        {"missing folder", [&](TUFCB& b, void* buf) { return OpenUFCB(dir.File("no/x"), 1, true, 8, buf, b); },
         ENOENT},
        {"folder", [&](TUFCB& b, void* buf) { return OpenUFCB(dir.path(), 0, false, 8, buf, b); }, EISDIR},
        {"folder replaced", [&](TUFCB& b, void* buf) { return OpenReplacingUFCB(dir.path(), 8, buf, b); }, EISDIR},
        {"mode 3", [&](TUFCB& b, void* buf) { return OpenUFCB(missing, 3, true, 8, buf, b); }, EINVAL},
        // Not a regular file: refused at once instead of waiting for a writer
        // or a reader that never comes.
        {"FIFO", [&](TUFCB& b, void* buf) { return OpenUFCB(fifo, 0, false, 8, buf, b); }, EINVAL},
        {"FIFO created", [&](TUFCB& b, void* buf) { return OpenUFCB(fifo, 1, true, 8, buf, b); }, EINVAL},
        {"FIFO for writing", [&](TUFCB& b, void* buf) { return OpenUFCB(fifo, 1, false, 8, buf, b); }, ENXIO},
        {"FIFO replaced", [&](TUFCB& b, void* buf) { return OpenReplacingUFCB(fifo, 8, buf, b); }, EINVAL},
        {"device", [&](TUFCB& b, void* buf) { return OpenUFCB("/dev/zero", 0, false, 8, buf, b); }, EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TUFCB b;
        b.FileName = "earlier";
        b.Mode = 2;
        b.RecSize = 4;
        b.Buffer = record;
        // The lambda passes its own record size of 8, so the RecSize of 4 set above can only be
        // cleared by the failed open.
        EXPECT_FALSE(c.open(b, record));
        EXPECT_FALSE(b.IsOpen);
        EXPECT_EQ(b.LastError, c.code);
        EXPECT_EQ(b.ErrorText, "Open ERROR :" + platform::SystemErrorMessage(c.code));
        EXPECT_EQ(b.FileName, "");
        EXPECT_EQ(b.Mode, 0);
        EXPECT_EQ(b.RecSize, 0);
        EXPECT_EQ(b.Buffer, nullptr);
    }
    EXPECT_FALSE(fs::exists(missing));
    // A failed open journals nothing and shows no box; reporting is left to the close.
    EXPECT_TRUE(CurrentlyShown().lines.empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RecordFileTest, RecordsReadBackAndTheEndIsAWrongCount)
{
    // Debug on, so the close of a block that still holds an error journals its debug line.
    SetDebugMode(true);
    const std::string name = dir.File("r.dat");
    ASSERT_TRUE(Open(name, 1, true));
    EXPECT_EQ(block.FileName, name);
    // After a good open, ErrorText is the system message for code 0, not empty.
    EXPECT_EQ(block.ErrorText, platform::SystemErrorMessage(0));
    for (char c : {'a', 'b', 'c'}) {
        SetRecord(c);
        ASSERT_TRUE(WriteUFCB(block));
    }
    ASSERT_TRUE(CommitUFCB(block));
    ColoseUFCB(block);
    // A close after a good commit journals nothing.
    EXPECT_TRUE(CurrentlyShown().lines.empty());
    EXPECT_EQ(ReadFile(name), std::string(8, 'a') + std::string(8, 'b') + std::string(8, 'c'));

    ASSERT_TRUE(Open(name, 0, false));
    for (char c : {'a', 'b', 'c'}) {
        SetRecord('-');
        ASSERT_TRUE(ReadUFCB(block));
        EXPECT_EQ(Record(), std::string(8, c));
        EXPECT_EQ(block.RecCount, 1);
        EXPECT_EQ(block.LastError, 0);
        EXPECT_FALSE(block.ErrorText.empty());
        EXPECT_EQ(block.ErrorText, platform::SystemErrorMessage(0));
    }
    // The fourth read goes past the end: RecCount 0, LastError 199.
    EXPECT_FALSE(ReadUFCB(block));
    EXPECT_EQ(block.RecCount, 0);
    EXPECT_EQ(block.LastError, 199);
    EXPECT_EQ(block.ErrorText, kReadPastEnd);
    ColoseUFCB(block);
    EXPECT_FALSE(block.IsOpen);
    EXPECT_EQ(block.LastError, 199);  // the close changes nothing else
    // Closing with a nonzero LastError journals the code and the text as a debug line, then shows
    // the close box.
    EXPECT_EQ(CurrentlyShown().lines, JournalLines({"D:I/O - ERROR. LastErrorCode = 199 >> " + kReadPastEnd, kCloseBox}));
    EXPECT_EQ(boxes.boxes(), std::vector{ErrorBox(kCloseBox)});
}

TEST_F(RecordFileTest, TrailingFragmentReadsLikeTheEnd)
{
    const std::string name = dir.File("fragment.dat");
    // 12 bytes: one 8-byte record and a 4-byte tail. The tail does not count as a record, so the
    // second read fails like a clean end.
    WriteFile(name, std::string(8, 'x') + "half");
    ASSERT_TRUE(Open(name, 0, false));
    EXPECT_TRUE(ReadUFCB(block));
    EXPECT_FALSE(ReadUFCB(block));
    EXPECT_EQ(block.RecCount, 0);
    EXPECT_EQ(block.LastError, 199);
    EXPECT_EQ(block.ErrorText, kReadPastEnd);
    ColoseUFCB(block);
}

TEST_F(RecordFileTest, WrongModeChangesNothing)
{
    const std::string name = dir.File("m.dat");
    WriteFile(name, std::string(16, 'x'));
    // Sets marker values, expects the call to fail without touching them, then sets LastError back
    // to 0. The reset is needed because a close with an error left in the block journals and shows
    // a box, which the empty checks at the end forbid.
    auto expectUnchanged = [&](bool (*operation)(TUFCB&)) {
        block.LastError = 5;
        block.RecCount = 7;
        block.ErrorText = "before";
        EXPECT_FALSE(operation(block));
        EXPECT_EQ(block.LastError, 5);
        EXPECT_EQ(block.RecCount, 7);
        EXPECT_EQ(block.ErrorText, "before");
        block.LastError = 0;
    };
    ASSERT_TRUE(Open(name, 0, false));
    // Mode 0 opens for reading, so a write and a commit are both refused.
    expectUnchanged(WriteUFCB);
    expectUnchanged(CommitUFCB);
    ColoseUFCB(block);
    // Mode 1 without create opens for writing, so a read is refused.
    ASSERT_TRUE(Open(name, 1, false));
    expectUnchanged(ReadUFCB);
    ColoseUFCB(block);
    // After the close, both reads and writes are refused.
    expectUnchanged(ReadUFCB);  // closed
    expectUnchanged(WriteUFCB);
    EXPECT_EQ(ReadFile(name), std::string(16, 'x'));
    EXPECT_TRUE(CurrentlyShown().lines.empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RecordFileTest, OpenModesCreateTruncateOrKeepTheFile)
{
    const std::string name = dir.File("modes.dat");
    const std::string old = std::string(8, '1') + std::string(8, '2') + std::string(8, '3');
    auto writeOne = [&](char c) {
        SetRecord(c);
        EXPECT_TRUE(WriteUFCB(block));
    };

    WriteFile(name, old);
    // Mode 1 with create empties the file: 24 old bytes become the single new 8-byte record.
    ASSERT_TRUE(Open(name, 1, true));  // made empty
    writeOne('a');
    ColoseUFCB(block);
    EXPECT_EQ(ReadFile(name), std::string(8, 'a'));

    WriteFile(name, old);
    ASSERT_TRUE(Open(name, 1, false));  // kept, written from the start
    writeOne('a');
    ColoseUFCB(block);
    EXPECT_EQ(ReadFile(name), std::string(8, 'a') + old.substr(8));

    WriteFile(name, old);
    // Mode 2 uses one position for reads and writes. Read '1', write 'b' over record 2, read '3',
    // then write 'c' at the end, which gives 32 bytes.
    ASSERT_TRUE(Open(name, 2, false));  // a write goes where the reads have got to
    EXPECT_TRUE(ReadUFCB(block));
    EXPECT_EQ(Record(), std::string(8, '1'));
    writeOne('b');
    EXPECT_TRUE(ReadUFCB(block));
    EXPECT_EQ(Record(), std::string(8, '3'));
    writeOne('c');
    ColoseUFCB(block);
    EXPECT_EQ(ReadFile(name), std::string(8, '1') + std::string(8, 'b') + std::string(8, '3') + std::string(8, 'c'));

    WriteFile(name, old);
    // Mode 2 with create also empties the file, so the first read finds no record.
    ASSERT_TRUE(Open(name, 2, true));
    EXPECT_FALSE(ReadUFCB(block));  // emptied
    ColoseUFCB(block);
    EXPECT_EQ(ReadFile(name), "");
}

TEST_F(RecordFileTest, ReplacedFileChangesOnlyOnCommit)
{
    const std::string name = dir.File("target.dat");
    WriteFile(name, "old");
    block = TUFCB{};
    // A replacing open is a writing block (Mode 1), but the target must not change before a
    // commit.
    ASSERT_TRUE(OpenReplacingUFCB(name, sizeof record, record, block));
    EXPECT_EQ(block.Mode, 1);
    SetRecord('n');
    ASSERT_TRUE(WriteUFCB(block));
    ColoseUFCB(block);  // not committed: the new version goes
    EXPECT_EQ(ReadFile(name), "old");
    // The close without a commit deletes whatever the writes went to, leaving only the target in
    // the folder.
    EXPECT_EQ(FolderContents(dir.path()), std::set<std::string>{"target.dat"});

    block = TUFCB{};
    ASSERT_TRUE(OpenReplacingUFCB(name, sizeof record, record, block));
    // record still holds 'n' from SetRecord above, so the committed file is eight 'n' bytes.
    ASSERT_TRUE(WriteUFCB(block));
    ASSERT_TRUE(CommitUFCB(block));
    ColoseUFCB(block);
    EXPECT_EQ(ReadFile(name), std::string(8, 'n'));
    EXPECT_EQ(FolderContents(dir.path()), std::set<std::string>{"target.dat"});
    EXPECT_TRUE(boxes.boxes().empty());
}

// Records wait in the buffer, so a write error surfaces when it is sent on:
// in a later write, in the commit, or in the close, which raises it. No
// failure passes as success.
TEST_F(RecordFileTest, BufferedWriteErrorsAreNeverLost)
{
    const std::string name = dir.File("limited.dat");
    const std::string tooLarge = platform::SystemErrorMessage(EFBIG);
    // Runs the body in a child process limited to 100-byte files and returns the text it hands
    // back; a nonzero exit fails the test.
    auto inChild = [&](const std::function<std::string()>& body) {
        const auto child = RunInChild({.fileSizeLimit = 100}, body);
        EXPECT_EQ(child.exitCode, 0);
        return child.output;
    };

    EXPECT_EQ(inChild([&] {
                  Open(name, 1, true);
                  std::string seen;
                  // 160 bytes stay in the buffer, so every write reports success; the limit is
                  // only hit when the commit sends them on.
                  for (int r = 0; r < 20; ++r)  // 160 bytes, all in the buffer
                      seen += WriteUFCB(block) ? "w" : "!";
                  seen += CommitUFCB(block) ? " committed" : " commit failed " + std::to_string(block.LastError);
                  seen += " " + block.ErrorText;
                  ColoseUFCB(block);
                  return seen;
              }),
              std::string(20, 'w') + " commit failed " + std::to_string(EFBIG) + " " + tooLarge);

    EXPECT_EQ(inChild([&] {
                  Open(name, 1, true);
                  for (int r = 0; r < 20; ++r)
                      WriteUFCB(block);
                  try {
                      // Without a commit, the close itself sends the buffer on and must throw
                      // std::system_error carrying EFBIG instead of returning quietly.
                      ColoseUFCB(block);
                  } catch (const std::system_error& e) {
                      return "raised " + std::to_string(e.code().value());
                  }
                  return std::string("closed quietly");
              }),
              "raised " + std::to_string(EFBIG));

    // A buffer's worth of records: the one that fills it takes the error,
    // and after that no record is taken.
    EXPECT_EQ(inChild([&] {
                  // The expected count assumes a buffer of 1<<20 bytes. At 8 bytes a record it
                  // holds 131072 records, so 131071 writes succeed. The 131072nd fills the buffer,
                  // takes EFBIG and still shows RecCount 1. The next write takes nothing: RecCount
                  // 0, code 199.
                  Open(name, 1, true);
                  int r = 0;
                  while (WriteUFCB(block))
                      ++r;
                  std::string seen = std::to_string(block.RecCount) + " " + std::to_string(block.LastError) + " "
                                     + block.ErrorText + "|";
                  WriteUFCB(block);
                  seen += std::to_string(block.RecCount) + " " + std::to_string(block.LastError) + " "
                          + block.ErrorText + "|" + std::to_string(r);
                  ColoseUFCB(block);
                  return seen;
              }),
              "1 " + std::to_string(EFBIG) + " " + tooLarge + "|0 199 " + kWrittenNone + "|"
                  + std::to_string((1 << 20) / 8 - 1));
}

}  // namespace
