#include "bench/solve/ReferenceLoops.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace {

// 16 accumulators each taking 32 steps per pass, as one row of a tile of the
// elimination takes them; operands of 16 KB at most.
constexpr std::size_t kColumns = 16;
constexpr std::size_t kSteps = 32;
constexpr std::size_t kPasses = 20000;

template <class Real>
struct Pair {
    Real Re;
    Real Im;
};

struct Accumulator {
    long double Re;
    long double Im;
};

// noinline: the loop is timed as it stands, not folded into its caller.
template <class Real>
__attribute__((noinline)) void Passes(Accumulator* g, const Pair<Real>* f, const Pair<Real>* p)
{
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            long double re = g[c].Re;
            long double im = g[c].Im;
            const Pair<Real>* column = p + c * kSteps;
            for (std::size_t k = 0; k < kSteps; ++k) {
                const long double fRe = f[k].Re;
                const long double fIm = f[k].Im;
                const long double pRe = column[k].Re;
                const long double pIm = column[k].Im;
                re = re - ((fRe * pRe) - (fIm * pIm));
                im = im - ((fRe * pIm) + (fIm * pRe));
            }
            g[c].Re = re;
            g[c].Im = im;
        }
    }
}

template <class Real>
double NsPerUpdate()
{
    // Values that neither grow nor vanish over the passes: |f * p| is tiny
    // against g, so no operand turns subnormal or infinite.
    std::vector<Pair<Real>> f(kSteps);
    std::vector<Pair<Real>> p(kColumns * kSteps);
    for (std::size_t k = 0; k < f.size(); ++k)
        f[k] = {static_cast<Real>(1e-3L * static_cast<long double>(k % 7 + 1) / 3),
                static_cast<Real>(-1e-3L * static_cast<long double>(k % 5 + 1) / 7)};
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k] = {static_cast<Real>(1e-3L * static_cast<long double>(k % 11 + 1) / 9),
                static_cast<Real>(1e-3L * static_cast<long double>(k % 13 + 1) / 11)};
    std::vector<Accumulator> g(kColumns, Accumulator{1, 1});
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        Passes(g.data(), f.data(), p.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best * 1e9 / static_cast<double>(kPasses * kColumns * kSteps);
}

}  // namespace

double ExtendedLoadsNsPerUpdate() { return NsPerUpdate<long double>(); }
double DoubleLoadsNsPerUpdate() { return NsPerUpdate<double>(); }
