/*
 * Forms the determinant as the permutation sign times the pivots, taken in order, then fills in
 * its polar form.
 */
#include "teaching/Determinant.h"

#include "complex/ComplexOp.h"

TComplex Determinant(const std::vector<TComplex>& pivots, std::size_t swaps)
{
    TComplex det{swaps % 2 == 0 ? 1.0L : -1.0L, 0, 0, 0};
    for (const TComplex& pivot : pivots)
        ComplexMul(det, pivot, det);
    CartToPolar(det);
    return det;
}
