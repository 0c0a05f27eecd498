/*
 * Checks SaveReportToFile, which writes the journal kept in the TextMemo given to InitReport to a
 * text file. SetUp hands the fixture's memo to InitReport and TearDown passes nullptr, so each
 * test starts from a fresh journal whose first two lines are its header. Each test saves, then
 * checks the file's bytes, the recorded boxes and the lines the save appends to the memo. Failures
 * run in a child process without root or under a file-size limit, and must keep any old file, add
 * no file and leave a later save working.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "journal/Reports.h"
#include "journal/Windows1251.h"
#include "platform/FileNames.h"
#include "platform/Memo.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"

using platform::MsgKind;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// The separator line a save adds to the journal. Its time equals the time in the expected journal
// header, so these checks rely on the clock being fixed.
const std::string kSeparator = " >>> 17:34:56 " + std::string(100, '-');

class ReportFileTest : public ::testing::Test {
protected:
    void SetUp() override { InitReport(&memo); }
    void TearDown() override { InitReport(nullptr); }

    std::size_t FilesInDir() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ++count;
        return count;
    }

    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    platform::TextMemo memo;
    testing_support::TempDir dir;
};

TEST_F(ReportFileTest, SavedJournalIsWindows1251WithCrLf)
{
    // A CR LF inside a message splits it into two journal lines. As the expected text shows,
    // characters Windows-1251 lacks become '?' and the multiplication sign becomes 'x'.
    ReportError(true, false, "Ошибка\r\nвторая строка");
    ReportMessage(false, false, "знак € и 漢字, 2 × 3");
    // Drops the boxes the two reports raised, so only the save's own box is checked.
    boxes.Clear();
    SaveReportToFile(dir.File("journal"));

    // "ЖУРНАЛ ОПЕРАЦИЙ." in Windows-1251, then the rest.
    const std::string expected = std::string("\xC6\xD3\xD0\xCD\xC0\xCB \xCE\xCF\xC5\xD0\xC0\xD6\xC8\xC9.\r\n")
        + ToWindows1251("Журнал начат : 11.12.2026 17:34:56") + "\r\n"
        + ToWindows1251("Ошибка") + "\r\n" + ToWindows1251("вторая строка") + "\r\n"
        + ToWindows1251("знак ") + "\x88" + ToWindows1251(" и ??, 2 x 3") + "\r\n"
        + " \r\n" + kSeparator + "\r\n"
        + ToWindows1251(" НАЧАТО СОХРАНЕНИЕ ЖУРНАЛА ") + "\r\n";
    // The file ends at the start-of-save line: the journal is written after that line is added and
    // before the success line.
    EXPECT_EQ(ReadFile(dir.File("journal.txt")), expected);

    const std::vector<testing_support::RecordingBoxes::Box> expectedBoxes = {
        {MsgKind::Information, " ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ journal.txt", false}};
    EXPECT_EQ(boxes.boxes(), expectedBoxes);
    const auto lines = memo.Lines();
    // A save adds five lines to the journal: separator, start, success message, end, separator.
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    const std::vector<std::string> expectedTail = {
        kSeparator, " НАЧАТО СОХРАНЕНИЕ ЖУРНАЛА ", " ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ journal.txt",
        " СОХРАНЕНИЕ ЖУРНАЛА ЗАВЕРШЕНО ", kSeparator};
    EXPECT_EQ(tail, expectedTail);
}

TEST_F(ReportFileTest, NamesGetTheTextExtension)
{
    // A '.txt' extension in any letter case is kept, any other extension gets '.txt' appended, and
    // blanks around the name are trimmed.
    const std::pair<std::string, std::string> cases[] = {
        {"report", "report.txt"}, {"REPORT.TXT", "REPORT.TXT"}, {"a.Txt", "a.Txt"},
        {"notes.log", "notes.log.txt"}, {"ab", "ab.txt"}, {"  j.txt  ", "j.txt"}};
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());  // names as typed, without a folder
    for (const auto& [typed, written] : cases) {
        SaveReportToFile(typed);
        EXPECT_TRUE(std::filesystem::exists(dir.File(written))) << typed;
    }
    std::filesystem::current_path(previous);
    // One file per case shows that each typed name produced its own distinct file.
    EXPECT_EQ(FilesInDir(), std::size(cases));
}

TEST_F(ReportFileTest, BlankNameDoesNothing)
{
    SaveReportToFile(" \t ");
    // Only the two header lines remain: a blank name adds nothing to the journal and shows no box.
    EXPECT_EQ(memo.Lines().size(), 2u);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ReportFileTest, OverwriteQuestionDecides)
{
    WriteFile(dir.File("old.txt"), "old contents");
    const auto linesBefore = memo.Lines();

    SaveReportToFile(dir.File("old.txt"));  // the recorder answers No
    EXPECT_EQ(ReadFile(dir.File("old.txt")), "old contents");
    EXPECT_EQ(memo.Lines(), linesBefore);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].question);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Warning);
    // The question is a Warning box that names only the file, not its folder.
    EXPECT_EQ(boxes.boxes()[0].text, "ФАЙЛ: old.txt\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?");

    boxes.AnswerNext(true);
    SaveReportToFile(dir.File("old.txt"));
    const std::string saved = ReadFile(dir.File("old.txt"));
    EXPECT_EQ(saved.rfind("\xC6\xD3\xD0", 0), 0u);  // starts with the title, old contents gone
    // Still a single file: the save replaced old.txt in place.
    EXPECT_EQ(FilesInDir(), 1u);
}

// The journal saved to a place that can be written, as the program goes on
// after a failed save; the box it shows.
std::string SaveToGoodPlace(const std::string& file)
{
    // A recorder of its own, so the box returned is the last one shown during this save.
    testing_support::RecordingBoxes boxes;
    SaveReportToFile(file);
    return boxes.boxes().empty() ? std::string("no box") : boxes.boxes().back().text;
}

TEST_F(ReportFileTest, MissingFolderOrFolderInThePlaceOfTheFileGivesTheMessage)
{
    std::filesystem::create_directory(dir.File("folder.txt"));
    for (const char* name : {"missing/journal.txt", "folder.txt"}) {
        SCOPED_TRACE(name);
        boxes.Clear();
        SaveReportToFile(dir.File(name));
        const std::string shortName = platform::ExtractFileName(name);
        EXPECT_EQ(boxes.boxes(), (std::vector<testing_support::RecordingBoxes::Box>{
                                     {MsgKind::Error, " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ " + shortName, false}}));
        // The failure message is also the third line from the end of the journal.
        EXPECT_EQ(memo.Lines()[memo.Lines().size() - 3], " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ " + shortName);
        EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder.txt")));
        EXPECT_EQ(FilesInDir(), 1u);
    }
    EXPECT_EQ(SaveToGoodPlace(dir.File("good.txt")), " ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ good.txt");
}

TEST_F(ReportFileTest, FailedSaveKeepsTheOldFileAndTheJournal)
{
    const std::string folder = dir.File("readonly");
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/kept.txt", "old contents");
    const std::string open = dir.File("open");
    std::filesystem::create_directory(open);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    ::chmod(open.c_str(), 0777);

    // The child drops root so the 0555 folder's rights apply; the overwrite, answered Yes, must
    // fail.
    const auto result = testing_support::RunInChild({.dropRoot = true}, [&] {
        testing_support::RecordingBoxes childBoxes;
        childBoxes.AnswerNext(true);
        SaveReportToFile(folder + "/kept.txt");
        std::string out;
        for (const auto& box : childBoxes.boxes())
            out += box.text + "|";
        const auto lines = memo.Lines();
        // In the journal the failure line is followed by the end-of-save line.
        out += "#" + lines[lines.size() - 3] + "#" + lines[lines.size() - 2];
        return out + "#" + SaveToGoodPlace(open + "/journal.txt");
    });
    ASSERT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.output,
              "ФАЙЛ: kept.txt\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?|"
              " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ kept.txt|"
              "# НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ kept.txt# СОХРАНЕНИЕ ЖУРНАЛА ЗАВЕРШЕНО "
              "# ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ journal.txt");
    EXPECT_EQ(ReadFile(folder + "/kept.txt"), "old contents");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    // One entry only: no temporary file remains beside kept.txt.
    EXPECT_EQ(entries, 1u);
}

TEST_F(ReportFileTest, WriteFailingPartWayKeepsTheOldFile)
{
    WriteFile(dir.File("big.txt"), "old contents");
    // 2000 lines of 100 characters make a journal far above the child's 64 KiB file-size limit.
    for (int i = 0; i < 2000; ++i)
        ReportMessage(false, false, std::string(100, 'x'));
    const auto result = testing_support::RunInChild({.fileSizeLimit = 64 * 1024}, [&] {
        testing_support::RecordingBoxes childBoxes;
        childBoxes.AnswerNext(true);
        SaveReportToFile(dir.File("big.txt"));
        const std::string failure = childBoxes.boxes().back().text;
        // A journal that fits under the limit is saved.
        InitReport(&memo);
        return failure + "#" + SaveToGoodPlace(dir.File("small.txt"));
    });
    ASSERT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.output, " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ big.txt"
                             "# ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ small.txt");
    EXPECT_EQ(ReadFile(dir.File("big.txt")), "old contents");
    // Only big.txt and small.txt exist; nothing is left of the failed attempt.
    EXPECT_EQ(FilesInDir(), 2u);
}

// Saving over a link writes the file it leads to and keeps the link; a FIFO
// is refused at once with the message and stays a FIFO.
TEST_F(ReportFileTest, LinkIsFollowedAndFifoRefused)
{
    WriteFile(dir.File("real.txt"), "old contents");
    std::filesystem::create_symlink("real.txt", dir.File("link.txt"));
    boxes.AnswerNext(true);
    SaveReportToFile(dir.File("link.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
    EXPECT_EQ(ReadFile(dir.File("real.txt")).rfind("\xC6\xD3\xD0", 0), 0u);

    const std::string fifo = dir.File("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    boxes.Clear();
    boxes.AnswerNext(true);
    SaveReportToFile(fifo);
    // Two boxes: the overwrite question, answered Yes, then the failure message.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ fifo.txt");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // real.txt, link.txt and fifo.txt, and nothing more.
    EXPECT_EQ(FilesInDir(), 3u);
}

}  // namespace
