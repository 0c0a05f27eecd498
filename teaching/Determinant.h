#pragma once

#include <cstddef>
#include <vector>

#include "complex/TComplex.h"

// det A = (-1)^swaps times the product of the pivots g[0][0] g[1][1] ...,
// multiplied from the first pivot on, with its polar half refreshed.
TComplex Determinant(const std::vector<TComplex>& pivots, std::size_t swaps);
