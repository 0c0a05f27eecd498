#pragma once

#include <cstddef>
#include <vector>

#include "complex/TComplex.h"
#include "model/ESetArrays.h"

// The road of one Gaussian elimination with partial pivoting, recorded step
// by step for the journal. The elimination takes the very operations of the
// solver in the very order (the pivot search storing every examined modulus,
// whole-row swaps, ComplexDiv for each multiplier, ComplexMulSub over all
// columns, then the row test refreshing polar halves), so its matrices have
// the bits the solver leaves in G.

using TMatrix = std::vector<std::vector<TComplex>>;

// One forward step i: the pivot search in column i, the swap, the multipliers.
struct TPivotStep {
    std::size_t Column = 0;
    std::vector<long double> Moduli;    // |g[j][i]| for j = i .. N - 1, before the swap
    std::size_t PivotRow = 0;           // the row chosen before the swap; a swap when not Column
    std::vector<TComplex> Dividends;    // g[r][i] for r = i + 1 .. N - 1, after the swap
    TComplex Pivot;                     // g[i][i] after the swap
    std::vector<TComplex> Multipliers;  // f(r, i) = g[r][i] / g[i][i]; empty when the step stopped
    TMatrix After;                      // the augmented matrix after the step
};

enum class TEliminationStop {
    None,      // the matrix is triangular and every row passed the row test
    Pivot,     // the largest candidate of a column is below the threshold
    Row,       // a row's modulus sum is below the threshold
    NotFinite  // a pivot is not a finite number: the record ends there
};

struct TEliminationRecord {
    std::vector<TPivotStep> Steps;
    TEliminationStop Stop = TEliminationStop::None;
    std::size_t StopAt = 0;      // the column of the stopping step, or the failing row
    long double StopModule = 0;  // the pivot's modulus, or the row's modulus sum
    std::size_t Swaps = 0;
    // The factors of P A = L U when the elimination ran to the end: row k of
    // the final matrix is row RowOrigin[k] of A, and Lower[k][i] (i < k) is
    // the multiplier that row took at step i.
    std::vector<std::size_t> RowOrigin;
    TMatrix Lower;
    TMatrix Final;  // the matrix as the elimination and the row test leave it
};

// Records the elimination of a copy of the N x (N + 1) matrix A (N >= 2); A
// itself is not touched and no message box is shown.
TEliminationRecord RecordElimination(const TESetArray& A);
