/*
 * Plain sequential Gaussian elimination, kept as the reference that the tests compare with the
 * solver. Each of the n rows of G holds n coefficients and then the free term in column n.
 * ReferenceForwardSteps pivots and eliminates, ReferenceBuildGausseMatrix adds the row test and
 * sets the outcome fields, and ReferenceSolveRoots back-substitutes into X.
 */
#include "tests/solver/ReferenceElimination.h"

#include <utility>

#include "complex/ComplexOp.h"
#include "solver/SolveESet.h"

namespace {

// Sets code 2 and returns false, so a caller can return its result directly.
bool IllConditioned(TESetCTRL& ESet)
{
    ESet.Solved = false;
    ESet.ResultCode = 2;
    ESet.ResultText = kIllConditionedText;
    return false;
}

}  // namespace

ReferenceSteps ReferenceForwardSteps(const TESetArray& g)
{
    const std::size_t n = g.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A later row becomes the pivot only with a strictly larger modulus, so ties keep the
        // earlier row.
        long double best = ComplexModule(g[i][i]);
        std::size_t p = i;
        for (std::size_t j = i; j < n; ++j) {
            if (ComplexModule(g[j][i]) > best) {
                best = g[j][i].Module;
                p = j;
            }
        }
        if (p != i) {
            for (std::size_t c = 0; c <= n; ++c)
                std::swap(g[i][c], g[p][c]);
        }
        // The negated test also stops on a NaN modulus; i + 1 counts the steps begun.
        if (!(ComplexModule(g[i][i]) >= ModuleThreshold))
            return {i + 1, true};
        for (std::size_t r = i + 1; r < n; ++r) {
            TComplex f;
            ComplexDiv(g[r][i], g[i][i], f);
            for (std::size_t c = 0; c <= n; ++c)
                ComplexMulSub(f, g[i][c], g[r][c]);
        }
    }
    return {n - 1, false};
}

bool ReferenceBuildGausseMatrix(TESetCTRL& ESet, ReferenceSteps* steps)
{
    const TESetArray& g = ESet.G;
    const std::size_t n = g.size();
    ESet.Solved = false;
    const ReferenceSteps taken = ReferenceForwardSteps(g);
    if (steps)
        *steps = taken;
    if (taken.stopped)
        return IllConditioned(ESet);
    for (std::size_t k = 0; k < n; ++k) {
        long double sum = 0;
        for (std::size_t c = 0; c <= n; ++c) {
            CartToPolar(g[k][c]);
            sum = sum + g[k][c].Module;
        }
        // A row whose moduli sum below ModuleThreshold fails, for example the zero row left by two
        // equal equations.
        if (sum < ModuleThreshold)
            return IllConditioned(ESet);
    }
    ESet.Solved = true;
    return true;
}

void ReferenceSolveRoots(TESetCTRL& ESet)
{
    const TESetArray& g = ESet.G;
    const std::size_t n = g.size();
    // Counts i down from n - 1 to 0 without the unsigned index wrapping.
    for (std::size_t i = n; i-- > 0;) {
        TComplex s;
        ComplexClear(s);
        for (std::size_t j = i + 1; j < n; ++j)
            ComplexMulAdd(g[i][j], ESet.X[j], s);
        ComputeRoot(g[i][n], s, g[i][i], ESet.X[i]);
        CartToPolar(ESet.X[i]);
    }
}
