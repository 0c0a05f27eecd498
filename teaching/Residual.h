#pragma once

#include "model/ESetArrays.h"

// How well the roots X satisfy the source system A x = b, in the infinity
// norm (the largest modulus of a vector, the largest modulus sum of a row).
struct TResidualFigures {
    long double NormA = 0;     // ||A||inf over the coefficients
    long double NormX = 0;     // ||X||inf
    long double NormB = 0;     // ||b||inf over the free terms
    long double Residual = 0;  // ||A X - b||inf
    long double Relative = 0;  // Residual / (NormA NormX + NormB); 0 when that is 0
};

TResidualFigures ResidualFigures(const TESetArray& A, const TESetRoots& X);
