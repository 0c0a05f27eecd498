#pragma once

#include "model/ESetArrays.h"
#include "teaching/EliminationRecord.h"

// The 1-norm condition number kappa1(A) = ||A||1 ||A^-1||1, with ||A^-1||1
// estimated from the LU factors by Hager's method as Higham refined it (the
// complex estimator of LAPACK's xGECON): a few solves with A and its
// conjugate transpose, O(N^2) work each, giving a lower bound that is nearly
// always within a small factor of the true norm.
struct TConditionFigures {
    long double NormA1 = 0;        // ||A||1, the largest modulus sum of a column
    long double InverseNorm1 = 0;  // the estimate of ||A^-1||1; infinite for a zero pivot
    long double Kappa1 = 0;        // NormA1 * InverseNorm1
};

// ||A||1 over the N x N coefficients of the N x (N + 1) system A.
long double CoefficientNorm1(const TESetArray& A);

// A is the source system, record its elimination run to the end.
TConditionFigures EstimateCondition1(const TESetArray& A, const TEliminationRecord& record);
