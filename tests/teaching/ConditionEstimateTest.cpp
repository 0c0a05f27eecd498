/*
 * Checks the teaching code's 1-norm condition estimate against an exact value computed here from
 * an explicit inverse, over random systems and deliberately ill-conditioned ones. It also checks
 * the residual figures of one small system worked by hand. Each check first records an elimination
 * of the system and then estimates from that record. A zero last pivot must give an infinite
 * condition number.
 */
#include <cmath>
#include <complex>
#include <limits>

#include "teaching/ConditionEstimate.h"
#include "teaching/Residual.h"
#include "tests/model/RandomTestSystem.h"
#include "tests/model/ReportingFixture.h"
#include "tests/teaching/TeachingSystems.h"

namespace {

using Complex = std::complex<long double>;
using Dense = std::vector<std::vector<Complex>>;

Dense Coefficients(const TESetArray& A)
{
    // Only the first A.size() columns are copied, so the right-hand side entry at the end of each
    // row is left out.
    Dense a(A.size());
    for (std::size_t k = 0; k < A.size(); ++k)
        for (std::size_t c = 0; c < A.size(); ++c)
            a[k].emplace_back(A[k][c].Re, A[k][c].Im);
    return a;
}

long double Norm1(const Dense& a)
{
    long double norm = 0;
    for (std::size_t c = 0; c < a.size(); ++c) {
        long double sum = 0;
        for (const auto& row : a)
            sum += std::abs(row[c]);
        norm = std::max(norm, sum);
    }
    return norm;
}

// The explicit inverse by Gauss-Jordan elimination with partial pivoting.
Dense Inverse(Dense a)
{
    const std::size_t n = a.size();
    Dense inverse(n, std::vector<Complex>(n));
    for (std::size_t k = 0; k < n; ++k)
        inverse[k][k] = 1;
    // Each column takes the largest-modulus row at or below it as pivot and swaps the same rows of
    // the inverse. The pivot row is then scaled to 1 and its column cleared from every other row,
    // so a ends as the identity and inverse holds A's inverse.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = i;
        for (std::size_t r = i + 1; r < n; ++r)
            if (std::abs(a[r][i]) > std::abs(a[p][i]))
                p = r;
        std::swap(a[i], a[p]);
        std::swap(inverse[i], inverse[p]);
        const Complex pivot = a[i][i];
        for (std::size_t c = 0; c < n; ++c) {
            a[i][c] /= pivot;
            inverse[i][c] /= pivot;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r == i)
                continue;
            const Complex f = a[r][i];
            for (std::size_t c = 0; c < n; ++c) {
                a[r][c] -= f * a[i][c];
                inverse[r][c] -= f * inverse[i][c];
            }
        }
    }
    return inverse;
}

long double ExactKappa1(const TESetArray& A)
{
    const Dense a = Coefficients(A);
    return Norm1(a) * Norm1(Inverse(a));
}

// The estimate is a lower bound (up to rounding) and within a factor of 3.
void ExpectCloseEstimate(const TESetCTRL& set, const std::string& what)
{
    const TEliminationRecord record = RecordElimination(set.A);
    ASSERT_EQ(record.Stop, TEliminationStop::None) << what;
    const TConditionFigures figures = EstimateCondition1(set.A, record);
    const long double exact = ExactKappa1(set.A);
    EXPECT_EQ(figures.NormA1, Norm1(Coefficients(set.A))) << what;
    // The small margin lets an estimate that rounds just above the exact value still pass.
    EXPECT_LE(figures.Kappa1, exact * (1 + 1e-6L)) << what;
    EXPECT_GE(figures.Kappa1 * 3, exact) << what << ": estimate " << double(figures.Kappa1) << ", exact "
                                         << double(exact);
}

class ConditionEstimateTest : public ReportingFixture {};

TEST_F(ConditionEstimateTest, RandomSystemsOfTwoToTenEquations)
{
    for (std::int32_t n = 2; n <= 10; ++n) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            // n stays below 100, so each (n, seed) pair gets its own seed: n 7 with seed 3 gives
            // 307.
            SetRandomSeedForTesting(seed * 100 + std::uint64_t(n));
            ExpectCloseEstimate(RandomTestSystem(n), "n " + std::to_string(n) + " seed " + std::to_string(seed));
        }
    }
}

// Hilbert matrices 1 / (i + j + 1), kappa1 up to about 3.5e13 for ten
// equations, and complex Hilbert-like ones with rows of very different
// scales and phases. All are scaled up so that their last pivots stay above
// the solver's absolute threshold (scaling leaves kappa1 unchanged).
TEST_F(ConditionEstimateTest, IllConditionedHilbertLikeSystems)
{
    for (std::size_t n = 2; n <= 10; ++n) {
        std::vector<std::vector<TComplex>> hilbert(n), twisted(n);
        for (std::size_t k = 0; k < n; ++k) {
            // Row scales cycle from 1e8 to 1e11; row 5, for example, gets 10^(1 + 8).
            const long double scale = std::pow(10.0L, static_cast<long double>(k % 4) + 8);
            // Each row has n + 1 entries, and the last one is the right-hand side.
            for (std::size_t c = 0; c <= n; ++c) {
                const long double h = 1.0L / static_cast<long double>(k + c + 1);
                hilbert[k].push_back(C(h * 1e8L));
                const Complex z = std::polar(h * scale, 0.3L * static_cast<long double>(k) - 0.7L * static_cast<long double>(c));
                twisted[k].push_back(C(z.real(), z.imag()));
            }
        }
        ExpectCloseEstimate(SetOf(hilbert), "Hilbert " + std::to_string(n));
        ExpectCloseEstimate(SetOf(twisted), "twisted Hilbert " + std::to_string(n));
    }
    const TESetCTRL set = ScaledHilbertTen();
    EXPECT_GT(EstimateCondition1(set.A, RecordElimination(set.A)).Kappa1, 1e13L);
}

TEST_F(ConditionEstimateTest, ZeroPivotMeansInfiniteCondition)
{
    const TESetCTRL set = ZeroLastPivot();
    const TEliminationRecord record = RecordElimination(set.A);
    ASSERT_EQ(record.Stop, TEliminationStop::None);
    const TConditionFigures figures = EstimateCondition1(set.A, record);
    EXPECT_EQ(figures.NormA1, 6);
    EXPECT_EQ(figures.Kappa1, std::numeric_limits<long double>::infinity());
}

TEST_F(ConditionEstimateTest, ResidualFiguresOfAHandSystem)
{
    // 2 x0 + x1 = 3 (+ 0.5), x0 - j x1 = 1 - j with X = (1, 1): the first
    // equation is off by 0.5.
    TESetCTRL set = SetOf({{C(2), C(1), C(3.5L)}, {C(1), C(0, -1), C(1, -1)}});
    set.X[0] = C(1);
    set.X[1] = C(1);
    const TResidualFigures figures = ResidualFigures(set.A, set.X);
    EXPECT_EQ(figures.NormA, 3);
    EXPECT_EQ(figures.NormX, 1);
    EXPECT_EQ(figures.NormB, 3.5L);
    // The first equation gives 2 + 1 - 3.5 = -0.5 and the second gives 1 - j - (1 - j) = 0, so the
    // only nonzero residual entry has modulus 0.5.
    EXPECT_EQ(figures.Residual, 0.5L);
    // Here 6.5 equals NormA * NormX + NormB = 3 * 1 + 3.5.
    EXPECT_EQ(figures.Relative, 0.5L / 6.5L);
}

}  // namespace
