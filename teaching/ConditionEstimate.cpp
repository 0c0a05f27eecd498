/*
 * Estimates the 1-norm condition number of a coefficient matrix from the factors held in its
 * elimination record. The column-sum norm of A is computed directly. The norm of the inverse is
 * estimated from a few solves with the factors and their adjoint, without forming the inverse.
 * Factors reads L from the record's Lower rows and U from its Final rows, and maps between
 * original and pivoted row order through RowOrigin. A zero pivot, or an estimate that is not
 * finite, gives an infinite inverse norm and condition.
 */
#include "teaching/ConditionEstimate.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

using Complex = std::complex<long double>;
using Vector = std::vector<Complex>;

Complex Value(const TComplex& z) { return {z.Re, z.Im}; }

// Solves with the factors P A = L U of the record.
class Factors {
public:
    explicit Factors(const TEliminationRecord& record) : record_(record), n_(record.Final.size()) {}

    // x := A^-1 x.
    void Solve(Vector& x) const
    {
        Vector y(n_);
        for (std::size_t k = 0; k < n_; ++k) {
            Complex s = x[record_.RowOrigin[k]];
            for (std::size_t i = 0; i < k; ++i)
                s -= L(k, i) * y[i];
            // L has an implied unit diagonal, so this forward pass divides by nothing; each step
            // starts from the entry of the row that pivoting moved to place k.
            y[k] = s;
        }
        for (std::size_t k = n_; k-- > 0;) {
            Complex s = y[k];
            for (std::size_t j = k + 1; j < n_; ++j)
                s -= U(k, j) * y[j];
            y[k] = s / U(k, k);
        }
        x = std::move(y);
    }

    // x := A^-H x; A^H = U^H L^H P.
    void SolveAdjoint(Vector& x) const
    {
        Vector w(n_);
        for (std::size_t k = 0; k < n_; ++k) {
            Complex s = x[k];
            for (std::size_t j = 0; j < k; ++j)
                s -= std::conj(U(j, k)) * w[j];
            // U^H is lower triangular, so it is solved forward first; L^H is then solved backward
            // in place. The last loop writes each result back to its original row position.
            w[k] = s / std::conj(U(k, k));
        }
        for (std::size_t k = n_; k-- > 0;) {
            for (std::size_t i = k + 1; i < n_; ++i)
                w[k] -= std::conj(L(i, k)) * w[i];
        }
        for (std::size_t k = 0; k < n_; ++k)
            x[record_.RowOrigin[k]] = w[k];
    }

    bool HasZeroPivot() const
    {
        for (std::size_t k = 0; k < n_; ++k) {
            // Written as not-greater so that a pivot whose squared modulus is not a number also
            // counts as zero.
            if (!(std::norm(U(k, k)) > 0))
                return true;
        }
        return false;
    }

private:
    Complex L(std::size_t k, std::size_t i) const { return Value(record_.Lower[k][i]); }
    Complex U(std::size_t k, std::size_t j) const { return Value(record_.Final[k][j]); }

    const TEliminationRecord& record_;
    const std::size_t n_;
};

long double Norm1(const Vector& x)
{
    long double sum = 0;
    for (const Complex& z : x)
        sum += std::abs(z);
    return sum;
}

std::size_t LargestEntry(const Vector& x)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < x.size(); ++k) {
        if (std::abs(x[k]) > std::abs(x[best]))
            best = k;
    }
    return best;
}

// Each entry replaced by its direction, z / |z|, or 1 for a zero.
void ToSigns(Vector& x)
{
    for (Complex& z : x) {
        const long double module = std::abs(z);
        // Entries whose modulus is at most the smallest normal long double are treated as zero and
        // take direction 1.
        z = module > std::numeric_limits<long double>::min() ? z / module : Complex(1);
    }
}

// The estimate of ||A^-1||1 by the iteration of LAPACK's ZLACN2.
long double EstimateInverseNorm1(const Factors& factors, std::size_t n)
{
    constexpr int kMaxIterations = 5;
    // Starts from the uniform vector of unit 1-norm, whose solve gives the first lower bound.
    Vector x(n, Complex(1.0L / static_cast<long double>(n)));
    factors.Solve(x);
    long double estimate = Norm1(x);
    ToSigns(x);
    factors.SolveAdjoint(x);
    std::size_t j = LargestEntry(x);
    for (int iteration = 2;; ++iteration) {
        x.assign(n, Complex(0));
        x[j] = 1;
        factors.Solve(x);
        const long double previous = estimate;
        estimate = Norm1(x);
        // The loop stops in three cases: the estimate stops growing (the earlier, larger value is
        // kept), the new largest entry ties the last chosen one, or five iterations have run.
        if (!(estimate > previous)) {
            estimate = previous;
            break;
        }
        ToSigns(x);
        factors.SolveAdjoint(x);
        const std::size_t last = j;
        j = LargestEntry(x);
        if (std::abs(x[last]) == std::abs(x[j]) || iteration >= kMaxIterations)
            break;
    }
    // An alternating vector guards against the rare matrices that fool the
    // iteration.
    for (std::size_t i = 0; i < n; ++i) {
        const long double size = 1 + static_cast<long double>(i) / static_cast<long double>(n - 1);
        // For example, with n = 3 the vector is 1, -1.5, 2. Its solved norm, scaled by 2 / (3n),
        // replaces the estimate only when larger.
        x[i] = i % 2 == 0 ? size : -size;
    }
    factors.Solve(x);
    const long double alternative = 2 * Norm1(x) / (3 * static_cast<long double>(n));
    return alternative > estimate ? alternative : estimate;
}

}  // namespace

long double CoefficientNorm1(const TESetArray& A)
{
    const std::size_t n = A.size();
    long double norm = 0;
    for (std::size_t c = 0; c < n; ++c) {
        long double sum = 0;
        for (std::size_t k = 0; k < n; ++k)
            sum += std::hypot(A[k][c].Re, A[k][c].Im);
        norm = std::max(norm, sum);
    }
    return norm;
}

TConditionFigures EstimateCondition1(const TESetArray& A, const TEliminationRecord& record)
{
    const std::size_t n = A.size();
    TConditionFigures figures;
    figures.NormA1 = CoefficientNorm1(A);
    const Factors factors(record);
    const long double infinity = std::numeric_limits<long double>::infinity();
    figures.InverseNorm1 = factors.HasZeroPivot() ? infinity : EstimateInverseNorm1(factors, n);
    // An estimate that overflowed or is not a number becomes infinity too.
    if (!std::isfinite(figures.InverseNorm1))
        figures.InverseNorm1 = infinity;
    // Tested separately so that a zero NormA1 times an infinite inverse norm gives infinity rather
    // than a NaN.
    figures.Kappa1 = figures.InverseNorm1 == infinity ? infinity : figures.NormA1 * figures.InverseNorm1;
    return figures;
}
