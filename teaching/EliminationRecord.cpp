/*
 * Replays Gaussian elimination with partial pivoting on a copy of the augmented matrix and records
 * each step: the candidate moduli, the swap, the multipliers and the matrix afterwards.
 * FindPivotRow picks the pivot row and fills the step's moduli in the same pass. RecordElimination
 * swaps whole rows of the working matrix, of Lower and of RowOrigin together, so the L factor and
 * the permutation follow the rows. A tiny or non-finite pivot ends the record early; otherwise a
 * closing row test refreshes the polar halves and may flag a near-zero row.
 */
#include "teaching/EliminationRecord.h"

#include <cmath>
#include <utility>

#include "complex/ComplexOp.h"

namespace {

bool IsFinite(const TComplex& z) { return std::isfinite(z.Re) && std::isfinite(z.Im); }

// The pivot search of the solver: best starts at the diagonal, a later row
// wins only with a strictly greater modulus, and every examined entry keeps
// its modulus.
std::size_t FindPivotRow(TMatrix& g, std::size_t i, std::vector<long double>& moduli)
{
    // The loop also visits row i, so Moduli[0] is the diagonal's own modulus and a step over
    // column i stores N - i moduli.
    long double best = ComplexModule(g[i][i]);
    std::size_t p = i;
    for (std::size_t j = i; j < g.size(); ++j) {
        const long double module = ComplexModule(g[j][i]);
        moduli.push_back(module);
        if (module > best) {
            best = module;
            p = j;
        }
    }
    return p;
}

}  // namespace

TEliminationRecord RecordElimination(const TESetArray& A)
{
    const std::size_t n = A.size();
    TEliminationRecord record;
    TMatrix g(n);
    for (std::size_t k = 0; k < n; ++k)
        g[k].assign(A[k].begin(), A[k].end());
    record.Lower.assign(n, std::vector<TComplex>(n));
    for (std::size_t k = 0; k < n; ++k)
        record.RowOrigin.push_back(k);

    // Only N - 1 steps are taken: the last column has no rows below it, so Steps never holds a
    // step for column N - 1.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        TPivotStep& step = record.Steps.emplace_back();
        step.Column = i;
        step.PivotRow = FindPivotRow(g, i, step.Moduli);
        if (step.PivotRow != i) {
            std::swap(g[i], g[step.PivotRow]);
            // Lower rows travel with their matrix rows, so Lower[k][i] stays the multiplier of
            // whichever source row now sits at k.
            std::swap(record.Lower[i], record.Lower[step.PivotRow]);
            std::swap(record.RowOrigin[i], record.RowOrigin[step.PivotRow]);
            ++record.Swaps;
        }
        const long double pivotModule = ComplexModule(g[i][i]);
        step.Pivot = g[i][i];
        for (std::size_t r = i + 1; r < n; ++r)
            step.Dividends.push_back(g[r][i]);
        if (pivotModule < ModuleThreshold || !IsFinite(g[i][i])) {
            // A pivot that is not a number passes the threshold test; the
            // record ends before ComplexDiv would complain about it.
            record.Stop = pivotModule < ModuleThreshold ? TEliminationStop::Pivot : TEliminationStop::NotFinite;
            record.StopAt = i;
            record.StopModule = pivotModule;
            step.After = g;
            record.Final = g;
            return record;
        }
        for (std::size_t r = i + 1; r < n; ++r) {
            TComplex f;
            ComplexDiv(g[r][i], g[i][i], f);
            step.Multipliers.push_back(f);
            record.Lower[r][i] = f;
            // c runs up to n inclusive, so the free-term column is reduced along with the
            // coefficients.
            for (std::size_t c = 0; c <= n; ++c)
                ComplexMulSub(f, g[i][c], g[r][c]);
        }
        step.After = g;
    }

    for (std::size_t k = 0; k < n; ++k) {
        long double sum = 0;
        for (std::size_t c = 0; c <= n; ++c) {
            CartToPolar(g[k][c]);
            sum = sum + g[k][c].Module;
        }
        // The sum covers all N + 1 columns, the free term included, using the Module that
        // CartToPolar has just refreshed; only the first failing row is reported, and Final is
        // still set after the break.
        if (sum < ModuleThreshold) {
            record.Stop = TEliminationStop::Row;
            record.StopAt = k;
            record.StopModule = sum;
            break;
        }
    }
    record.Final = std::move(g);
    return record;
}
