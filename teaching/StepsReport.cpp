/*
 * Builds the journal lines of a step-by-step solution. StepsReportLines filters on the result code
 * and hands the set to a SectionWriter. Its Write first replays the elimination into record_, then
 * appends sections to lines_ in a fixed order: the source matrix, each forward step, the stop
 * verdict, the back substitution, the determinant and the condition figures. Forward steps and the
 * stop come from the record. Back substitution and the determinant's pivots read the solver's own
 * G and X. The condition section combines the record with the source A and X.
 */
#include "teaching/StepsReport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "complex/ComplexOp.h"
#include "complex/NumberText.h"
#include "teaching/ConditionEstimate.h"
#include "teaching/Determinant.h"
#include "teaching/EliminationRecord.h"
#include "teaching/Residual.h"

namespace {

// About 19.3 decimal digits: the 64-bit mantissa of the 80-bit numbers.
const long double kDecimalDigits = LDBL_MANT_DIG * std::log10(2.0L);
// A relative residual this small means the roots solve a system within a few
// hundred roundings of the given one.
constexpr long double kTinyRelativeResidual = 1e-16L;
// Fewer trustworthy digits than this are worth a remark under a success.
constexpr long double kFewDigits = 10;

std::string Index(std::size_t k) { return std::to_string(k); }
// G(2, 0) gives "g[2][0]", the notation the journal uses for entries of the working matrix.
std::string G(std::size_t k, std::size_t i) { return "g[" + Index(k) + "][" + Index(i) + "]"; }
std::string Real(long double value) { return FormatGeneral(value); }

// Writes the section for one set; Write fills record_ before calling ForwardStep, Stop,
// DeterminantLines or ConditionLines, all of which read it.
class SectionWriter {
public:
    SectionWriter(const TESetCTRL& ESet, const TShowCTRL& Settings)
        : set_(ESet), settings_(Settings), n_(ESet.A.size())
    {
    }

    std::vector<std::string> Write();

private:
    std::string Number(const TComplex& z) const;
    std::string Cartesian(const TComplex& z) const;
    std::string Polar(const TComplex& z) const;
    void Line(std::string text) { lines_.push_back(std::move(text)); }
    void Matrix(const TMatrix& g, std::size_t pivot, bool marked);
    void Source();
    void ForwardStep(const TPivotStep& step);
    void Stop();
    void BackSubstitution();
    void DeterminantLines();
    void ConditionLines();

    const TESetCTRL& set_;
    // Held by value, unlike set_, so the writer keeps its own copy of the display settings.
    const TShowCTRL settings_;
    // The number of equations; each augmented row has n_ + 1 entries, with column n_ holding the
    // free term.
    const std::size_t n_;
    TEliminationRecord record_;
    std::vector<std::string> lines_;
};

// The number under the display settings, its polar half brought up to date
// first: during the elimination only Re and Im are current.
std::string SectionWriter::Number(const TComplex& z) const
{
    TComplex shown = z;
    CartToPolar(shown);
    return FormatComplex(shown, settings_);
}

std::string SectionWriter::Cartesian(const TComplex& z) const
{
    // Cartesian and Polar differ only in the first field of TShowCTRL, 0 here and 1 there, and
    // both keep the user's VPPrc and VPPG.
    return FormatComplex(z, TShowCTRL{0, 0, settings_.VPPrc, settings_.VPPG});
}

std::string SectionWriter::Polar(const TComplex& z) const
{
    return FormatComplex(z, TShowCTRL{1, 0, settings_.VPPrc, settings_.VPPG});
}

// One line per row, the entries padded to one width so that the columns line
// up in a fixed-width font; the free term after "||", the pivot of row and
// column `pivot` in square brackets when marked.
void SectionWriter::Matrix(const TMatrix& g, std::size_t pivot, bool marked)
{
    // Two passes: every entry is formatted first, so the widest text is known before any row is
    // written.
    std::vector<std::vector<std::string>> texts(g.size());
    std::size_t width = 0;
    for (std::size_t k = 0; k < g.size(); ++k) {
        for (const TComplex& z : g[k]) {
            texts[k].push_back(Number(z));
            width = std::max(width, texts[k].back().size());
        }
    }
    for (std::size_t k = 0; k < g.size(); ++k) {
        std::string line = "     строка " + Index(k) + ":";
        for (std::size_t c = 0; c < texts[k].size(); ++c) {
            const bool isPivot = marked && k == pivot && c == pivot;
            // No separator before column 0, " |" between coefficients, and " ||" before the
            // free-term column n_.
            line += c == n_ ? " ||" : (c == 0 ? "" : " |");
            // " [" and "]" take the same room as "  " and " ", so every cell is width + 3
            // characters wide and the columns stay aligned whether or not an entry is marked.
            line += isPivot ? " [" : "  ";
            // width is the largest text size, so this subtraction cannot wrap around.
            line += std::string(width - texts[k][c].size(), ' ') + texts[k][c];
            line += isPivot ? "]" : " ";
        }
        Line(std::move(line));
    }
}

void SectionWriter::Source()
{
    Line(kStepsHeading);
    Line(" Система из " + Index(n_) + " уравнений; g[k][i] - элементы рабочей матрицы, столбец " + Index(n_)
         + " - свободные члены.");
    Line(" Исходная расширенная матрица [A | b]:");
    // The source rows are copied into a TMatrix because Matrix takes that type; passing marked as
    // false means the pivot argument 0 draws no brackets.
    TMatrix source(n_);
    for (std::size_t k = 0; k < n_; ++k)
        source[k].assign(set_.A[k].begin(), set_.A[k].end());
    Matrix(source, 0, false);
    Line("");
    Line(" ПРЯМОЙ ХОД");
}

void SectionWriter::ForwardStep(const TPivotStep& step)
{
    const std::size_t i = step.Column;
    // For N = 3 at i = 1, only row 2 is left and the singular wording is used; at i = 0 the text
    // names rows 1 ... 2.
    const std::string rows = i + 2 == n_ ? "строки " + Index(i + 1) : "строк " + Index(i + 1) + " ... " + Index(n_ - 1);
    Line(" Шаг " + Index(i + 1) + " из " + Index(n_ - 1) + ": исключение X" + Index(i) + " из " + rows + " (столбец "
         + Index(i) + ").");
    std::string moduli = "   Модули кандидатов в столбце " + Index(i) + ":";
    for (std::size_t j = 0; j < step.Moduli.size(); ++j)
        moduli += (j == 0 ? " |" : "; |") + G(i + j, i) + "| = " + Real(step.Moduli[j]);
    Line(std::move(moduli));
    // Multipliers is empty only for the step where the record stopped: every completed step pushes
    // one multiplier per row below, and i + 1 < N guarantees there is at least one such row.
    if (step.Multipliers.empty())
        return;  // the step stopped: Stop() tells why
    // PivotRow - i indexes the winning row's modulus in Moduli, which was taken before the swap.
    const std::string best = Real(step.Moduli[step.PivotRow - i]);
    if (step.PivotRow != i)
        Line("   Ведущий элемент: строка " + Index(step.PivotRow) + " (наибольший модуль " + best + "); строки "
             + Index(i) + " и " + Index(step.PivotRow) + " переставлены.");
    else
        Line("   Ведущий элемент: строка " + Index(i) + " (наибольший модуль " + best + "); перестановка не нужна.");
    Line("   Множители f(r," + Index(i) + ") = " + "g[r][" + Index(i) + "]" + " / " + G(i, i)
         + "; строка r := строка r - f(r," + Index(i) + ") · строка " + Index(i) + ":");
    for (std::size_t k = 0; k < step.Multipliers.size(); ++k) {
        const std::size_t r = i + 1 + k;
        Line("     f(" + Index(r) + "," + Index(i) + ") = (" + Number(step.Dividends[k]) + ") / (" + Number(step.Pivot)
             + ") = " + Number(step.Multipliers[k]));
    }
    Line("   Матрица после шага " + Index(i + 1) + " (ведущий элемент в квадратных скобках):");
    // After the swap the pivot sits at (i, i), so that entry is the one bracketed.
    Matrix(step.After, i, true);
}

void SectionWriter::Stop()
{
    switch (record_.Stop) {
    case TEliminationStop::None:
        Line(" Проверка строк: сумма модулей каждой строки не меньше порога 1E-10.");
        break;
    case TEliminationStop::Pivot: {
        const std::size_t i = record_.StopAt;
        Line("   ИСКЛЮЧЕНИЕ ОСТАНОВЛЕНО на шаге " + Index(i + 1) + ": наибольший модуль в столбце " + Index(i)
             + " (строки " + Index(i) + " ... " + Index(n_ - 1) + ") равен " + Real(record_.StopModule)
             + ", это меньше порога 1E-10.");
        // At step 1 there is no earlier column, so a tiny column 0 is described as X0 missing from
        // every equation; at later steps it is described as column dependence.
        if (i == 0)
            Line("   Ведущего элемента нет: все коэффициенты при X0 по модулю меньше порога, X0 не входит ни в одно "
                 "уравнение.");
        else
            Line("   Ведущего элемента нет: столбец " + Index(i)
                 + " выражается через предыдущие столбцы, уравнения системы линейно зависимы.");
        Line("   Матрица при останове:");
        // Final is the matrix at the moment of the stop; nothing is bracketed because no pivot was
        // taken.
        Matrix(record_.Final, i, false);
        break;
    }
    case TEliminationStop::Row:
        Line(" ИСКЛЮЧЕНИЕ ОСТАНОВЛЕНО проверкой строк: сумма модулей строки " + Index(record_.StopAt) + " равна "
             + Real(record_.StopModule) + ", это меньше порога 1E-10.");
        Line(" Уравнение обратилось в ноль целиком: оно линейно зависит от остальных.");
        break;
    case TEliminationStop::NotFinite:
        Line("   ЗАПИСЬ ПРЕКРАЩЕНА на шаге " + Index(record_.StopAt + 1)
             + ": ведущий элемент не является конечным числом.");
        break;
    }
}

void SectionWriter::BackSubstitution()
{
    Line("");
    Line(std::string(" ОБРАТНЫЙ ХОД: X[k] = (g[k][") + Index(n_) + "]" + " - СУММА g[k][j] · X[j] по j > k) / g[k][k]");
    // Back substitution shows the solver's own G and X, not the recorded Final, so the printed
    // numbers are those of the solver's triangular matrix and roots.
    const TESetArray& g = set_.G;
    // k-- > 0 counts an unsigned index down from n_ - 1 to 0 without wrapping below zero.
    for (std::size_t k = n_; k-- > 0;) {
        std::string formula = G(k, n_);
        std::string numbers = "(" + Number(g[k][n_]) + ")";
        for (std::size_t j = k + 1; j < n_; ++j) {
            formula += " - " + G(k, j) + " · X" + Index(j);
            numbers += " - (" + Number(g[k][j]) + ") · (" + Number(set_.X[j]) + ")";
        }
        // Parentheses appear only when terms are subtracted; the last row, k = n_ - 1, prints as
        // g[k][n_] / g[k][k].
        if (k + 1 < n_) {
            formula = "(" + formula + ")";
            numbers = "(" + numbers + ")";
        }
        Line("   X" + Index(k) + " = " + formula + " / " + G(k, k) + " = " + numbers + " / (" + Number(g[k][k]) + ")");
        if (IsZeroCoefficient(g[k][k]))
            Line("      коэффициент " + G(k, k) + " равен нулю: корень X" + Index(k) + " принят равным нулю");
        Line("      = " + Number(set_.X[k]));
    }
}

void SectionWriter::DeterminantLines()
{
    Line("");
    // After any stop there is no full set of pivots, so the determinant is reported as zero within
    // working precision, with no multiplication.
    if (record_.Stop != TEliminationStop::None) {
        Line(" ОПРЕДЕЛИТЕЛЬ: det A = 0 в пределах рабочей точности (исключение остановлено, ведущего элемента нет).");
        return;
    }
    std::vector<TComplex> pivots;
    std::string formula = " ОПРЕДЕЛИТЕЛЬ: det A = (-1)^" + Index(record_.Swaps);
    std::string numbers = "   = (" + std::string(record_.Swaps % 2 == 0 ? "+1" : "-1") + ")";
    for (std::size_t k = 0; k < n_; ++k) {
        // The pivots come from the diagonal of the solver's G, while the sign comes from the
        // recorded swap count; for example, 3 swaps give -1 times the product.
        pivots.push_back(set_.G[k][k]);
        formula += " · " + G(k, k);
        numbers += " · (" + Number(set_.G[k][k]) + ")";
    }
    Line(formula + " (перестановок строк: " + Index(record_.Swaps) + ")");
    Line(numbers);
    const TComplex det = Determinant(pivots, record_.Swaps);
    Line("   = " + Cartesian(det) + " (декартова форма)");
    Line("   = " + Polar(det) + " (полярная форма)");
}

void SectionWriter::ConditionLines()
{
    Line("");
    Line(" ОБУСЛОВЛЕННОСТЬ И ТОЧНОСТЬ");
    if (record_.Stop != TEliminationStop::None) {
        Line("   Число обусловленности не оценивается: исключение остановлено, матрица вырождена в пределах рабочей "
             "точности.");
        // The 1E-10 stop threshold is absolute, so a stop may reflect only small coefficients. If
        // the stopping modulus exceeds 1e-16 times ||A||1, the lines warn about scale: for
        // example, ||A||1 = 1e-11 with a pivot modulus of 1e-12 exceeds 1e-27 and gets the
        // warning. NotFinite stops are excluded.
        const long double norm = CoefficientNorm1(set_.A);
        if (record_.Stop != TEliminationStop::NotFinite && norm > 0 && record_.StopModule > kTinyRelativeResidual * norm)
            Line("   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: рядом с коэффициентами (||A||1 = " + Real(norm) + ") модуль "
                 + Real(record_.StopModule)
                 + " не мал; порог 1E-10 абсолютный, и останов вызван малым масштабом коэффициентов, а не "
                   "вырожденностью. Умножьте уравнения на общий множитель.");
        return;
    }
    const TConditionFigures condition = EstimateCondition1(set_.A, record_);
    const TResidualFigures residual = ResidualFigures(set_.A, set_.X);
    Line("   ||A||1 (наибольшая сумма модулей столбца) = " + Real(condition.NormA1));
    // A zero pivot in U makes InverseNorm1, and so Kappa1, infinite.
    const bool singular = !std::isfinite(condition.Kappa1);
    if (singular) {
        Line("   На диагонали треугольной матрицы есть ноль: матрица вырождена, cond1(A) = ||A||1 · ||A^-1||1 "
             "бесконечно велико.");
    } else {
        Line("   ||A^-1||1 (оценка Хейджера - Хайэма по множителям L и треугольной матрице U) = "
             + Real(condition.InverseNorm1));
        Line("   Число обусловленности cond1(A) = ||A||1 · ||A^-1||1 = " + Real(condition.Kappa1) + " (оценка)");
    }
    Line("   Абсолютная невязка ||A·X - b||inf = " + Real(residual.Residual));
    Line("   Относительная невязка ||A·X - b||inf / (||A||inf · ||X||inf + ||b||inf) = " + Real(residual.Relative));

    // The digits lost are lg kappa1, floored at 0. For example, kappa1 = 1e6 loses 6 digits, and
    // floor(about 19.3 - 6) leaves 13 trusted digits.
    const long double lost = singular ? INFINITY : std::max(0.0L, std::log10(condition.Kappa1));
    const long double trusted = std::floor(kDecimalDigits - lost);
    if (singular || trusted < 1) {
        Line("   Числа в 80 битах хранят около 19 десятичных цифр; при такой обусловленности может быть потеряна любая "
             "из них, и корням доверять нельзя.");
    } else {
        Line("   Числа в 80 битах хранят около 19 десятичных цифр; из них может быть потеряно около lg cond1(A) = "
             + Real(std::round(lost * 10) / 10) + ", так что корням можно доверять примерно в " + Real(trusted)
             + " цифрах.");
    }
    // Code 1 with a relative residual of at most 1e-16 gets a remark that the absolute balance
    // threshold, not the solution, set the verdict.
    if (set_.ResultCode == 1 && !singular && residual.Relative <= kTinyRelativeResidual)
        Line("   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: баланс нулевой строки выше 1E-10, но относительная невязка ничтожна - "
             "система решена хорошо, а баланс велик лишь потому, что велики ее коэффициенты (порог 1E-10 "
             "абсолютный).");
    // The converse remark: code 0, but either the estimate is singular or fewer than 10 digits can
    // be trusted.
    if (set_.ResultCode == 0 && (singular || trusted < kFewDigits))
        Line("   ВЕРДИКТ И ЦИФРЫ РАСХОДЯТСЯ: баланс нулевой строки ниже 1E-10, но матрица плохо обусловлена - малый "
             "баланс говорит лишь о малой невязке, а не о верных цифрах корней.");
}

std::vector<std::string> SectionWriter::Write()
{
    // The elimination is replayed from the source A, so record_ is ready before any section method
    // reads it.
    record_ = RecordElimination(set_.A);
    Line("");
    Source();
    for (const TPivotStep& step : record_.Steps)
        ForwardStep(step);
    Stop();
    // Only codes 0 and 1 come with roots; a code 2 stop gets the short line instead.
    const bool solved = set_.ResultCode == 0 || set_.ResultCode == 1;
    if (solved)
        BackSubstitution();
    else
        Line(" ОБРАТНЫЙ ХОД не выполнялся: исключение остановлено.");
    DeterminantLines();
    ConditionLines();
    return std::move(lines_);
}

}  // namespace

std::vector<std::string> StepsReportLines(const TESetCTRL& ESet, const TShowCTRL& Settings)
{
    // Codes 0, 1 and 2 get a section; any other code, or fewer than two equations, gives an empty
    // list, which also keeps the N >= 2 that RecordElimination requires.
    const bool written = ESet.ResultCode == 0 || ESet.ResultCode == 1 || ESet.ResultCode == 2;
    // A value that is not finite stops the solve before the elimination
    // (code 4), so a written section never meets one in A.
    if (!written || ESet.A.size() < 2)
        return {};
    return SectionWriter(ESet, Settings).Write();
}
