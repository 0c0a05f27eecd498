/*
 * Tests pasting a clipboard text into the equation matrix at two levels. ReadPasteBlock parses the
 * text into rows, columns and complex values, or into a problem with the place where it occurred.
 * PasteESetBlock writes a parsed block into the global ESet, starting at the grid's current cell.
 * The parser cases cover the separators, decimal commas and Cartesian or polar forms that other
 * programs produce, plus texts that must be refused. The fixture creates a random five-equation
 * system in the shared globals, and each paste test checks the matrix, the grid text, the message
 * boxes and the journal lines that ReportingFixture records.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/NewESet.h"
#include "commands/PasteBlock.h"
#include "commands/PasteCommand.h"
#include "complex/ComplexOp.h"
#include "grids/ESetGridService.h"
#include "grids/GridRangeText.h"
#include "platform/StaticText.h"
#include "platform/StringGrid.h"
#include "tests/model/ReportingFixture.h"

namespace {

using namespace std::string_literals;

// Builds a value from its real and imaginary parts and fills in its modulus and phase with
// CartToPolar, so tests that also compare Module and Phase have both halves to compare.
TComplex Cartesian(long double re, long double im)
{
    TComplex z{re, im, 0, 0};
    CartToPolar(z);
    return z;
}

// The shapes in which spreadsheets, Octave, Python and the grids hand over a block.
TEST(ReadPasteBlock, BlocksAsTheyComeFromOtherPrograms)
{
    testing_support::TestEnvironment environment;
    struct Case {
        std::string text;
        std::int32_t rows, cols;
        std::vector<TComplex> values;
    };
    // Each case gives the text, the shape it must parse to and its values in row order. The first
    // case mixes decimal commas, tab and CRLF separators and a cell " - J 0,5" with no real part.
    // The third case ends a row with a lone CR and uses Python's (1+2j). The fourth case shows
    // that blank lines before and after the block are dropped. The polar case leaves values empty:
    // only its shape is checked in the loop, and its modulus and phase are checked after it.
    const Case cases[] = {
        {"-3,736264 + J 1,878122\t2,5\r\n - J 0,5\t1E18 - J 2.5E19", 2, 2,
         {Cartesian(-3.736264L, 1.878122L), Cartesian(2.5L, 0), Cartesian(0, -0.5L), Cartesian(1e18L, -2.5e19L)}},
        {"   1 + 2i   3 - 4i\n   5 - 6i   7 + 8i\n", 2, 2,
         {Cartesian(1, 2), Cartesian(3, -4), Cartesian(5, -6), Cartesian(7, 8)}},
        {"(1+2j) -4j 2.5\r(0.5-0j) 7 1,5e+000 - J 2e+000", 2, 3,
         {Cartesian(1, 2), Cartesian(0, -4), Cartesian(2.5L, 0), Cartesian(0.5L, -0.0L), Cartesian(7, 0),
          Cartesian(1.5L, -2)}},
        {"\r\n  \t \r\n1,25\t 2 \n\n\n", 1, 2, {Cartesian(1.25L, 0), Cartesian(2, 0)}},
        {"5 Exp ( + J 1 )  2 Exp(-J 90°)", 1, 2, {}},
        {"42", 1, 1, {Cartesian(42, 0)}},
    };
    for (const Case& c : cases) {
        // The room is 5 rows by 6 columns, the size of the fixture's matrix; the largest block
        // here is 2 × 3, so none of these texts can be refused as TooLarge.
        const TPasteBlock block = ReadPasteBlock(c.text, 5, 6);
        // ASSERT rather than EXPECT, because a refused block has no values and the index loop
        // below would read past the end.
        ASSERT_EQ(block.Problem, TBlockProblem::None) << c.text;
        EXPECT_EQ(block.Rows, c.rows) << c.text;
        EXPECT_EQ(block.Cols, c.cols) << c.text;
        // Values holds Rows × Cols cells, row by row, so value n is row n / Cols, column n % Cols;
        // checking the count keeps the loop in bounds.
        ASSERT_EQ(block.Values.size(), std::size_t(c.rows * c.cols)) << c.text;
        for (std::size_t n = 0; n < c.values.size(); ++n) {
            // Exact equality: each text, e.g. "1,878122" with its decimal comma, must give the
            // same long double as the L literal.
            EXPECT_EQ(block.Values[n].Re, c.values[n].Re) << c.text << " value " << n;
            EXPECT_EQ(block.Values[n].Im, c.values[n].Im) << c.text << " value " << n;
        }
    }
    // A polar cell keeps its modulus and phase as written. "+ J 1" is a phase of 1 radian, and a
    // phase marked in degrees is converted with DegToRad, so -90 in degrees becomes -90 *
    // DegToRad.
    const TPasteBlock polar = ReadPasteBlock("5 Exp ( + J 1 )  2 Exp(-J 90°)", 5, 6);
    EXPECT_EQ(polar.Values[0].Module, 5);
    EXPECT_EQ(polar.Values[0].Phase, 1);
    EXPECT_EQ(polar.Values[1].Phase, -90 * DegToRad);
}

// Hostile texts, each refused with the place of its first fault, for a room
// of 3 rows and 4 columns.
TEST(ReadPasteBlock, RefusesWithThePlaceOfTheFirstFault)
{
    testing_support::TestEnvironment environment;
    struct Case {
        std::string text;
        TBlockProblem problem;
        std::int32_t row, col;  // where; for a ragged row its number of cells in col
        std::string cellText;
    };
    // Positions are 1-based within the block: "1\t2\r\n3\tx" faults at row 2, column 2 with text
    // "x". "1 + J 2   3 + J x" faults at its second cell, "3", which shows how the cells were
    // split. A NUL byte does not end the text. A long cell keeps only 60 characters of its text.
    // An empty line inside the block is a row of 0 cells, unlike the blank lines around a block.
    // Once the room is exceeded, later cells are not checked.
    const Case cases[] = {
        {"", TBlockProblem::NoData, 0, 0, ""},
        {" \r\n\t\t\n  ", TBlockProblem::NoData, 0, 0, ""},
        {"1\t2\r\n3\tx", TBlockProblem::NotANumber, 2, 2, "x"},
        {"1 2\n3 4,5,6", TBlockProblem::NotANumber, 2, 2, "4,5,6"},
        {"1 + J 2   3 + J x", TBlockProblem::NotANumber, 1, 2, "3"},
        {"1 2\n3 + 4", TBlockProblem::NotANumber, 2, 2, "+"},
        {"1\t\t3", TBlockProblem::EmptyCell, 1, 2, ""},
        {"1\t2\t", TBlockProblem::EmptyCell, 1, 3, ""},
        {"1 1e5000", TBlockProblem::OutOfRange, 1, 2, "1e5000"},
        {"1 2\r\n3 INF", TBlockProblem::NotANumber, 2, 2, "INF"},
        {"1\0 2"s, TBlockProblem::NotANumber, 1, 1, "1\0"s},
        {"1 2\xC2\xB0", TBlockProblem::NotANumber, 1, 2, "2\xC2\xB0"},
        {"\xFF\xFE", TBlockProblem::NotANumber, 1, 1, "\xFF\xFE"},
        {"1 2\n3 4 5", TBlockProblem::RaggedRow, 2, 3, ""},
        {"1 2\n\n3 4", TBlockProblem::RaggedRow, 2, 0, ""},
        {"1\t2\n3", TBlockProblem::RaggedRow, 2, 1, ""},
        {"x 2 3 4 5", TBlockProblem::NotANumber, 1, 1, "x"},  // a bad cell inside the room comes first
        {"1 2 3 4 x", TBlockProblem::TooLarge, 0, 0, ""},     // the cell beyond the room is not read
        {"1\n2\n3\n4", TBlockProblem::TooLarge, 0, 0, ""},
        {std::string(200, 'x'), TBlockProblem::NotANumber, 1, 1, std::string(60, 'x')},
    };
    for (const Case& c : cases) {
        // The room is 3 rows by 4 columns, so a fifth cell in a row or a fourth row gives
        // TooLarge.
        const TPasteBlock block = ReadPasteBlock(c.text, 3, 4);
        EXPECT_EQ(block.Problem, c.problem) << c.text;
        // A refused block carries no values, whatever the fault, so no part of it can be pasted.
        EXPECT_TRUE(block.Values.empty()) << c.text;
        // A ragged row reports its row number and its cell count instead of a column and a text.
        // TooLarge and NoData have no cell to point at, so their position fields are not checked.
        if (c.problem == TBlockProblem::RaggedRow) {
            EXPECT_EQ(block.ProblemRow, c.row) << c.text;
            EXPECT_EQ(block.ProblemRowCells, c.col) << c.text;
        } else if (c.problem != TBlockProblem::TooLarge && c.problem != TBlockProblem::NoData) {
            EXPECT_EQ(block.ProblemRow, c.row) << c.text;
            EXPECT_EQ(block.ProblemCol, c.col) << c.text;
            EXPECT_EQ(block.ProblemText, c.cellText) << c.text;
        }
    }
    // A second row of 5 cells against a room of 4 columns: the block reports 5 columns, the width
    // of that row, not the first row's 2.
    const TPasteBlock wide = ReadPasteBlock("1 2\n3 4 5 6 7", 3, 4);
    EXPECT_EQ(wide.Rows, 2);
    EXPECT_EQ(wide.Cols, 5);
    std::string tall;
    for (int i = 0; i < 2000; ++i)
        tall += "1\t2\n";
    // 2000 rows of two cells against a room of 3 rows: the result is TooLarge, yet Rows still
    // counts all 2000 rows even though no cells were kept.
    const TPasteBlock high = ReadPasteBlock(tall, 3, 4);
    EXPECT_EQ(high.Problem, TBlockProblem::TooLarge);
    EXPECT_EQ(high.Rows, 2000);
    EXPECT_EQ(high.Cols, 2);
}

// The equation grid of a system of five equations, shown with 16 decimals.
class PasteCommandTest : public ReportingFixture {
protected:
    // Puts the global set, cell-edit state and display settings into a known state, with
    // coefficient bounds of 1 and root bounds of 10. It then seeds the random draw and creates a
    // random five-equation system, so every test starts from the same matrix.
    PasteCommandTest()
    {
        ESet = TESetCTRL{};
        ESetCellCTRL = TESetCellCTRL{};
        ShowCTRL = TShowCTRL{0, 0, 4, false};
        ESet.MaxReCoeff = 1;
        ESet.MaxImCoeff = 1;
        ESet.MaxReRoots = 10;
        ESet.MaxImRoots = 10;
        SetRandomSeedForTesting(20261212);  // a draw whose a[0][0] is not zero
        NewSystem(true);
    }
    // Clears the globals that the constructor and the tests changed, so the next test inherits no
    // system, settings or matrix choice.
    ~PasteCommandTest() override
    {
        ESet = TESetCTRL{};
        ShowCTRL = TShowCTRL{};
        MatrixSelect = 0;
    }

    // Creates a system of 5 equations with 6 columns in the global ESet, random or not, and lays
    // it out in both grids. It then clears the recorded journal and boxes, so the checks see only
    // what the paste wrote.
    void NewSystem(bool random)
    {
        TNewESetCTRL request{5, 6, random};
        NewESet(ESet, request, equations, roots, ShowCTRL);
        memo.Clear();
        boxes.Clear();
    }

    // Flattens A row by row with 6 values per equation, so index k * 6 + i is row k, column i.
    std::vector<TComplex> Values() const
    {
        std::vector<TComplex> values;
        for (std::size_t k = 0; k < ESet.A.size(); ++k)
            values.insert(values.end(), ESet.A[k].begin(), ESet.A[k].end());
        return values;
    }
    // The text of the grid from column 1, row 1 to column 6, row 5: the cells that show the 5 × 6
    // matrix, without the header row and column.
    std::string WholeGridText() const { return GridRangeText(equations, 1, 1, 6, 5); }
    // reText and imText are the captions that PasteESetBlock refreshes for the current cell, as
    // the next test checks.
    bool Paste(const std::string& text) { return PasteESetBlock(text, equations, reText, imText); }

    platform::StringGrid equations;
    platform::StringGrid roots;
    platform::PlainStaticText reText;
    platform::PlainStaticText imText;
};

TEST_F(PasteCommandTest, CopyOfAWholeSystemPastedIntoAnEmptyOneGivesTheSameMatrix)
{
    // Values whose 16-decimal text carries every digit come back exactly.
    const TComplex exact[] = {Cartesian(2.5L, -0.125L), Cartesian(-3.736264L, 1.878122L), Cartesian(0, -1.1L),
                              Cartesian(123.456L, 0)};
    // Puts the exact values on A[n][n + 1], one per row and one per column, so none of them
    // overwrites another.
    for (std::size_t n = 0; n < std::size(exact); ++n)
        ESet.A[n][n + 1] = exact[n];
    // Redraws the grid with matrix 1 shown, so the copied text includes these values.
    RefreshESetGrid(ESet, equations, ShowCTRL, 1);
    const std::string text = WholeGridText();
    const std::vector<TComplex> before = Values();

    // The assert proves that the non-random system differs from the copied one at its first value,
    // so the paste has something to change.
    NewSystem(false);
    ASSERT_NE(Values()[0].Re, before[0].Re);
    // Column 1, row 1 is A[0][0], so the 5 × 6 block fills the whole matrix with no room left
    // over.
    GoToGridCell(equations, 1, 1);
    ASSERT_TRUE(Paste(text));
    EXPECT_TRUE(boxes.boxes().empty());
    // Pasting the grid's own text must show the same text again, character for character.
    EXPECT_EQ(WholeGridText(), text);
    const std::vector<TComplex> after = Values();
    // For example, a value of 123.456 may be off by at most 1e-16 + 123.456 × 1e-17, about
    // 1.3e-15.
    for (std::size_t n = 0; n < after.size(); ++n) {
        const TComplex &was = before[n], &is = after[n];
        // 16 decimals, of at most 18 significant digits
        EXPECT_LE(std::fabs(is.Re - was.Re), 1e-16L + std::fabs(was.Re) * 1e-17L) << n;
        EXPECT_LE(std::fabs(is.Im - was.Im), 1e-16L + std::fabs(was.Im) * 1e-17L) << n;
    }
    // Values whose text holds every digit come back equal in all four fields to what Cartesian()
    // derived.
    for (std::size_t n = 0; n < std::size(exact); ++n) {
        const TComplex& is = ESet.A[n][n + 1];
        EXPECT_EQ(is.Re, exact[n].Re) << n;
        EXPECT_EQ(is.Im, exact[n].Im) << n;
        EXPECT_EQ(is.Module, exact[n].Module) << n;
        EXPECT_EQ(is.Phase, exact[n].Phase) << n;
    }
    EXPECT_TRUE(ESet.Modified);
    // One paste writes 5 journal lines. The third names the block size and its 0-based start row
    // and column, and the fourth closes the section.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "Вставка из буфера обмена: 5 × 6 ячеек, начиная со строки 0, столбца 0");
    EXPECT_EQ(lines[3], " КОНЕЦ ВСТАВКИ ИЗ БУФЕРА ОБМЕНА ");
}

TEST_F(PasteCommandTest, ABlockLandsAtTheCurrentCellAndShowsAsTheEditWould)
{
    const std::vector<TComplex> before = Values();
    GoToGridCell(equations, 2, 5);  // k = 1, i = 4
    // At column 5, row 2 the 2 × 2 block covers A[1][4], A[1][5], A[2][4] and A[2][5], reaching
    // the last column exactly. A decimal comma, a polar form in degrees and Python's (1-2j) are
    // mixed in one block.
    ASSERT_TRUE(Paste("7\t5 Exp ( + J 90° )\r\n - J 0,5\t(1-2j)\r\n"));
    EXPECT_EQ(Lines()[2], "Вставка из буфера обмена: 2 × 2 ячеек, начиная со строки 1, столбца 4");
    const std::vector<TComplex> after = Values();
    // Every cell outside rows 1 and 2, or left of column 4, must be unchanged.
    for (std::size_t k = 0; k < 5; ++k)
        for (std::size_t i = 0; i < 6; ++i)
            if (k < 1 || k > 2 || i < 4) {
                EXPECT_EQ(after[k * 6 + i].Re, before[k * 6 + i].Re) << k << ' ' << i;
                EXPECT_EQ(after[k * 6 + i].Im, before[k * 6 + i].Im) << k << ' ' << i;
            }
    EXPECT_EQ(ESet.A[1][4].Re, 7);
    EXPECT_EQ(ESet.A[1][4].Module, 7);  // the polar half refreshed
    EXPECT_EQ(ESet.A[1][5].Module, 5);  // a polar value keeps its modulus and phase as written
    EXPECT_EQ(ESet.A[1][5].Phase, 90 * DegToRad);
    // The imaginary part is derived from modulus 5 and phase 90°, so it may differ from 5 by
    // rounding; the modulus and phase themselves are exact.
    EXPECT_NEAR(double(ESet.A[1][5].Im), 5, 1e-15);
    EXPECT_EQ(ESet.A[2][5].Im, -2);
    // Cell takes the column first: column 5, row 3 shows A[2][4], the pasted " - J 0,5", in the
    // 16-decimal format.
    EXPECT_EQ(equations.Cell(5, 3), "0.0000000000000000 - J 0.5000000000000000");
    EXPECT_EQ(equations.Cell(6, 3), "1.0000000000000000 - J 2.0000000000000000");
    // The captions show the current cell A[1][4], the block's first value 7, split into real and
    // imaginary text.
    EXPECT_EQ(reText.Caption(), "7.0000000000000000");
    EXPECT_EQ(imText.Caption(), " + J 0.0000000000000000");
}

TEST_F(PasteCommandTest, ARefusedBlockChangesNothingAndNamesItsPlace)
{
    const std::vector<TComplex> values = Values();
    const std::string texts = WholeGridText();
    GoToGridCell(equations, 2, 2);
    struct Case {
        std::string text;
        std::string message;
    };
    // Block rows and columns are counted from 1 and matrix cells from 0. With the current cell at
    // A[1][1], block row 2, column 2 is matrix cell [2, 2]. The room is 5 - 1 = 4 rows and 6 - 1 =
    // 5 columns, so 6 values in a row or 5 in a column do not fit. A shown cell text is cut to 40
    // characters plus "...", and control bytes appear as "?". When the cut would fall inside the
    // two-byte sequence at the end, that sequence is dropped whole, leaving 39 digits.
    const Case cases[] = {
        {"1\t2\r\n3\tabc",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nСТРОКА 2, СТОЛБЕЦ 2 БЛОКА (ЯЧЕЙКА [ 2, 2 ] МАТРИЦЫ) НЕ СОДЕРЖИТ "
         "КОМПЛЕКСНОГО ЧИСЛА:\r\n\"abc\"\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1 2 1e9999",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nСТРОКА 1, СТОЛБЕЦ 3 БЛОКА (ЯЧЕЙКА [ 1, 3 ] МАТРИЦЫ) СОДЕРЖИТ "
         "ЧИСЛО ВНЕ ДИАПАЗОНА:\r\n\"1e9999\"\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1\t\t3",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nСТРОКА 1, СТОЛБЕЦ 2 БЛОКА (ЯЧЕЙКА [ 1, 2 ] МАТРИЦЫ) ПУСТА.\r\n"
         "МАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1 2\r\n3",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nВ СТРОКЕ 2 БЛОКА ЯЧЕЕК: 1, А В ПЕРВОЙ СТРОКЕ: 2.\r\n"
         "МАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1 2 3 4 5 6",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nБЛОК 1 × 6 НЕ ПОМЕЩАЕТСЯ В МАТРИЦУ, НАЧИНАЯ СО СТРОКИ 1, "
         "СТОЛБЦА 1:\r\nДО КРАЯ МАТРИЦЫ СТРОК: 4, СТОЛБЦОВ: 5.\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1\n2\n3\n4\n5",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nБЛОК 5 × 1 НЕ ПОМЕЩАЕТСЯ В МАТРИЦУ, НАЧИНАЯ СО СТРОКИ 1, "
         "СТОЛБЦА 1:\r\nДО КРАЯ МАТРИЦЫ СТРОК: 4, СТОЛБЦОВ: 5.\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
        {" \r\n ", "БУФЕР ОБМЕНА НЕ СОДЕРЖИТ ДАННЫХ ДЛЯ ВСТАВКИ."},
        {"1 " + std::string(50, '\x01') + "\xC2\xB0",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nСТРОКА 1, СТОЛБЕЦ 2 БЛОКА (ЯЧЕЙКА [ 1, 2 ] МАТРИЦЫ) НЕ СОДЕРЖИТ "
         "КОМПЛЕКСНОГО ЧИСЛА:\r\n\"" + std::string(40, '?') + "...\"\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
        {"1 " + std::string(39, '7') + "\xC2\xB0",
         "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\nСТРОКА 1, СТОЛБЕЦ 2 БЛОКА (ЯЧЕЙКА [ 1, 2 ] МАТРИЦЫ) НЕ СОДЕРЖИТ "
         "КОМПЛЕКСНОГО ЧИСЛА:\r\n\"" + std::string(39, '7') + "...\"\r\nМАТРИЦА НЕ ИЗМЕНЕНА."},
    };
    // Each case starts from empty records, so exactly one box and this case's journal lines are
    // checked.
    for (const Case& c : cases) {
        boxes.Clear();
        memo.Clear();
        EXPECT_FALSE(Paste(c.text)) << c.text;
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes()[0].kind, platform::MsgKind::Warning) << c.text;
        EXPECT_EQ(boxes.boxes()[0].text, c.message) << c.text;
        const std::vector<std::string> lines = Lines();
        // Besides the box, each refusal writes a failure line into the journal.
        EXPECT_NE(std::find(lines.begin(), lines.end(), " ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕ ВЫПОЛНЕНА"), lines.end());
        const std::vector<TComplex> now = Values();
        for (std::size_t n = 0; n < now.size(); ++n)
            ASSERT_EQ(now[n].Re, values[n].Re) << c.text << " value " << n;
        EXPECT_EQ(WholeGridText(), texts) << c.text;
        // A refused paste must not mark the system as modified.
        EXPECT_FALSE(ESet.Modified) << c.text;
    }
}

TEST_F(PasteCommandTest, NothingHappensWhileTheTriangularMatrixIsShownOrWithoutASystem)
{
    const std::string texts = WholeGridText();
    // With matrix 2, the triangular one, shown, a paste returns false and leaves the grid and the
    // set unchanged.
    MatrixSelect = 2;
    EXPECT_FALSE(Paste("1"));
    EXPECT_EQ(WholeGridText(), texts);
    EXPECT_FALSE(ESet.Modified);
    MatrixSelect = 1;
    ESet = TESetCTRL{};
    // Without a system there is no box and no journal line at all, unlike the refusals above.
    EXPECT_FALSE(Paste("1"));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
