#pragma once

#include <vector>

#include "model/MAINDATA.h"

// Small systems with hand-checked roads, and the solver's own run on them.

TComplex C(long double re, long double im = 0);

// A set of the given augmented rows (free term last) in A, with G and X
// sized for solving.
TESetCTRL SetOf(const std::vector<std::vector<TComplex>>& rows);

// Copies A into G and runs the solver, as the Solve command does.
void Solve(TESetCTRL& set);

// 2x - y... the classic: 2x0 + x1 - x2 = 8, -3x0 - x1 + 2x2 = -11,
// -2x0 + x1 + 2x2 = -3; roots (2, 3, -1), det -1, rows 0 and 1 swapped at
// the first step and rows 1 and 2 at the second.
TESetCTRL SwapAtFirstStep();
// (1 + j) x0 + x1 = 1 + 2j, x0 + (1 - j) x1 = 2 + j: roots (1, j), det 1,
// no swap, every figure exact in binary.
TESetCTRL ComplexTwoByTwo();
// 4x0 + 8x1 + x2 = 1, 2x0 + 4x1 + 3x2 = 2, x0 + 2x1 + 5x2 = 3: the second
// column is twice the first, so the elimination stops at its second step.
TESetCTRL SingularAtSecondStep();
// x0 + 2x1 = 3, 2x0 + 4x1 = 7: the last pivot is zero, yet the row test
// passes (the free terms are not proportional).
TESetCTRL ZeroLastPivot();
// x0 + 2x1 = 3 twice: the second row vanishes and stops the elimination at
// the row test.
TESetCTRL IdenticalEquations();
// The 10x10 Hilbert matrix 1 / (k + c + 1) times 1e8, each free term the sum
// of its row, so every root is 1: cond1 about 3.5e13, with the last pivots
// above the solver's absolute threshold.
TESetCTRL ScaledHilbertTen();
