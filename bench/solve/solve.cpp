// Times SolveESetGauss on random systems with known roots and, as the peer,
// Eigen's partial-pivoting LU on the same matrix in the same 80-bit complex
// precision (factorisation and solve), each the shortest of three runs.
// Prints one line per size, then the elimination kernel's nanoseconds per
// update next to two reference loops timed in the same run; the last line is
// the N = 1000 solve.

#include <Eigen/Dense>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/solve/ReferenceLoops.h"
#include "model/ESetArrayService.h"
#include "platform/WorkerPool.h"
#include "solver/BlockedElimination.h"
#include "solver/SolveESet.h"

namespace {

using Complex = std::complex<long double>;
using Matrix = Eigen::Matrix<Complex, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<Complex, Eigen::Dynamic, 1>;

template <class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shortest of a few runs, each after its own preparation: on a shared
// machine a single run can take half as long again as the quiet one.
constexpr int kRuns = 3;

template <class Prepare, class Work>
double BestSecondsOf(Prepare&& prepare, Work&& work)
{
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        const double seconds = SecondsOf(work);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

Complex ToComplex(const TComplex& z) { return {z.Re, z.Im}; }

// max |x - ref| / max |ref| over the roots.
template <class RootAt>
long double RelativeError(const TESetRoots& reference, RootAt rootAt)
{
    long double error = 0;
    long double scale = 0;
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const Complex ref = ToComplex(reference[k]);
        error = std::max(error, std::abs(rootAt(k) - ref));
        scale = std::max(scale, std::abs(ref));
    }
    return error / scale;
}

TESetCTRL RandomSystem(std::int32_t n)
{
    TESetCTRL set;
    set.MaxReCoeff = 1;
    set.MaxImCoeff = 1;
    set.MaxReRoots = 10;
    set.MaxImRoots = 10;
    if (!InitESetArrays(set, n) || !MakeRandomTestESet(set))
        throw std::runtime_error("random system not generated");
    return set;
}

// The lines of one size: Eigen's error, then the two solves' times and Linsys' error.
std::string Measure(std::int32_t n)
{
    TESetCTRL set = RandomSystem(n);
    bool solved = true;
    const double linsysSeconds =
        BestSecondsOf([&] { CopyESetToWork(set); }, [&] { solved = SolveESetGauss(set) && solved; });
    if (!solved)
        throw std::runtime_error("SolveESetGauss failed");
    const long double linsysError =
        RelativeError(set.RefRoots, [&](std::size_t k) { return ToComplex(set.X[k]); });

    const auto size = static_cast<Eigen::Index>(n);
    Matrix matrix(size, size);
    Vector freeTerms(size);
    for (Eigen::Index k = 0; k < size; ++k) {
        const TESetRow& row = set.A[static_cast<std::size_t>(k)];
        for (Eigen::Index i = 0; i < size; ++i)
            matrix(k, i) = ToComplex(row[static_cast<std::size_t>(i)]);
        freeTerms(k) = ToComplex(row[static_cast<std::size_t>(n)]);
    }
    Vector roots;
    const double eigenSeconds =
        BestSecondsOf([] {}, [&] { roots = Eigen::PartialPivLU<Matrix>(matrix).solve(freeTerms); });
    const long double eigenError =
        RelativeError(set.RefRoots, [&](std::size_t k) { return roots(static_cast<Eigen::Index>(k)); });

    // Classic locale: the figures never depend on the user's number format.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "  N=" << n << ": eigen relerr " << std::scientific << std::setprecision(2)
        << static_cast<double>(eigenError) << '\n';
    out << "solve N=" << n << ": linsys " << std::fixed << std::setprecision(3) << linsysSeconds << " s, eigen "
        << eigenSeconds << " s, eigen/linsys " << std::setprecision(2) << eigenSeconds / linsysSeconds
        << ", relerr " << std::scientific << std::setprecision(2) << static_cast<double>(linsysError) << '\n';
    return out.str();
}

// The forward elimination of a random n-equation system on the given number of
// threads: nanoseconds per complex multiply-subtract. Every pivot step
// updates all n + 1 columns of every row below the pivot.
double KernelNsPerUpdate(std::int32_t n, unsigned threads)
{
    TESetCTRL set = RandomSystem(n);
    const auto size = static_cast<std::size_t>(n);
    std::vector<TComplex*> rows(size);
    for (std::size_t k = 0; k < size; ++k)
        rows[k] = set.G[k].data();
    platform::WorkerPool pool(threads);
    bool eliminated = true;
    const double seconds = BestSecondsOf([&] { CopyESetToWork(set); },
                                         [&] { eliminated = EliminateForward(rows.data(), size, pool) && eliminated; });
    if (!eliminated)
        throw std::runtime_error("EliminateForward failed");
    const double updates = static_cast<double>(size + 1) * static_cast<double>(size) * static_cast<double>(size - 1) / 2;
    return seconds * 1e9 / updates;
}

}  // namespace

int main()
{
    for (const std::int32_t n : {100, 250, 500})
        std::cout << Measure(n) << std::flush;
    const std::string last = Measure(1000);

    const unsigned threads = platform::WorkerPool::HardwareThreads();
    const double oneThread = KernelNsPerUpdate(1000, 1);
    const double allThreads = KernelNsPerUpdate(1000, threads);
    const double extended = ExtendedLoadsNsPerUpdate();
    const double doubles = DoubleLoadsNsPerUpdate();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << "kernel N=1000: " << oneThread << " ns per update on 1 thread, "
        << allThreads * threads << " ns per update per thread on " << threads
        << " threads; x87 loop in L1: 80-bit loads " << extended << " ns, double loads " << doubles << " ns\n";
    std::cout << out.str() << last << std::flush;
    return 0;
}
