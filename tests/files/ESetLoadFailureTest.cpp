/*
 * Feeds hand-built ESM files to LoadESetFromFile and checks what the user sees: journal lines,
 * error boxes, a closed control block and a progress bar back at zero. Cases() builds a table of
 * LoadCase values from the esm:: byte helpers. The table holds one good two-equation file (a
 * header plus six body records) and variants of it that are missing, cut short, have a bad header,
 * have records out of order or mislabelled, or have other bytes changed. The parameterised test
 * runs each case twice, first with debug on and then off. When debug is off, the "D:" lines are
 * dropped from the expected journal. A second test checks that a FIFO and a device fail at the
 * open with EINVAL.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <optional>

#include "files/ESetFile.h"
#include "tests/files/EsmBytes.h"
#include "tests/files/FileFixture.h"

namespace {

// Journal text and box text for a file that cannot be opened; it is the only message the
// missing-file, FIFO and device cases expect.
const std::string kOpenError = " OPEN I/O ERROR.\r\n ОШИБКА ОТКРЫТИЯ ФАЙЛА ПО ЧТЕНИЮ.";
const std::string kCloseBox = " ERROR (Report from ColoseUFCB ):\r\n ОПЕРАЦИЯ ВВОДА/ВЫВОДА ЗАВЕРШИЛАСЬ АВАРИЙНО.";
// Written by the close when the last read came back short. It carries the 199 code and the count
// text that a read past the end leaves behind.
const std::string kCloseDebugAtEnd =
    "D:I/O - ERROR. LastErrorCode = 199 >> Прочитано неправильное число записей :  Запрошено = 1 Прочитано = 0";
const std::string kHeaderReadError = " I/O ERROR. НЕВОЗМОЖНО ПРОЧЕСТЬ ЗАГОЛОВОК ФАЙЛА";
const std::string kHeaderCheckError = " ОШИБКИ СТРУКТУРЫ ИЛИ ДАННЫХ В ЗАГОЛОВКЕ ФАЙЛА";
const std::string kHeaderRead = "D: Заголовок файла успешно прочитан";
const std::string kHeaderChecked = "D: Заголовок файла успешно проверен";
const std::string kArraysSized = "D: Размеры динамических массивов инициализированы";
const std::string kBodyLoaded = "D: Тело файла успешно загужено";
const std::string kTrailerLoaded = "D: Трейлер файла успешно загужен";
const std::string kLoaded = "D: Успешное завершение загрузки файла в динамические массивы";

// Text for a body read that fails at a cell. For example, CutInsideBody stores four whole records,
// (0,0), (0,1), (0,2) and (1,0), and then 30 bytes of (1,1), so it expects ReadError(1, 1).
std::string ReadError(int row, int col)
{
    return " I/O ERROR. Ошибка операции чтения. Row = " + std::to_string(row) + ", Col = " + std::to_string(col);
}

// Text for a body record whose fields do not fit its place. The cases pass the fields the bad
// record itself carries: after Swapped(), the second record holds RecId 2 at (0,2), so the
// expected text is DataError(2, 0, 2).
std::string DataError(int recId, int row, int col)
{
    return "D: Ошибки данных в записи. RecId = " + std::to_string(recId) + ", Row = " + std::to_string(row)
           + ", Col = " + std::to_string(col);
}

// The value of entry [k][i] in the crafted files: its own coordinates.
TComplex CellValue(int k, int i)
{
    // Every cell gets a different value, so a record loaded into the wrong slot fails the SameBits
    // check. The last two parts are fixed at 0.5 and -0.25.
    return {static_cast<long double>(k), static_cast<long double>(i), 0.5L, -0.25L};
}

// Every body record here uses RecId 2. WrongRecIdInBody changes that to 7, and the header uses 1.
std::string BodyRecord(int k, int i) { return esm::Body(2, k, i, esm::Value(CellValue(k, i))); }

// The body of a two-equation system, in order.
std::vector<std::string> BodyRecords()
{
    std::vector<std::string> records;
    // Two rows of three columns each, so columns equal rows plus one, in the row-major order the
    // loader reads.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            records.push_back(BodyRecord(k, i));
    return records;
}

// Joins the first count records and stops at the end of the vector. For example,
// Joined(BodyRecords(), 4) gives (0,0) through (1,0).
std::string Joined(const std::vector<std::string>& records, std::size_t count)
{
    std::string bytes;
    for (std::size_t r = 0; r < count && r < records.size(); ++r)
        bytes += records[r];
    return bytes;
}

// A header whose first field is 1, for 2 rows and 3 columns. BodyRecordFirst puts a 2 in that
// first field, and the header check rejects it.
const std::string kHeader2 = esm::Header(1, 2, 3);
const std::string kGoodFile = kHeader2 + Joined(BodyRecords(), 6);

std::string Swapped()
{
    auto records = BodyRecords();
    // Swaps (0,1) and (0,2), so the body reads (0,0), (0,2), (0,1), (1,0), (1,1), (1,2).
    std::swap(records[1], records[2]);
    return kHeader2 + Joined(records, 6);
}

std::string WithWrongRecId()
{
    auto records = BodyRecords();
    // The fourth record keeps its place (1,0) and its value; only its RecId becomes 7.
    records[3] = esm::Body(7, 1, 0, esm::Value(CellValue(1, 0)));
    return kHeader2 + Joined(records, 6);
}

std::string WithAlteredText()
{
    std::string bytes = kGoodFile;
    // Overwrites several header bytes and one byte of the first body record (esm::kRecord + 53).
    // The case built from this file expects a full load, so the loader must not check any of these
    // bytes.
    bytes.replace(5, 16, "Something Else!!");
    bytes.replace(22, 4, "V9.9");
    bytes[26] = '\x7F';
    bytes[40] = '\x01';
    bytes[esm::kRecord + 53] = '\x55';  // reserved bytes of a body record
    return bytes;
}

struct LoadCase {
    const char* name;
    // std::nullopt means the test writes no file at all; an empty string means it writes a file of
    // zero bytes.
    std::optional<std::string> bytes;  // no file at all when empty
    bool loads;
    std::vector<std::string> texts;  // journal texts with debug on; "D:" marks debug lines
    // The boxes are the same with debug on and off.
    std::vector<std::string> boxTexts;  // Error boxes
};

// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<LoadCase> Cases()
{
    // kHeaderChecked appears twice because the loader is expected to journal that debug line twice
    // before it sizes the arrays.
    const std::vector<std::string> headerPassed = {kHeaderRead, kHeaderChecked, kHeaderChecked, kArraysSized};
    auto after = [](std::vector<std::string> first, const std::vector<std::string>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    const std::vector<std::string> loaded = after(headerPassed, {kBodyLoaded, kTrailerLoaded, kLoaded});
    // In the file-level failures the close journals its own debug line and box before the loader's
    // error, because a short read leaves code 199 in the block. The header check rejects 1 row,
    // 1001 rows, INT_MAX rows, columns other than rows plus one, and a header RecId of 2. Data
    // errors show no box. Extra records or text after the body are ignored.
    return {
        {"MissingFile", std::nullopt, false, {kOpenError}, {kOpenError}},
        {"EmptyFile", "", false, {kCloseDebugAtEnd, kCloseBox, kHeaderReadError}, {kCloseBox, kHeaderReadError}},
        {"ShortHeader", kHeader2.substr(0, 55), false, {kCloseDebugAtEnd, kCloseBox, kHeaderReadError},
         {kCloseBox, kHeaderReadError}},
        {"OneRow", esm::Header(1, 1, 2) + BodyRecord(0, 0), false, {kHeaderRead, kHeaderCheckError},
         {kHeaderCheckError}},
        {"ThousandAndOneRows", esm::Header(1, 1001, 1002), false, {kHeaderRead, kHeaderCheckError},
         {kHeaderCheckError}},
        {"HugeRowCount", esm::Header(1, INT_MAX, INT_MIN), false, {kHeaderRead, kHeaderCheckError},
         {kHeaderCheckError}},
        {"ColumnsNotRowsPlusOne", esm::Header(1, 2, 2) + Joined(BodyRecords(), 6), false,
         {kHeaderRead, kHeaderCheckError}, {kHeaderCheckError}},
        {"BodyRecordFirst", esm::Header(2, 2, 3) + Joined(BodyRecords(), 6), false,
         {kHeaderRead, kHeaderCheckError}, {kHeaderCheckError}},
        {"CutAfterHeader", kHeader2, false, after(headerPassed, {kCloseDebugAtEnd, kCloseBox, ReadError(0, 0)}),
         {kCloseBox, ReadError(0, 0)}},
        {"CutInsideBody", kHeader2 + Joined(BodyRecords(), 4) + BodyRecord(1, 1).substr(0, 30), false,
         after(headerPassed, {kCloseDebugAtEnd, kCloseBox, ReadError(1, 1)}), {kCloseBox, ReadError(1, 1)}},
        {"TwoRecordsSwapped", Swapped(), false, after(headerPassed, {DataError(2, 0, 2)}), {}},
        {"WrongRecIdInBody", WithWrongRecId(), false, after(headerPassed, {DataError(7, 1, 0)}), {}},
        {"RecordsAfterBody", kGoodFile + BodyRecord(0, 0) + "tail", true, loaded, {}},
        {"AlteredSignatureVersionAndReserved", WithAlteredText(), true, loaded, {}},
    };
}

class ESetLoadFailureTest : public FileFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ESetLoadFailureTest, ShowsTheMessagesAndLeavesTheFileClosed)
{
    const LoadCase& c = GetParam();
    const std::string name = dir.File("case.esm");
    // MissingFile writes nothing, so the open fails on a name that does not exist.
    if (c.bytes)
        testing_support::WriteFile(name, *c.bytes);

    std::vector<testing_support::RecordingBoxes::Box> expectedBoxes;
    for (const auto& text : c.boxTexts)
        expectedBoxes.push_back(ErrorBox(text));
    // Both passes share one file. ClearShown resets the journal and the boxes so the second pass
    // sees only its own output.
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug on" : "debug off");
        ClearShown();
        SetDebugMode(debug);
        std::vector<std::string> texts;
        for (const auto& text : c.texts)
            if (debug || !text.starts_with("D:"))
                texts.push_back(text);

        // A new TESetCTRL for each pass, so the second pass cannot pass on arrays left over from
        // the first.
        TESetCTRL set;
        EXPECT_EQ(LoadESetFromFile(name, set, ESetUFCB), c.loads);
        const Shown shown = CurrentlyShown();
        EXPECT_EQ(shown.lines, JournalLines(texts));
        EXPECT_EQ(shown.boxes, expectedBoxes);
        // Checks both the block's flag and the stream itself, because either could be left open on
        // its own.
        EXPECT_FALSE(ESetUFCB.IsOpen);
        EXPECT_FALSE(ESetUFCB.FileVar.IsOpen());
        EXPECT_EQ(bar.Position(), 0);
        if (c.loads) {
            // ASSERT stops the pass before the loop indexes into arrays of the wrong size.
            ASSERT_EQ(set.A.size(), 2u);
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 3; ++i)
                    EXPECT_TRUE(esm::SameBits(set.A[k][i], CellValue(k, i))) << k << ", " << i;
        }
    }
}

// Names each instantiated test after LoadCase::name instead of an index.
INSTANTIATE_TEST_SUITE_P(Files, ESetLoadFailureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

class ESetLoadOfSpecialFileTest : public FileFixture {};

// A FIFO (which would wait for a writer for ever) or a device is refused at
// the open, with the open error only.
TEST_F(ESetLoadOfSpecialFileTest, FifoOrDeviceGivesTheOpenErrorAtOnce)
{
    const std::string fifo = dir.File("fifo.esm");
    // A FIFO with no writer; a blocking read-only open of it would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // /dev/zero stands for a device: it could be read without end. LastError must be EINVAL for
    // both it and the FIFO.
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        ClearShown();
        TESetCTRL set;
        EXPECT_FALSE(LoadESetFromFile(name, set, ESetUFCB));
        const Shown shown = CurrentlyShown();
        EXPECT_EQ(shown.lines, JournalLines({kOpenError}));
        EXPECT_EQ(shown.boxes, std::vector{ErrorBox(kOpenError)});
        EXPECT_FALSE(ESetUFCB.IsOpen);
        EXPECT_EQ(ESetUFCB.LastError, EINVAL);
    }
}

}  // namespace
