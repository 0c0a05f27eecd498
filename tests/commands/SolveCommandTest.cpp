/*
 * Tests RunSolveESet on small hand-made systems. The command solves the set, shows the roots in
 * the roots grid and reports through message boxes and the journal that ReportingFixture records.
 * The fixture's Make lays out a new system of the rows' size, overwrites A with the given rows and
 * clears the records, so each test sees only what the solve wrote. The cases cover no system, an
 * all-zero matrix, a clean solution, an inconsistent system, a NaN free term, and the roots table
 * written on its own by ESetRootsToReport.
 */
#include <algorithm>
#include <limits>

#include "commands/NewESet.h"
#include "commands/SolveCommand.h"
#include "model/ESetArrayService.h"
#include "platform/StringGrid.h"
#include "tests/model/ReportingFixture.h"

using platform::MsgKind;
using Box = testing_support::RecordingBoxes::Box;

namespace {

class SolveCommandTest : public ReportingFixture {
protected:
    // A system of the given equations, laid out and shown like a new one.
    TESetCTRL Make(const std::vector<std::vector<TComplex>>& rows)
    {
        TESetCTRL set;
        // n equations take n + 1 columns, the last holding the free term: {1, 2, 3} is x0 + 2 x1 =
        // 3.
        TNewESetCTRL request{int(rows.size()), int(rows.size()) + 1, false};
        NewESet(set, request, equations, roots, TShowCTRL{});
        // Cells beyond a row's given values keep what NewESet put there.
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t i = 0; i < rows[k].size(); ++i)
                set.A[k][i] = rows[k][i];
        // Drops the layout's own journal lines and boxes, so each test sees only the solve's
        // output.
        memo.Clear();
        boxes.Clear();
        return set;
    }

    std::vector<std::string> LinesFrom(std::size_t first) const
    {
        const auto lines = Lines();
        return {lines.begin() + long(first), lines.end()};
    }

    platform::StringGrid equations;
    platform::StringGrid roots;
};

// A real value; only Re is set, and Im, Module and Phase stay 0.
TComplex Re(long double re) { return TComplex{re, 0, 0, 0}; }

TEST_F(SolveCommandTest, NoSystemYetGivesOneWarningOnly)
{
    TESetCTRL set;
    // A marker cell: without a system the roots grid must not be touched.
    roots.SetCell(2, 1, "untouched");
    EXPECT_FALSE(RunSolveESet(set, TShowCTRL{}, roots));
    // Exactly one warning box, and two journal lines that name the missing data and what to do.
    EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{MsgKind::Warning, kNoSourceDataText, false}}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ИСХОДНЫЕ ДАННЫЕ НЕ СФОРМИРОВАНЫ",
                                                 "Выполните создание или загрузку системы"}));
    EXPECT_EQ(roots.Cell(2, 1), "untouched");
}

TEST_F(SolveCommandTest, AllZeroSystemStillShowsZeroRoots)
{
    TESetCTRL set = Make({{Re(0), Re(0), Re(0)}, {Re(0), Re(0), Re(0)}});
    // The solve reports failure, with a single warning that begins by calling the matrix badly
    // conditioned.
    EXPECT_FALSE(RunSolveESet(set, TShowCTRL{}, roots));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Warning);
    EXPECT_TRUE(boxes.boxes()[0].text.starts_with("МАТРИЦА системы ПЛОХО ОБУСЛОВЛЕНА."));
    // Even after that warning the roots grid is filled, with zero roots in 6 decimals, while the
    // journal uses 16.
    EXPECT_EQ(roots.Cell(2, 1), "0.000000 + J 0.000000");
    EXPECT_EQ(roots.Cell(5, 2), "0.000000 + J 0.000000");
    const auto lines = Lines();
    // The roots table ends with a blank line, after the X1 row.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2],
              "  X1\t0.0000000000000000 + J 0.0000000000000000      \t0.0000000000000000 Exp ( + J 0.0000000000000000 )");
}

TEST_F(SolveCommandTest, SolvedSystemReportsOnceAndFillsGridAndTable)
{
    // (1 + 0j) x0 = 3 + 4j, x1 = 2: the roots 3 + 4j and 2.
    TESetCTRL set = Make({{Re(1), Re(0), TComplex{3, 4, 0, 0}}, {Re(0), Re(1), Re(2)}});
    set.ResultCode = 7;
    set.ResultText = "before";
    // Copied before the solve, so the checks below can see which parts of the set the solve's
    // writes reach.
    const TESetCTRL shared = set;
    EXPECT_TRUE(RunSolveESet(set, TShowCTRL{}, roots));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Information);
    // The box text is the journal's first two lines joined by CRLF.
    EXPECT_EQ(boxes.boxes()[0].text, "УСПЕШНОЕ РЕШЕНИЕ системы уравнений.\r\nМодуль баланса нулевой строки равен 0");
    // The rows follow from 3 + 4j: its modulus is 5 and its phase is atan2(4, 3) ≈ 0.9273 radians;
    // 2 + 0j has modulus 2 and phase 0.
    const std::vector<std::string> expected = {
        "УСПЕШНОЕ РЕШЕНИЕ системы уравнений.",
        "Модуль баланса нулевой строки равен 0",
        "",
        " ТАБЛИЦА КОРНЕЙ СИСТЕМЫ УРАВНЕНИЙ В ДЕКАРТОВЫХ и ПОЛЯРНЫХ КООРДИНАТАХ ",
        "",
        "  X0\t3.0000000000000000 + J 4.0000000000000000      \t5.0000000000000000 Exp ( + J 0.9272952180016122 )",
        "  X1\t2.0000000000000000 + J 0.0000000000000000      \t2.0000000000000000 Exp ( + J 0.0000000000000000 )",
        ""};
    EXPECT_EQ(Lines(), expected);
    // The grid cells use 6 decimals, against the journal's 16.
    EXPECT_EQ(roots.Cell(2, 1), "3.000000 + J 4.000000");
    EXPECT_EQ(roots.Cell(4, 1), "3.000000 + J 4.000000");
    EXPECT_EQ(roots.Cell(5, 1), "0.000000 + J 0.000000");
    // The copy shares G and X; the outcome fields stayed with the copy.
    EXPECT_EQ(shared.X[0].Re, 3);
    EXPECT_EQ(shared.G[0][2].Im, 4);
    EXPECT_EQ(set.ResultCode, 7);
    EXPECT_EQ(set.ResultText, "before");
    // The progress bar is back at 0 when the command returns.
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(SolveCommandTest, SuspectSolutionWarnsTwice)
{
    // x0 + 2 x1 = 3, 2 x0 + 4 x1 = 7 has no solution.
    TESetCTRL set = Make({{Re(1), Re(2), Re(3)}, {Re(2), Re(4), Re(7)}});
    // Subtracting 2 × row 0 from row 1 leaves 0 · x1 = 1, so the pivot for x1 is zero. The command
    // still returns true, but with three warning boxes.
    EXPECT_TRUE(RunSolveESet(set, TShowCTRL{}, roots));
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Warning);
    EXPECT_TRUE(boxes.boxes()[0].text.starts_with("КОЭФФИЦИЕНТ ПРИ ВЫЧИСЛЯЕМОМ КОРНЕ"));
    // The second and third boxes are the same, and the journal also holds the error line twice.
    EXPECT_EQ(boxes.boxes()[1], boxes.boxes()[2]);
    EXPECT_EQ(boxes.boxes()[2].kind, MsgKind::Warning);
    EXPECT_TRUE(boxes.boxes()[2].text.starts_with("Cистема решена c некоторыми ОШИБКАМИ."));
    const auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cистема решена c некоторыми ОШИБКАМИ."), 2);
}

TEST_F(SolveCommandTest, ThousandRootsMakeAThousandTableLines)
{
    // 1000 default roots. The table is a blank line, the heading, a blank line, one row per root
    // and a closing blank line, so 4 + 1000 = 1004 lines, with X0 at index 3 and X999 at index
    // 1002.
    TESetRoots roots1000;
    roots1000.resize(1000);
    ESetRootsToReport(roots1000);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1004u);
    EXPECT_TRUE(lines[3].starts_with("  X0\t"));
    EXPECT_TRUE(lines[1002].starts_with("  X999\t"));
    memo.Clear();
    // An empty set of roots writes nothing, not even the heading.
    ESetRootsToReport(TESetRoots{});
    EXPECT_TRUE(Lines().empty());
}

// A NaN free term: one warning naming it, no solution, and the roots grid
// and table show the roots as they were.
TEST_F(SolveCommandTest, ValueThatIsNotFiniteGivesOneWarning)
{
    // The NaN is in row 1, column 2 (0-based), which is the place the message names.
    TESetCTRL set = Make({{Re(1), Re(0), Re(1)}, {Re(0), Re(1), Re(std::numeric_limits<long double>::quiet_NaN())}});
    EXPECT_FALSE(RunSolveESet(set, TShowCTRL{}, roots));
    const std::string text = " В СИСТЕМЕ ЕСТЬ НЕЧИСЛОВОЕ ИЛИ БЕСКОНЕЧНОЕ ЗНАЧЕНИЕ: СТРОКА 1, СТОЛБЕЦ 2";
    EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{MsgKind::Warning, text, false}}));
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], text);
    // The warning appears in the journal once, not once for the box and again for the report.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), text), 1);
    EXPECT_EQ(roots.Cell(2, 1), "0.000000 + J 0.000000");
    EXPECT_EQ(bar.Position(), 0);
}

}  // namespace
