/*
 * Builds the small systems the report tests use and solves them the way the program does. SetOf
 * sizes a set for the row count and copies the augmented rows into A. Solve copies that into the
 * working arrays before running the Gaussian solver, so on each set SetOf must come before Solve.
 */
#include "tests/teaching/TeachingSystems.h"

#include <gtest/gtest.h>

#include "model/ESetArrayService.h"
#include "solver/SolveESet.h"

// Only the Cartesian parts are set; the other two fields stay zero.
TComplex C(long double re, long double im) { return TComplex{re, im, 0, 0}; }

TESetCTRL SetOf(const std::vector<std::vector<TComplex>>& rows)
{
    TESetCTRL set;
    // A failed sizing is recorded as a test failure, but the copy still runs.
    EXPECT_TRUE(InitESetArrays(set, static_cast<std::int32_t>(rows.size())));
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t c = 0; c < rows[k].size(); ++c)
            set.A[k][c] = rows[k][c];
    return set;
}

void Solve(TESetCTRL& set)
{
    // The copy must come before the solve, which works on what the copy prepares.
    CopyESetToWork(set);
    SolveESetGauss(set);
}

TESetCTRL SwapAtFirstStep()
{
    return SetOf({{C(2), C(1), C(-1), C(8)}, {C(-3), C(-1), C(2), C(-11)}, {C(-2), C(1), C(2), C(-3)}});
}

TESetCTRL ComplexTwoByTwo()
{
    return SetOf({{C(1, 1), C(1), C(1, 2)}, {C(1), C(1, -1), C(2, 1)}});
}

TESetCTRL SingularAtSecondStep()
{
    return SetOf({{C(4), C(8), C(1), C(1)}, {C(2), C(4), C(3), C(2)}, {C(1), C(2), C(5), C(3)}});
}

TESetCTRL ZeroLastPivot() { return SetOf({{C(1), C(2), C(3)}, {C(2), C(4), C(7)}}); }

TESetCTRL IdenticalEquations() { return SetOf({{C(1), C(2), C(3)}, {C(1), C(2), C(3)}}); }

TESetCTRL ScaledHilbertTen()
{
    std::vector<std::vector<TComplex>> rows(10);
    for (std::size_t k = 0; k < 10; ++k) {
        long double b = 0;
        for (std::size_t c = 0; c < 10; ++c) {
            // Each entry is 1e8 / (k + c + 1); row 0 starts 1e8, 5e7, 3.33e7.
            rows[k].push_back(C(1e8L / static_cast<long double>(k + c + 1)));
            // Each free term sums its row, so A times all ones equals b and every root is 1. Row 0
            // sums to about 2.929e8.
            b += rows[k].back().Re;
        }
        rows[k].push_back(C(b));
    }
    return SetOf(rows);
}
