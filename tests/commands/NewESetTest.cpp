/*
 * Tests the New command at its edges. Out-of-range sizes are reset to five random equations with a
 * warning. Two zero equations reset the file names, the bounds and the display globals. A request
 * for 1000 equations under an address-space limit fails with two error reports and leaves the next
 * New working. A long run of News keeps resident memory under 400 MB. The fixture records message
 * boxes and journal lines, and the two StringGrids receive the equations and the roots.
 */
#include <random>
#include <stdexcept>
#include <string>

#include "commands/NewESet.h"
#include "platform/StringGrid.h"
#include "tests/model/ReportingFixture.h"
#include "tests/support/ChildProcess.h"

using platform::MsgKind;

namespace {

class NewESetTest : public ReportingFixture {
protected:
    platform::StringGrid equations;
    platform::StringGrid roots;
};

TEST_F(NewESetTest, OutOfRangeSizeBecomesFiveRandomEquations)
{
    // 1 and 1001 both lie outside the accepted range, and each is rewritten inside the request
    // itself to 5 rows, 6 columns and random data.
    for (const int rows : {1, 1001}) {
        boxes.Clear();
        memo.Clear();
        TESetCTRL set;
        set.MaxReCoeff = set.MaxImCoeff = set.MaxReRoots = set.MaxImRoots = 1;  // as the dialog left them
        TNewESetCTRL request{rows, rows + 1, false};
        ASSERT_TRUE(NewESet(set, request, equations, roots, TShowCTRL{}));
        EXPECT_EQ(request.Rows, 5);
        EXPECT_EQ(request.Cols, 6);
        EXPECT_TRUE(request.RandomData);
        EXPECT_EQ(boxes.boxes(), (std::vector<testing_support::RecordingBoxes::Box>{
                                     {MsgKind::Warning, "ОШИБКА. Размер системы переустановлен на допустимый.", false}}));
        const std::vector<std::string> expected = {
            "ОШИБКА. Размер системы переустановлен на допустимый.",
            " Запрошено создание системы уравнений с числом строк = 5",
            " Система уравнений инициирована случайными тестовыми значениями",
            " Выполнено создание системы уравнений с числом строк = 5"};
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(set.NRows, 5);
        EXPECT_EQ(set.RefRoots.size(), 5u);
        EXPECT_EQ(equations.RowCount(), 6);
        EXPECT_EQ(roots.RowCount(), 6);
        EXPECT_NE(equations.Cell(1, 1), "0.000000 + J 0.000000") << "random data is shown";
    }
}

TEST_F(NewESetTest, TwoZeroEquationsWithTenAsBounds)
{
    TESetCTRL set;
    set.FileName = "/tmp/old.esm";
    set.ShortName = "old.esm";
    set.MaxReCoeff = set.MaxImCoeff = set.MaxReRoots = set.MaxImRoots = 1;
    TNewESetCTRL request{2, 3, false};
    // Both globals are set away from the values New leaves, so the test can see New restore them
    // to 1 and false.
    MatrixSelect = 2;
    ShowCTRLChanged = true;
    ASSERT_TRUE(NewESet(set, request, equations, roots, TShowCTRL{}));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{" Запрошено создание системы уравнений с числом строк = 2",
                                                 " Выполнено создание системы уравнений с числом строк = 2"}));
    EXPECT_EQ(set.FileName, "");
    EXPECT_EQ(set.ShortName, "");
    // With RandomData false, bounds of 1 become 10.
    for (const long double bound : {set.MaxReCoeff, set.MaxImCoeff, set.MaxReRoots, set.MaxImRoots})
        EXPECT_EQ(bound, 10);
    EXPECT_EQ(MatrixSelect, 1);
    EXPECT_FALSE(ShowCTRLChanged);
    // Cell takes the column first: c runs over the two coefficient columns and the free-term
    // column.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(equations.Cell(c, r), "0.000000 + J 0.000000");
    EXPECT_EQ(roots.Cell(2, 1), "") << "the roots come with the next solve";
}

// Memory runs out while the arrays of 1000 equations are sized: the array
// routine's error and then the command's, and the next New of five
// equations works in the same process.
TEST_F(NewESetTest, ThousandEquationsBeyondTheMemoryFailThenFiveWork)
{
    // Only an address-space limit makes the allocation fail, so the test is skipped where such
    // limits do not work.
    if (!testing_support::AddressSpaceLimitsWork())
        GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    // The two matrices of 1000 equations take 80 MB; the child may add 48 MB.
    const long limit = testing_support::AddressSpaceInUse() + (48L << 20);
    // The work runs in a child process so the limit applies only there; the child returns
    // everything it observed as one string.
    const auto result = testing_support::RunInChild({.addressSpaceLimit = limit}, [this] {
        TESetCTRL set;
        TNewESetCTRL big{1000, 1001, false};
        std::string out = NewESet(set, big, equations, roots, TShowCTRL{}) ? "created" : "failed";
        // Each box is encoded as its kind number and text joined by "|", so a single string
        // comparison checks their order and content.
        for (const auto& box : boxes.boxes())
            out += "|" + std::to_string(int(box.kind)) + ":" + box.text;
        for (const auto& line : Lines())
            out += "|" + line;
        boxes.Clear();
        memo.Clear();
        // A second request, for five random equations, in the same process must succeed after the
        // failure.
        TNewESetCTRL five{5, 6, true};
        out += NewESet(set, five, equations, roots, TShowCTRL{}) ? "#created" : "#failed";
        out += "|" + std::to_string(set.NRows) + "|" + std::to_string(equations.RowCount()) + "|"
            + std::to_string(boxes.boxes().size()) + "|" + equations.Cell(5, 5);
        return out;
    });
    ASSERT_TRUE(result.exitedNormally) << result.output;
    const std::string initError = " SYSERROR(InitESetArrays): ОШИБКА ИНИЦИАЛИЗАЦИИ ДИНАМИЧЕСКИХ МАССИВОВ";
    const std::string newError = " SYSERROR(NewESet): СОЗДАНИЕ НОВОЙ СИСТЕМЫ ЗАВЕРШИЛОСЬ АВАРИЙНО";
    const std::string error = std::to_string(int(MsgKind::Error)) + ":";
    // Both boxes come first, then the journal lines: the request line is followed by the two error
    // lines. The tail after "#created" gives the row count, the grid rows, no boxes, and then the
    // cell at 5, 5.
    const std::string expectedStart = "failed|" + error + initError + "|" + error + newError
        + "| Запрошено создание системы уравнений с числом строк = 1000|" + initError + "|" + newError
        + "#created|5|6|0|";
    // Only the prefix is compared exactly, because the final cell holds random text.
    EXPECT_EQ(result.output.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(result.output.substr(expectedStart.size()), "0.000000 + J 0.000000") << "random data is shown";
}

// A long lesson: 13 News from 1000 down to 700 equations, then 100 News of
// random sizes from 2 to 1000, each shown in both grids, end well below
// 400 MB resident (a system of 1000 takes about 160 MB). Under
// AddressSanitizer the memory is its own, so the figure says nothing there.
TEST_F(NewESetTest, ManySizesKeepTheResidentMemoryBounded)
{
    if (!testing_support::AddressSpaceLimitsWork())
        GTEST_SKIP() << "AddressSanitizer keeps its own memory";
    const auto result = testing_support::RunInChild({}, [this] {
        InitReport(nullptr);
        InitProgress(nullptr, nullptr);
        TESetCTRL set;
        set.MaxReCoeff = set.MaxImCoeff = set.MaxReRoots = set.MaxImRoots = 1;
        const auto make = [&](int n) {
            TNewESetCTRL request{n, n + 1, true};
            if (!NewESet(set, request, equations, roots, TShowCTRL{}))
                throw std::runtime_error("no system of " + std::to_string(n));
            (void)equations.Cell(n, n + 1);
        };
        for (int n = 1000; n >= 700; n -= 25)
            make(n);
        // A fixed seed makes the 100 sizes the same on every run.
        std::mt19937 random(100);
        std::uniform_int_distribution<int> size(2, 1000);
        for (int k = 0; k < 100; ++k)
            make(size(random));
        const long resident = testing_support::ResidentBytes();
        // Shifting by 20 gives megabytes; when VmRSS is unavailable the text makes std::stol
        // throw, which fails the test.
        return resident < 0 ? std::string("no VmRSS") : std::to_string(resident >> 20);
    });
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_LT(std::stol(result.output), 400) << result.output << " MB resident";
}

}  // namespace
