/*
 * Checks the elimination record step by step against systems worked by hand: the moduli each pivot
 * choice sees, the chosen row, the multipliers and the matrix after each step. The solver's roots
 * and determinant are checked on the same systems. It also checks where and why a record stops on
 * singular, repeated and non-finite input. Finally it checks that the recorded factors rebuild the
 * source matrix in the recorded row order.
 */
#include <cmath>
#include <complex>

#include "teaching/Determinant.h"
#include "teaching/EliminationRecord.h"
#include "tests/model/RandomTestSystem.h"
#include "tests/model/ReportingFixture.h"
#include "tests/teaching/TeachingSystems.h"

namespace {

class EliminationRecordTest : public ReportingFixture {};

// Entry-wise closeness of Re and Im to hand-computed values.
void ExpectRow(const std::vector<TComplex>& row, const std::vector<long double>& re, const char* where)
{
    ASSERT_EQ(row.size(), re.size()) << where;
    for (std::size_t c = 0; c < re.size(); ++c) {
        // Re may differ from the hand value by 1e-15, while Im must be exactly zero, since every
        // system checked with this is real.
        EXPECT_NEAR(static_cast<double>(row[c].Re), static_cast<double>(re[c]), 1e-15) << where << " column " << c;
        EXPECT_EQ(row[c].Im, 0) << where << " column " << c;
    }
}

TEST_F(EliminationRecordTest, RealSystemSwappedAtTheFirstStep)
{
    TESetCTRL set = SwapAtFirstStep();
    const TEliminationRecord record = RecordElimination(set.A);
    ASSERT_EQ(record.Steps.size(), 2u);
    EXPECT_EQ(record.Stop, TEliminationStop::None);
    EXPECT_EQ(record.Swaps, 2u);
    // The first step swaps rows 0 and 1 and the second swaps rows 1 and 2, so the final rows come
    // from source rows 1, 2 and 0.
    EXPECT_EQ(record.RowOrigin, (std::vector<std::size_t>{1, 2, 0}));

    const TPivotStep& first = record.Steps[0];
    // Column 0 has moduli 2, 3, 2, so row 1, holding -3, becomes the pivot. Each multiplier is the
    // entry over the pivot: 2 / -3 and -2 / -3.
    EXPECT_EQ(first.Moduli, (std::vector<long double>{2, 3, 2}));
    EXPECT_EQ(first.PivotRow, 1u);
    EXPECT_EQ(first.Pivot.Re, -3);
    ASSERT_EQ(first.Multipliers.size(), 2u);
    EXPECT_NEAR(double(first.Multipliers[0].Re), -2.0 / 3, 1e-18);
    EXPECT_NEAR(double(first.Multipliers[1].Re), 2.0 / 3, 1e-18);
    ExpectRow(first.After[0], {-3, -1, 2, -11}, "step 1, row 0");
    ExpectRow(first.After[1], {0, 1.0L / 3, 1.0L / 3, 2.0L / 3}, "step 1, row 1");
    ExpectRow(first.After[2], {0, 5.0L / 3, 2.0L / 3, 13.0L / 3}, "step 1, row 2");

    const TPivotStep& second = record.Steps[1];
    ASSERT_EQ(second.Moduli.size(), 2u);
    EXPECT_NEAR(double(second.Moduli[0]), 1.0 / 3, 1e-18);
    EXPECT_NEAR(double(second.Moduli[1]), 5.0 / 3, 1e-18);
    // 5/3 beats 1/3 in column 1, so row 2 is swapped up, and the row below gets multiplier (1/3) /
    // (5/3) = 0.2.
    EXPECT_EQ(second.PivotRow, 2u);
    ASSERT_EQ(second.Multipliers.size(), 1u);
    EXPECT_NEAR(double(second.Multipliers[0].Re), 0.2, 1e-18);
    ExpectRow(second.After[1], {0, 5.0L / 3, 2.0L / 3, 13.0L / 3}, "step 2, row 1");
    // (0, 1/3, 1/3, 2/3) - 0.2 (0, 5/3, 2/3, 13/3) = (0, 0, 0.2, -0.2), which gives x2 = -0.2 /
    // 0.2 = -1.
    ExpectRow(second.After[2], {0, 0, 0.2L, -0.2L}, "step 2, row 2");

    // The solver's own triangle: the roots 2, 3, -1 and det A = -3 * 5/3 * 1/5 = -1.
    Solve(set);
    EXPECT_EQ(set.ResultCode, 0);
    const long double roots[] = {2, 3, -1};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(double(set.X[k].Re), double(roots[k]), 1e-17) << k;
    const TComplex det = Determinant({set.G[0][0], set.G[1][1], set.G[2][2]}, record.Swaps);
    EXPECT_NEAR(double(det.Re), -1, 1e-17);
    EXPECT_EQ(det.Im, 0);
    EXPECT_NEAR(double(det.Module), 1, 1e-17);
    // A negative real determinant has phase Pi.
    EXPECT_NEAR(double(det.Phase), double(Pi), 1e-17);
}

TEST_F(EliminationRecordTest, ComplexTwoByTwoIsExact)
{
    TESetCTRL set = ComplexTwoByTwo();
    const TEliminationRecord record = RecordElimination(set.A);
    ASSERT_EQ(record.Steps.size(), 1u);
    const TPivotStep& step = record.Steps[0];
    // |1 + j| = sqrt 2 beats 1, so row 0 is the pivot and nothing is swapped.
    EXPECT_EQ(step.Moduli, (std::vector<long double>{std::sqrt(2.0L), 1}));
    EXPECT_EQ(step.PivotRow, 0u);
    EXPECT_EQ(record.Swaps, 0u);
    // f(1,0) = 1 / (1 + j) = (1 - j) / 2; row 1 becomes (0, (1 - j)/2 | (1 + j)/2).
    ASSERT_EQ(step.Multipliers.size(), 1u);
    // Halves are exact in binary, so these values can be compared exactly.
    EXPECT_EQ(step.Multipliers[0].Re, 0.5L);
    EXPECT_EQ(step.Multipliers[0].Im, -0.5L);
    const std::vector<TComplex>& row = step.After[1];
    EXPECT_EQ(std::complex<long double>(row[0].Re, row[0].Im), std::complex<long double>(0, 0));
    EXPECT_EQ(std::complex<long double>(row[1].Re, row[1].Im), std::complex<long double>(0.5L, -0.5L));
    EXPECT_EQ(std::complex<long double>(row[2].Re, row[2].Im), std::complex<long double>(0.5L, 0.5L));

    // X1 = (1 + j) / (1 - j) = j, X0 = ((1 + 2j) - j) / (1 + j) = 1, det = (1 + j)(1 - j) / 2 = 1.
    Solve(set);
    EXPECT_EQ(set.ResultCode, 0);
    EXPECT_EQ(std::complex<long double>(set.X[0].Re, set.X[0].Im), std::complex<long double>(1, 0));
    EXPECT_EQ(std::complex<long double>(set.X[1].Re, set.X[1].Im), std::complex<long double>(0, 1));
    const TComplex det = Determinant({set.G[0][0], set.G[1][1]}, record.Swaps);
    EXPECT_EQ(det.Re, 1);
    EXPECT_EQ(det.Im, 0);
    EXPECT_EQ(det.Phase, 0);
}

TEST_F(EliminationRecordTest, SingularSystemStopsAtTheSecondStep)
{
    TESetCTRL set = SingularAtSecondStep();
    const TEliminationRecord record = RecordElimination(set.A);
    ASSERT_EQ(record.Steps.size(), 2u);
    EXPECT_EQ(record.Steps[0].Moduli, (std::vector<long double>{4, 2, 1}));
    EXPECT_EQ(record.Steps[0].Multipliers.size(), 2u);
    // Both remaining rows have zero in column 1, so the second step finds no pivot and records no
    // multipliers.
    EXPECT_EQ(record.Steps[1].Moduli, (std::vector<long double>{0, 0}));
    EXPECT_TRUE(record.Steps[1].Multipliers.empty());
    EXPECT_EQ(record.Stop, TEliminationStop::Pivot);
    EXPECT_EQ(record.StopAt, 1u);
    EXPECT_EQ(record.StopModule, 0);
    ExpectRow(record.Final[1], {0, 0, 2.5L, 1.5L}, "row 1");
    ExpectRow(record.Final[2], {0, 0, 4.75L, 2.75L}, "row 2");
    Solve(set);
    EXPECT_EQ(set.ResultCode, 2);
}

TEST_F(EliminationRecordTest, IdenticalEquationsStopAtTheRowTest)
{
    const TEliminationRecord record = RecordElimination(IdenticalEquations().A);
    // Unlike the singular system, this record stops with kind Row, at step 1 and with module 0.
    EXPECT_EQ(record.Stop, TEliminationStop::Row);
    EXPECT_EQ(record.StopAt, 1u);
    EXPECT_EQ(record.StopModule, 0);
}

TEST_F(EliminationRecordTest, PivotThatIsNotANumberEndsTheRecordWithoutABox)
{
    TESetCTRL set = SetOf({{C(NAN), C(1), C(1)}, {C(1), C(1), C(2)}});
    const TEliminationRecord record = RecordElimination(set.A);
    EXPECT_EQ(record.Stop, TEliminationStop::NotFinite);
    EXPECT_EQ(record.StopAt, 0u);
    // The fixture's recorded boxes must stay empty: a NaN pivot ends the record without showing
    // anything.
    EXPECT_TRUE(boxes.boxes().empty());
}

// The factors rebuild the matrix: row k of L U is row RowOrigin[k] of A.
TEST_F(EliminationRecordTest, FactorsRebuildTheSourceMatrix)
{
    for (std::int32_t n : {2, 5, 10}) {
        SetRandomSeedForTesting(std::uint64_t(n));
        const TESetCTRL set = RandomTestSystem(n);
        const TEliminationRecord record = RecordElimination(set.A);
        ASSERT_EQ(record.Stop, TEliminationStop::None);
        const std::size_t size = std::size_t(n);
        for (std::size_t k = 0; k < size; ++k) {
            for (std::size_t c = 0; c < size; ++c) {
                std::complex<long double> sum = 0;
                // Entry (k, c) of L U sums L[k][i] U[i][c] for i up to min(k, c), because L is
                // lower triangular and U upper triangular; L's diagonal is taken as 1.
                for (std::size_t i = 0; i <= std::min(k, c); ++i) {
                    const std::complex<long double> l =
                        i == k ? 1 : std::complex<long double>(record.Lower[k][i].Re, record.Lower[k][i].Im);
                    sum += l * std::complex<long double>(record.Final[i][c].Re, record.Final[i][c].Im);
                }
                // The product is matched against the source row that the record says moved to
                // position k.
                const TComplex& a = set.A[record.RowOrigin[k]][c];
                EXPECT_LT(double(std::abs(sum - std::complex<long double>(a.Re, a.Im))), 1e-15)
                    << "n " << n << " entry " << k << "," << c;
            }
        }
    }
}

}  // namespace
