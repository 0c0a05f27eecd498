// The step-by-step solve against the Solve command: the same G, X, boxes,
// roots grid and journal, bit for bit, with only the section added before
// the roots table.

#include <algorithm>
#include <cstring>

#include "commands/NewESet.h"
#include "commands/SolveCommand.h"
#include "commands/SolveStepsCommand.h"
#include "model/ESetArrayService.h"
#include "platform/StringGrid.h"
#include "teaching/EliminationRecord.h"
#include "teaching/StepsReport.h"
#include "tests/files/EsmBytes.h"
#include "tests/model/RandomTestSystem.h"
#include "tests/model/ReportingFixture.h"

using platform::MsgKind;
using Box = testing_support::RecordingBoxes::Box;

namespace {

// The 10 bytes of an x87 extended value; the rest of its 16 is padding.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// What one command left behind.
struct CommandRun {
    bool result = false;
    // The set after the command, with its G and X.
    TESetCTRL set;
    std::vector<Box> boxes;
    std::vector<std::string> lines;
    // Every roots-grid cell, row by row.
    std::vector<std::string> rootCells;
};

class SolveStepsCommandTest : public ReportingFixture {
protected:
    // A set with arrays of its own holding a copy of source's A, laid out in
    // the grids as a new system.
    TESetCTRL Copy(const TESetCTRL& source, platform::StringGrid& roots)
    {
        // Sizes a fresh set as n equations of n + 1 columns through NewESet, which also lays out
        // the equation grid and the given roots grid, then copies A cell by cell.
        TESetCTRL set;
        const auto n = static_cast<std::int32_t>(source.A.size());
        TNewESetCTRL request{n, n + 1, false};
        NewESet(set, request, equations, roots, TShowCTRL{});
        for (std::size_t k = 0; k < source.A.size(); ++k)
            for (std::size_t c = 0; c < source.A[k].size(); ++c)
                set.A[k][c] = source.A[k][c];
        return set;
    }

    // Runs one command on a fresh copy, with its own roots grid and empty records, and captures
    // everything it left behind, so two runs from the same source can be compared whole.
    template <class Command>
    CommandRun RunOn(const TESetCTRL& source, Command command)
    {
        platform::StringGrid roots;
        CommandRun run;
        run.set = Copy(source, roots);
        memo.Clear();
        boxes.Clear();
        run.result = command(run.set, roots);
        run.boxes = boxes.boxes();
        run.lines = Lines();
        // Cell takes the column first, so the loops read the grid row by row.
        for (int row = 0; row < roots.RowCount(); ++row)
            for (int col = 0; col < roots.ColCount(); ++col)
                run.rootCells.push_back(roots.Cell(col, row));
        return run;
    }

    // Runs both commands on copies of the set and compares everything.
    void ExpectSameRoad(const TESetCTRL& source, TShowCTRL settings, const std::string& what)
    {
        // Both runs see the same source and the same settings, so any difference comes from the
        // command alone.
        const CommandRun plain = RunOn(source, [&](TESetCTRL& set, platform::StringGrid& roots) {
            return RunSolveESet(set, settings, roots);
        });
        const CommandRun steps = RunOn(source, [&](TESetCTRL& set, platform::StringGrid& roots) {
            return RunSolveESetSteps(set, settings, roots);
        });
        const std::size_t n = source.A.size();
        for (std::size_t k = 0; k < n; ++k) {
            // X has n values and G has n rows of n + 1 columns, the free-term column included.
            EXPECT_TRUE(esm::SameBits(plain.set.X[k], steps.set.X[k])) << what << " X" << k;
            for (std::size_t c = 0; c <= n; ++c)
                EXPECT_TRUE(esm::SameBits(plain.set.G[k][c], steps.set.G[k][c])) << what << " G" << k << "," << c;
        }
        EXPECT_EQ(plain.boxes, steps.boxes) << what;
        EXPECT_EQ(plain.rootCells, steps.rootCells) << what;

        // The journal is the Solve command's with the section inserted just
        // before the roots table (its blank line and heading).
        const auto heading = std::find(steps.lines.begin(), steps.lines.end(), kStepsHeading);
        const auto table = std::find(steps.lines.begin(), steps.lines.end(),
                                     " ТАБЛИЦА КОРНЕЙ СИСТЕМЫ УРАВНЕНИЙ В ДЕКАРТОВЫХ и ПОЛЯРНЫХ КООРДИНАТАХ ");
        // ASSERT because the iterator arithmetic below needs the heading, and the line before it,
        // to come before the table.
        ASSERT_TRUE(heading != steps.lines.end() && heading < table) << what;
        // heading - 1 stops before the blank line that opens the section, and table - 1 resumes at
        // the blank line before the table heading, so everything from the section's blank line up
        // to that blank line is removed.
        std::vector<std::string> withoutSection(steps.lines.begin(), heading - 1);
        withoutSection.insert(withoutSection.end(), table - 1, steps.lines.end());
        EXPECT_EQ(withoutSection, plain.lines) << what;
        // Checked on its own rather than against plain.result, because the steps command returns
        // true whenever it wrote a section, even when the Solve command returns false.
        EXPECT_TRUE(steps.result) << what << ": a section was written";

        // The recorded road ends in the very matrix the Solve command left.
        const TEliminationRecord record = RecordElimination(source.A);
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t c = 0; c <= n; ++c) {
                EXPECT_TRUE(SameBits(record.Final[k][c].Re, plain.set.G[k][c].Re)) << what << " Re " << k << "," << c;
                EXPECT_TRUE(SameBits(record.Final[k][c].Im, plain.set.G[k][c].Im)) << what << " Im " << k << "," << c;
            }
        }
    }

    platform::StringGrid equations;
};

TComplex Re(long double re) { return TComplex{re, 0, 0, 0}; }

TEST_F(SolveStepsCommandTest, RandomSystemsTakeTheSolveRoadBitForBit)
{
    // Sizes 2 to 10, with three seeds each; the seed also depends on n, so every system differs.
    for (std::int32_t n = 2; n <= 10; ++n) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SetRandomSeedForTesting(seed * 1000 + std::uint64_t(n));
            ExpectSameRoad(RandomTestSystem(n), TShowCTRL{}, "n " + std::to_string(n) + " seed " + std::to_string(seed));
        }
    }
    SetRandomSeedForTesting(7);
    // The same comparison under other display settings, since the journal and the grid text depend
    // on them.
    ExpectSameRoad(RandomTestSystem(6), TShowCTRL{1, 0, 3, true}, "polar display");
}

TEST_F(SolveStepsCommandTest, StopsAndSuspectSolutionsTakeTheSolveRoadToo)
{
    TESetCTRL singular = RandomTestSystem(3);
    // Column 1 equal to column 0 makes the matrix singular.
    for (std::size_t k = 0; k < 3; ++k)
        singular.A[k][1] = singular.A[k][0];  // two equal columns
    ExpectSameRoad(singular, TShowCTRL{}, "equal columns");

    TESetCTRL identical = RandomTestSystem(2);
    // A second equation identical to the first, free term included.
    for (std::size_t c = 0; c < 3; ++c)
        identical.A[1][c] = identical.A[0][c];
    ExpectSameRoad(identical, TShowCTRL{}, "identical equations");

    TESetCTRL inconsistent = RandomTestSystem(2);
    // The inconsistent system of SolveCommandTest, whose elimination leaves 0 · x1 = 1.
    const long double rows[2][3] = {{1, 2, 3}, {2, 4, 7}};
    for (std::size_t k = 0; k < 2; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            inconsistent.A[k][c] = Re(rows[k][c]);
    ExpectSameRoad(inconsistent, TShowCTRL{}, "zero last pivot");
}

TEST_F(SolveStepsCommandTest, MoreThanTenEquationsAreRefused)
{
    platform::StringGrid roots;
    // 11 equations, one more than the steps command accepts.
    TESetCTRL set = Copy(RandomTestSystem(11), roots);
    roots.SetCell(1, 2, "untouched");
    memo.Clear();
    boxes.Clear();
    EXPECT_FALSE(RunSolveESetSteps(set, TShowCTRL{}, roots));
    EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{MsgKind::Warning, kTooManyForStepsText, false}}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{kTooManyForStepsText}));
    EXPECT_EQ(roots.Cell(1, 2), "untouched");
    // G and X keep the values Copy left, so the refusal came before any work.
    EXPECT_EQ(set.G[0][0].Re, 0);  // nothing copied, nothing solved
    EXPECT_EQ(set.X[0].Re, 0);
}

TEST_F(SolveStepsCommandTest, NoSystemYetIsTheSolveCommandsWarning)
{
    platform::StringGrid roots;
    TESetCTRL set;
    EXPECT_FALSE(RunSolveESetSteps(set, TShowCTRL{}, roots));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kNoSourceDataText}));
    // The same two journal lines as the Solve command writes when there is no system.
    EXPECT_EQ(Lines().size(), 2u);
}

}  // namespace
