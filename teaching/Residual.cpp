/*
 * Computes infinity-norm figures row by row: each row contributes its coefficient modulus sum, its
 * free term, one root and one residual entry. The relative residual divides by ||A|| ||X|| +
 * ||b||.
 */
#include "teaching/Residual.h"

#include <algorithm>
#include <cmath>

#include "complex/ComplexOp.h"

namespace {

// The modulus without the overflow of Re^2 + Im^2.
long double Modulus(const TComplex& z) { return std::hypot(z.Re, z.Im); }

}  // namespace

TResidualFigures ResidualFigures(const TESetArray& A, const TESetRoots& X)
{
    const std::size_t n = A.size();
    TResidualFigures figures;
    for (std::size_t k = 0; k < n; ++k) {
        long double rowSum = 0;
        // balance starts at b[k] and subtracts each A[k][c] X[c], giving an entry of b - A X,
        // whose modulus equals that of A X - b.
        TComplex balance = A[k][n];
        for (std::size_t c = 0; c < n; ++c) {
            rowSum += Modulus(A[k][c]);
            ComplexMulSub(A[k][c], X[c], balance);
        }
        figures.NormA = std::max(figures.NormA, rowSum);
        figures.NormB = std::max(figures.NormB, Modulus(A[k][n]));
        figures.NormX = std::max(figures.NormX, Modulus(X[k]));
        figures.Residual = std::max(figures.Residual, Modulus(balance));
    }
    const long double scale = figures.NormA * figures.NormX + figures.NormB;
    figures.Relative = scale > 0 ? figures.Residual / scale : 0;
    return figures;
}
