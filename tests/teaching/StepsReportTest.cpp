/*
 * Checks the step-by-step report written after a Gaussian solve, line by line, on small
 * hand-checked systems from TeachingSystems. Each test builds a set and passes it to SolvedLines,
 * which solves it, keeps the result code in outcome and returns the report lines for the given
 * display settings. HasInOrder matches whole lines and HasLineStartingWith matches line prefixes,
 * so the expected text must agree exactly, spaces and six-decimal figures included. The cases
 * cover pivot swaps, complex arithmetic, stops in the elimination and at the row test, a zero
 * pivot in back substitution, conditioning verdicts, display settings, overflow, and outcomes that
 * give no report.
 */
#include <algorithm>
#include <limits>

#include "model/ESetArrayService.h"
#include "teaching/StepsReport.h"
#include "tests/model/ReportingFixture.h"
#include "tests/teaching/TeachingSystems.h"

namespace {

class StepsReportTest : public ReportingFixture {
protected:
    // Takes the set by value, so the caller's set is left unsolved. The solve must run before the
    // report is read, because the report comes from the solved set and its ResultCode.
    std::vector<std::string> SolvedLines(TESetCTRL set, TShowCTRL settings = {})
    {
        Solve(set);
        outcome = set.ResultCode;
        return StepsReportLines(set, settings);
    }

    // Result code of the last SolvedLines call. The tests expect 0 for a clean solve, 1 or 2 for
    // the qualified and stopped cases, and 4 when a non-finite value stops the solve.
    int outcome = 0;
};

// The wanted lines appear in the section in the given order.
::testing::AssertionResult HasInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    // at moves past each match, so each wanted line must appear after the previous one, and a line
    // wanted twice needs two occurrences. An empty wanted list succeeds.
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << line << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    // Only prefixes are compared, for lines whose tails hold figures the test does not pin down.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// The verdict expected when the roots are good but the absolute balance still exceeds the fixed
// 1E-10 threshold because the coefficients are large.
const char* const kWellSolved =
    "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: баланс нулевой строки выше 1E-10, но относительная невязка ничтожна - система "
    "решена хорошо, а баланс велик лишь потому, что велики ее коэффициенты (порог 1E-10 абсолютный).";

TEST_F(StepsReportTest, RealSystemSwappedAtTheFirstStep)
{
    const auto lines = SolvedLines(SwapAtFirstStep());
    EXPECT_EQ(outcome, 0);
    ASSERT_GE(lines.size(), 2u);
    // The section opens with an empty line, then the heading.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], kStepsHeading);
    EXPECT_TRUE(HasInOrder(lines, {
        "     строка 1:   -3.000000 + J 0.000000  |   -1.000000 + J 0.000000  |    2.000000 + J 0.000000  ||  "
        "-11.000000 + J 0.000000 ",
        " Шаг 1 из 2: исключение X0 из строк 1 ... 2 (столбец 0).",
        "   Модули кандидатов в столбце 0: |g[0][0]| = 2; |g[1][0]| = 3; |g[2][0]| = 2",
        "   Ведущий элемент: строка 1 (наибольший модуль 3); строки 0 и 1 переставлены.",
        "     f(1,0) = (2.000000 + J 0.000000) / (-3.000000 + J 0.000000) = -0.666667 + J 0.000000",
        "     f(2,0) = (-2.000000 + J 0.000000) / (-3.000000 + J 0.000000) = 0.666667 + J 0.000000",
        "     строка 0: [ -3.000000 + J 0.000000] |   -1.000000 + J 0.000000  |    2.000000 + J 0.000000  ||  "
        "-11.000000 + J 0.000000 ",
        "     строка 2:    0.000000 + J 0.000000  |    1.666667 + J 0.000000  |    0.666667 + J 0.000000  ||    "
        "4.333333 + J 0.000000 ",
        " Шаг 2 из 2: исключение X1 из строки 2 (столбец 1).",
        "   Ведущий элемент: строка 2 (наибольший модуль 1.66666666666667); строки 1 и 2 переставлены.",
        "     f(2,1) = (0.333333 + J 0.000000) / (1.666667 + J 0.000000) = 0.200000 + J 0.000000",
        "     строка 1:    0.000000 + J 0.000000  | [  1.666667 + J 0.000000] |    0.666667 + J 0.000000  ||    "
        "4.333333 + J 0.000000 ",
        "     строка 2:    0.000000 + J 0.000000  |    0.000000 + J 0.000000  |    0.200000 + J 0.000000  ||   "
        "-0.200000 + J 0.000000 ",
        " Проверка строк: сумма модулей каждой строки не меньше порога 1E-10.",
        "   X2 = g[2][3] / g[2][2] = (-0.200000 + J 0.000000) / (0.200000 + J 0.000000)",
        "      = -1.000000 + J 0.000000",
        "   X1 = (g[1][3] - g[1][2] · X2) / g[1][1] = ((4.333333 + J 0.000000) - (0.666667 + J 0.000000) · "
        "(-1.000000 + J 0.000000)) / (1.666667 + J 0.000000)",
        "      = 3.000000 + J 0.000000",
        "      = 2.000000 + J 0.000000",
        " ОПРЕДЕЛИТЕЛЬ: det A = (-1)^2 · g[0][0] · g[1][1] · g[2][2] (перестановок строк: 2)",
        "   = (+1) · (-3.000000 + J 0.000000) · (1.666667 + J 0.000000) · (0.200000 + J 0.000000)",
        "   = -1.000000 + J 0.000000 (декартова форма)",
        "   = 1.000000 Exp ( + J 3.141593 ) (полярная форма)",
        " ОБУСЛОВЛЕННОСТЬ И ТОЧНОСТЬ",
        "   ||A||1 (наибольшая сумма модулей столбца) = 7",
        // A^-1 = [[4, 3, -1], [-2, -2, 1], [5, 4, -1]]: ||A^-1||1 = 11, kappa1 = 77.
        "   ||A^-1||1 (оценка Хейджера - Хайэма по множителям L и треугольной матрице U) = 11",
        "   Число обусловленности cond1(A) = ||A||1 · ||A^-1||1 = 77 (оценка)",
        "   Числа в 80 битах хранят около 19 десятичных цифр; из них может быть потеряно около lg cond1(A) = 1.9, "
        "так что корням можно доверять примерно в 17 цифрах.",
    }));
    // A well-conditioned system with a small balance must not get the verdict that the figures
    // disagree.
    EXPECT_FALSE(HasLineStartingWith(lines, "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ"));
}

// The pivot |1 + j| = 1.4142 beats |1|, so no swap is made. f(1,0) = 1 / (1 + j) = 0.5 - 0.5j,
// which turns row 1 into 0.5 - 0.5j and 0.5 + 0.5j. That gives X1 = j and det = (1 + j)(0.5 -
// 0.5j) = 1.
TEST_F(StepsReportTest, ComplexTwoByTwo)
{
    const auto lines = SolvedLines(ComplexTwoByTwo());
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(HasInOrder(lines, {
        "   Модули кандидатов в столбце 0: |g[0][0]| = 1.4142135623731; |g[1][0]| = 1",
        "   Ведущий элемент: строка 0 (наибольший модуль 1.4142135623731); перестановка не нужна.",
        "     f(1,0) = (1.000000 + J 0.000000) / (1.000000 + J 1.000000) = 0.500000 - J 0.500000",
        "     строка 1:  0.000000 + J 0.000000  |  0.500000 - J 0.500000  ||  0.500000 + J 0.500000 ",
        "   X1 = g[1][2] / g[1][1] = (0.500000 + J 0.500000) / (0.500000 - J 0.500000)",
        "      = 0.000000 + J 1.000000",
        "   X0 = (g[0][2] - g[0][1] · X1) / g[0][0] = ((1.000000 + J 2.000000) - (1.000000 + J 0.000000) · "
        "(0.000000 + J 1.000000)) / (1.000000 + J 1.000000)",
        "      = 1.000000 + J 0.000000",
        "   = (+1) · (1.000000 + J 1.000000) · (0.500000 - J 0.500000)",
        "   = 1.000000 + J 0.000000 (декартова форма)",
        "   = 1.000000 Exp ( + J 0.000000 ) (полярная форма)",
        "   Абсолютная невязка ||A·X - b||inf = 0",
    }));
}

// Step 1 uses pivot 4 with factors 0.5 and 0.25. Column 1 becomes 4 - 0.5·8 = 0 and 2 - 0.25·8 =
// 0, so step 2 finds no pivot. Row 2 is left as 4.75 and 2.75, that is 5 - 0.25 and 3 - 0.25.
TEST_F(StepsReportTest, SingularSystemStopsAtTheSecondStep)
{
    const auto lines = SolvedLines(SingularAtSecondStep());
    EXPECT_EQ(outcome, 2);
    EXPECT_TRUE(HasInOrder(lines, {
        " Шаг 2 из 2: исключение X1 из строки 2 (столбец 1).",
        "   Модули кандидатов в столбце 1: |g[1][1]| = 0; |g[2][1]| = 0",
        "   ИСКЛЮЧЕНИЕ ОСТАНОВЛЕНО на шаге 2: наибольший модуль в столбце 1 (строки 1 ... 2) равен 0, это меньше "
        "порога 1E-10.",
        "   Матрица при останове:",
        "     строка 2:  0.000000 + J 0.000000  |  0.000000 + J 0.000000  |  4.750000 + J 0.000000  ||  "
        "2.750000 + J 0.000000 ",
        " ОБРАТНЫЙ ХОД не выполнялся: исключение остановлено.",
        " ОПРЕДЕЛИТЕЛЬ: det A = 0 в пределах рабочей точности (исключение остановлено, ведущего элемента нет).",
        "   Число обусловленности не оценивается: исключение остановлено, матрица вырождена в пределах рабочей "
        "точности.",
    }));
    // No pivot line for step 2 may appear, since the stop replaces it.
    EXPECT_FALSE(HasLineStartingWith(lines, "   Ведущий элемент: строка 1"));
    EXPECT_FALSE(HasLineStartingWith(lines, "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ"));
}

// With no coefficient at X0 there is no earlier column to depend on: the
// reason names the empty column instead.
TEST_F(StepsReportTest, ZeroFirstColumnStopsAtTheFirstStep)
{
    const auto lines = SolvedLines(SetOf({{C(0), C(1), C(1)}, {C(0), C(2), C(3)}}));
    // The code is 2, as for any stop in the elimination.
    EXPECT_EQ(outcome, 2);
    EXPECT_TRUE(HasInOrder(lines, {
        "   ИСКЛЮЧЕНИЕ ОСТАНОВЛЕНО на шаге 1: наибольший модуль в столбце 0 (строки 0 ... 1) равен 0, это меньше "
        "порога 1E-10.",
        "   Ведущего элемента нет: все коэффициенты при X0 по модулю меньше порога, X0 не входит ни в одно "
        "уравнение.",
        "   Матрица при останове:",
    }));
    // The other reason, dependence on an earlier column, must not be given when the column is
    // empty.
    EXPECT_FALSE(HasLineStartingWith(lines, "   Ведущего элемента нет: столбец 0 выражается"));
}

// Both rows are 1, 2, 3, so pivot 1 gives factor 1 and row 1 becomes all zeros. Its modulus sum,
// 0, fails the row test before back substitution.
TEST_F(StepsReportTest, IdenticalEquationsStopAtTheRowTest)
{
    const auto lines = SolvedLines(IdenticalEquations());
    EXPECT_EQ(outcome, 2);
    EXPECT_TRUE(HasInOrder(lines, {
        " ИСКЛЮЧЕНИЕ ОСТАНОВЛЕНО проверкой строк: сумма модулей строки 1 равна 0, это меньше порога 1E-10.",
        " ОПРЕДЕЛИТЕЛЬ: det A = 0 в пределах рабочей точности (исключение остановлено, ведущего элемента нет).",
    }));
}

// A well-conditioned system with coefficients near 1e12: the roots are good
// to the last digits, yet the absolute balance is far above 1e-10.
TEST_F(StepsReportTest, LargeCoefficientsAreExplainedAsWellSolved)
{
    // A random system as the new-system dialog makes it with coefficients up
    // to 1e12 (and roots up to 10).
    SetRandomSeedForTesting(1);
    TESetCTRL set;
    set.MaxReCoeff = 1e12L;
    set.MaxImCoeff = 1e12L;
    set.MaxReRoots = 10;
    set.MaxImRoots = 10;
    // The arrays are sized for two equations before MakeRandomTestESet fills them.
    ASSERT_TRUE(InitESetArrays(set, 2));
    ASSERT_TRUE(MakeRandomTestESet(set));
    const auto lines = SolvedLines(set);
    // Outcome 1 here goes with the verdict that the system is well solved despite the large
    // balance.
    ASSERT_EQ(outcome, 1);
    // lg cond1 = 0.6 leaves about 18 of the 19 digits.
    EXPECT_TRUE(HasInOrder(lines, {"   Числа в 80 битах хранят около 19 десятичных цифр; из них может быть потеряно около "
                                   "lg cond1(A) = 0.6, так что корням можно доверять примерно в 18 цифрах.",
                                   kWellSolved}));
}

// The opposite case: a tiny balance under a condition number that eats most
// of the digits.
TEST_F(StepsReportTest, SuccessUnderIllConditioningIsQualified)
{
    // Outcome 0 with lg cond1 ≈ 13 leaves only about 6 digits to trust, so the report must qualify
    // the success.
    const auto lines = SolvedLines(ScaledHilbertTen());
    ASSERT_EQ(outcome, 0);
    EXPECT_TRUE(HasLineStartingWith(lines, "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: баланс нулевой строки ниже 1E-10, но матрица "
                                           "плохо обусловлена"));
    EXPECT_TRUE(HasLineStartingWith(lines, "   Числа в 80 битах хранят около 19 десятичных цифр; из них может быть "
                                           "потеряно около lg cond1(A) = 13."));
}

// A stop caused by the scale of the coefficients, not by their dependence.
TEST_F(StepsReportTest, StopOfATinyButRegularSystemIsQualified)
{
    // The first pivot, 2e-11, is below the absolute threshold 1E-10, so the elimination stops with
    // outcome 2 although the matrix is regular. ||A||1 = max(2e-11 + 1e-11, 1e-11 + 3e-11) = 4E-11
    // appears in the verdict.
    const auto lines = SolvedLines(SetOf({{C(2e-11L), C(1e-11L), C(1e-11L)}, {C(1e-11L), C(3e-11L), C(2e-11L)}}));
    ASSERT_EQ(outcome, 2);
    EXPECT_TRUE(HasLineStartingWith(lines, "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: рядом с коэффициентами (||A||1 = 4E-11)"));
}

TEST_F(StepsReportTest, ZeroCoefficientInBackSubstitution)
{
    // The last pivot is zero and X1 is set to zero.
    const auto lines = SolvedLines(ZeroLastPivot());
    // Row 1 (2, 4, 7) is the pivot, and row 0 becomes 0, 0, 3 - 0.5·7 = -0.5. The row test passes
    // on the modulus sum 0.5, while g[1][1] is zero, so back substitution sets X1 to zero and the
    // outcome is 1.
    ASSERT_EQ(outcome, 1);
    EXPECT_TRUE(HasInOrder(lines, {
        "      коэффициент g[1][1] равен нулю: корень X1 принят равным нулю",
        "   = 0.000000 + J 0.000000 (декартова форма)",
        "   На диагонали треугольной матрицы есть ноль: матрица вырождена, cond1(A) = ||A||1 · ||A^-1||1 бесконечно "
        "велико.",
        "   Числа в 80 битах хранят около 19 десятичных цифр; при такой обусловленности может быть потеряна любая из "
        "них, и корням доверять нельзя.",
    }));
    EXPECT_FALSE(HasLineStartingWith(lines, "   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ"));
}

TEST_F(StepsReportTest, MatricesFollowTheDisplaySettings)
{
    // Polar form in degrees with eight decimals, modulus only.
    const auto lines = SolvedLines(ComplexTwoByTwo(), TShowCTRL{1, 1, 1, true});
    // Row 0 moduli are |1 + j| = 1.41421356, |1| = 1 and |1 + 2j| = 2.23606798, and f(1,0) shows
    // as 1 / 1.41421356 = 0.70710678, each in eight decimals.
    EXPECT_TRUE(HasInOrder(lines, {
        "     строка 0:  1.41421356  |  1.00000000  ||  2.23606798 ",
        "     f(1,0) = (1.00000000) / (1.41421356) = 0.70710678",
        // The determinant is always written whole, in both forms, in the precision in force.
        "   = 1.00000000 + J 0.00000000 (декартова форма)",
        "   = 1.00000000 Exp ( + J 0.00000000° ) (полярная форма)",
    }));
}

// Coefficients near the top of the 80-bit range overflow in the moduli and
// the products; the section is still written, without a crash.
TEST_F(StepsReportTest, HugeCoefficientsStillGiveASection)
{
    // 1e4900 is near the top of the 80-bit range, about 1.19e4932, so a product such as huge ·
    // huge overflows to infinity.
    const long double huge = 1e4900L;
    const auto lines = SolvedLines(SetOf({{C(huge, huge), C(huge), C(1)}, {C(-huge), C(huge, -huge), C(2)}}));
    // Only the presence of the heading and the conditioning section is checked, not their figures.
    EXPECT_TRUE(HasLineStartingWith(lines, kStepsHeading));
    EXPECT_TRUE(HasLineStartingWith(lines, " ОБУСЛОВЛЕННОСТЬ И ТОЧНОСТЬ"));
}

TEST_F(StepsReportTest, NothingForOutcomesThatAreNotSolves)
{
    TESetCTRL set = ComplexTwoByTwo();
    Solve(set);
    // The set was solved first, so only the code differs. Codes other than the solve outcomes give
    // no lines at all.
    for (int code : {-1, 3, 7}) {
        set.ResultCode = code;
        EXPECT_TRUE(StepsReportLines(set, TShowCTRL{}).empty()) << code;
    }
    // A value that is not finite stops the solve before the elimination.
    const auto lines = SolvedLines(SetOf({{C(1), C(std::numeric_limits<long double>::quiet_NaN()), C(1)},
                                          {C(1), C(2), C(3)}}));
    // The NaN stops the solve before the elimination with code 4, and no section is written.
    EXPECT_EQ(outcome, 4);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
