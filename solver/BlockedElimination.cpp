#include "solver/BlockedElimination.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "complex/ComplexOp.h"
#include "journal/Progress.h"
#include "platform/WorkerPool.h"

// Why the blocks give the sequential bits.
//
// The sequential elimination gives every entry the updates
//   G[r][c] := G[r][c] - f(r, i) * G[i][c],   f(r, i) = G[r][i] / G[i][i],
// for the pivot steps i < r in increasing order, each rounded as
// MulSubInPlace rounds it. An entry's updates read only its own column and the
// multipliers, and the multipliers of step i read only column i. So a column
// may lag behind, provided it is brought up to date before a step reads it
// and each of its entries still takes the same updates, from the same
// operands, in the same order.
//
// The steps are taken in blocks, and within a block in groups. Step i first
// brings column i up to date (the steps of its group before it applied to
// it), then searches the pivot in it, swaps the two rows whole and keeps the
// multipliers of the rows below. At the end of a group the block's columns
// right of it take the group's steps, so that every such column has taken
// all the block's steps before the current group, for every row below the
// group's first (the rows above are final in it). A swap commutes with the
// lagging updates: an update depends on its row's values and multipliers,
// never on where the row stands, the multipliers travel with their rows, and
// the two rows swapped are at or below the pivot, where every column has
// taken the same steps in both. At the end of the block every column takes
// the block's pending steps in one pass, tile by tile: an entry is loaded
// once, takes its updates one after the other in the x87 registers (the same
// 80-bit values and roundings as in memory; no sum is reordered, no
// multiply-add fused) and is stored once, while the pivot rows' values of the
// tile are packed in cache. Tiles share no entry, so the threads may take
// them in any order. A pivot below the threshold stops the steps; every
// column then takes the steps it lacks up to the stopping one.
//
// Loading an 80-bit value costs more than loading a double and adding a
// second one to it in a register. So each part of a multiplier and of a
// pivot-row value is also kept as two doubles whose sum is that part exactly:
// the split is kept only when the very addition the kernel makes gives the
// 80-bit value back, so the sum formed in a register is that value, and the
// products and differences that follow are the same operations on the same
// operands. (Fetching rows into the cache ahead of use changes no value.)
// A row whose multipliers do not all split so (beyond the range of doubles,
// not a number, ...) takes the 80-bit multipliers instead, and a tile takes
// the 80-bit pivot-row values from the first one that does not split on.
// Which path an update takes changes none of its operands, so the paths may
// mix in any way.

namespace {

constexpr std::size_t kBlock = kEliminationBlockSteps;
// Columns per tile: the tile's pivot-row values (kBlock x kTileColumns, 16 KB
// in either form) stay in the first-level cache while the rows stream past
// them, and each row takes many steps per entry it loads and stores.
constexpr std::size_t kTileColumns = 8;
// Steps of a block taken as one group: after each group the block's columns
// further right take its steps on all threads, so that a step brings its own
// column up to date, alone, with at most kGroupSteps - 1 steps.
constexpr std::size_t kGroupSteps = 8;
// Rows ahead of the one being updated whose tile entries are fetched into the
// cache meanwhile.
constexpr std::size_t kPrefetchRows = 2;

// The Cartesian half of a multiplier or of a pivot-row entry.
struct CartesianPair {
    long double Re;
    long double Im;
};

// A multiplier or pivot-row entry whose parts are Re = ReHigh + ReLow and
// Im = ImHigh + ImLow exactly.
struct SplitPair {
    double ReHigh;
    double ReLow;
    double ImHigh;
    double ImLow;
};

long double RePart(const CartesianPair& z) { return z.Re; }
long double ImPart(const CartesianPair& z) { return z.Im; }
long double RePart(const SplitPair& z) { return static_cast<long double>(z.ReHigh) + z.ReLow; }
long double ImPart(const SplitPair& z) { return static_cast<long double>(z.ImHigh) + z.ImLow; }

// Splits x into high + low, false unless the sum gives x back exactly. A zero
// is split into two zeros of its sign, which add up to that very zero.
bool SplitExactly(long double x, double& high, double& low)
{
    if (!(std::fabs(x) <= DBL_MAX))
        return false;
    high = static_cast<double>(x);
    low = x == 0 ? high : static_cast<double>(x - high);
    return static_cast<long double>(high) + low == x;
}

bool SplitExactly(const TComplex& z, SplitPair& s)
{
    return SplitExactly(z.Re, s.ReHigh, s.ReLow) && SplitExactly(z.Im, s.ImHigh, s.ImLow);
}

// g := g - f[0] * p[0], then g := g - f[1] * p[1], ... for count steps, each
// as MulSubInPlace(f[k], p[k], g) computes it.
template <class Multiplier, class Pivot>
void SubtractSteps(TComplex& g, const Multiplier* f, const Pivot* p, std::size_t count)
{
    long double re = g.Re;
    long double im = g.Im;
    for (std::size_t k = 0; k < count; ++k) {
        const long double fRe = RePart(f[k]);
        const long double fIm = ImPart(f[k]);
        const long double pRe = RePart(p[k]);
        const long double pIm = ImPart(p[k]);
        re = re - ((fRe * pRe) - (fIm * pIm));
        im = im - ((fRe * pIm) + (fIm * pRe));
    }
    g.Re = re;
    g.Im = im;
}

// The same steps for the entries of one row of a tile; the pivot-row values of
// column c of the tile start at pivots + c * kBlock.
template <class Multiplier, class Pivot>
void SubtractSteps(TComplex* row, std::size_t width, const Multiplier* f, const Pivot* pivots, std::size_t count)
{
    for (std::size_t c = 0; c < width; ++c)
        SubtractSteps(row[c], f, pivots + c * kBlock, count);
}

// The pivot-row values of one tile, kept as the rows become final: entry
// cFirst + c of the pivot row of step first + k at c * kBlock + k, in both
// forms while every value kept so far splits exactly.
class TilePivots {
public:
    TilePivots(std::size_t first, std::size_t cFirst, std::size_t width)
        : first_(first), cFirst_(cFirst), width_(width)
    {
    }

    void Keep(const TComplex* row, std::size_t step)
    {
        for (std::size_t c = 0; c < width_; ++c) {
            const TComplex& z = row[cFirst_ + c];
            const std::size_t k = c * kBlock + (step - first_);
            values_[k] = {z.Re, z.Im};
            split_ = split_ && SplitExactly(z, splitValues_[k]);
        }
    }

    // Row's entries of the tile take the steps first .. first + count - 1.
    template <class Multiplier>
    void Subtract(TComplex* row, const Multiplier* f, std::size_t count) const
    {
        if (split_)
            SubtractSteps(row + cFirst_, width_, f, splitValues_.data(), count);
        else
            SubtractSteps(row + cFirst_, width_, f, values_.data(), count);
    }

private:
    const std::size_t first_;
    const std::size_t cFirst_;
    const std::size_t width_;
    bool split_ = true;
    std::array<CartesianPair, kTileColumns * kBlock> values_;
    std::array<SplitPair, kTileColumns * kBlock> splitValues_;
};

class BlockedElimination {
public:
    BlockedElimination(TComplex* const* rows, std::size_t n, platform::WorkerPool& pool)
        : rows_(rows), n_(n), multipliers_(n * kBlock), splitMultipliers_(n * kBlock), split_(n), pool_(pool)
    {
    }

    bool Run();

private:
    void ApplySteps(std::size_t first, std::size_t end, std::size_t cFirst, std::size_t cLast) const;
    void ApplyGroup(std::size_t first, std::size_t end);
    void ApplyPending(std::size_t end, std::size_t upToDate, std::size_t groupFirst);
    std::size_t FindPivotRow(std::size_t i) const;
    void SwapRows(std::size_t i, std::size_t p);
    void KeepMultipliers(std::size_t i);

    TComplex* const* rows_;
    const std::size_t n_;
    std::size_t blockFirst_ = 0;  // the first step of the current block
    std::size_t blockEnd_ = 0;    // the step after its last
    // Row r's multipliers of the block's steps, from r * kBlock on, and
    // whether all of them split exactly.
    std::vector<CartesianPair> multipliers_;
    std::vector<SplitPair> splitMultipliers_;
    std::vector<char> split_;
    platform::WorkerPool& pool_;
};

bool BlockedElimination::Run()
{
    for (blockFirst_ = 0; blockFirst_ + 1 < n_; blockFirst_ += kBlock) {
        blockEnd_ = std::min(blockFirst_ + kBlock, n_ - 1);
        std::fill(split_.begin(), split_.end(), true);
        for (std::size_t i = blockFirst_; i < blockEnd_; ++i) {
            StepProgress();
            const std::size_t groupFirst = blockFirst_ + (i - blockFirst_) / kGroupSteps * kGroupSteps;
            ApplySteps(groupFirst, i, i, i + 1);
            const std::size_t p = FindPivotRow(i);
            if (p != i)
                SwapRows(i, p);
            // A modulus that is not a number fails too.
            if (!(ComplexModule(rows_[i][i]) >= ModuleThreshold)) {
                ApplyPending(i, i + 1, groupFirst);  // the matrix as the sequential stop leaves it
                return false;
            }
            KeepMultipliers(i);
            if (i + 1 - groupFirst == kGroupSteps && i + 1 < blockEnd_)
                ApplyGroup(groupFirst, i + 1);
        }
        ApplyPending(blockEnd_, blockEnd_, blockEnd_);
    }
    return true;
}

// Applies the steps first .. end - 1 of the block to the columns cFirst ..
// cLast - 1 (at most one tile) of every row below row `first`. Row `first`
// and all rows above it must be final in these columns.
void BlockedElimination::ApplySteps(std::size_t first, std::size_t end, std::size_t cFirst, std::size_t cLast) const
{
    if (first >= end)
        return;
    TilePivots pivots(first, cFirst, cLast - cFirst);
    pivots.Keep(rows_[first], first);
    for (std::size_t r = first + 1; r < n_; ++r) {
        if (r + kPrefetchRows < n_) {
            for (std::size_t c = cFirst; c < cLast; ++c)
                __builtin_prefetch(rows_[r + kPrefetchRows] + c, 1);
        }
        const std::size_t steps = std::min(r, end) - first;
        const std::size_t kept = r * kBlock + (first - blockFirst_);
        if (split_[r])
            pivots.Subtract(rows_[r], &splitMultipliers_[kept], steps);
        else
            pivots.Subtract(rows_[r], &multipliers_[kept], steps);
        // The rows of the steps come first; each is final once it has
        // taken the steps before its own.
        if (r < end)
            pivots.Keep(rows_[r], r);
    }
}

// Gives the block's columns right of step end - 1 the steps first .. end - 1
// of one group, on all threads.
void BlockedElimination::ApplyGroup(std::size_t first, std::size_t end)
{
    const std::size_t tiles = (blockEnd_ - end + kTileColumns - 1) / kTileColumns;
    pool_.Run(tiles, [&](std::size_t k) {
        const std::size_t c = end + k * kTileColumns;
        ApplySteps(first, end, c, std::min(c + kTileColumns, blockEnd_));
    });
}

// Gives every column the block's steps it still lacks, up to step end - 1:
// the columns blockFirst_ .. upToDate - 1 were brought up to date at their
// own steps, the block's other columns lack the steps from groupFirst on,
// all others lack every step of the block.
void BlockedElimination::ApplyPending(std::size_t end, std::size_t upToDate, std::size_t groupFirst)
{
    struct Tile {
        std::size_t first;  // the first step the tile lacks
        std::size_t cFirst;
        std::size_t cLast;
    };
    std::vector<Tile> tiles;
    const auto addTiles = [&](std::size_t first, std::size_t from, std::size_t to) {
        for (std::size_t c = from; c < to; c += kTileColumns)
            tiles.push_back({first, c, std::min(c + kTileColumns, to)});
    };
    addTiles(blockFirst_, 0, blockFirst_);
    addTiles(groupFirst, upToDate, blockEnd_);
    addTiles(blockFirst_, std::max(upToDate, blockEnd_), n_ + 1);
    for (std::size_t c = blockFirst_; c < std::min(upToDate, end); ++c)
        tiles.push_back({c, c, c + 1});
    pool_.Run(tiles.size(), [&](std::size_t k) { ApplySteps(tiles[k].first, end, tiles[k].cFirst, tiles[k].cLast); });
}

// The row p at or below i whose entry in column i has the largest modulus;
// ties keep the earlier row. Every examined entry keeps its modulus.
std::size_t BlockedElimination::FindPivotRow(std::size_t i) const
{
    long double best = ComplexModule(rows_[i][i]);
    std::size_t p = i;
    for (std::size_t j = i; j < n_; ++j) {
        const long double module = ComplexModule(rows_[j][i]);
        if (module > best) {
            best = module;
            p = j;
        }
    }
    return p;
}

void BlockedElimination::SwapRows(std::size_t i, std::size_t p)
{
    std::swap_ranges(rows_[i], rows_[i] + n_ + 1, rows_[p]);
    const std::size_t count = i - blockFirst_;
    std::swap_ranges(&multipliers_[i * kBlock], &multipliers_[i * kBlock] + count, &multipliers_[p * kBlock]);
    std::swap_ranges(&splitMultipliers_[i * kBlock], &splitMultipliers_[i * kBlock] + count,
                     &splitMultipliers_[p * kBlock]);
    std::swap(split_[i], split_[p]);
}

// Computed here, on the calling thread, in the sequential order: a pivot that
// is not a number makes ComplexDiv show its message box once per row.
void BlockedElimination::KeepMultipliers(std::size_t i)
{
    for (std::size_t r = i + 1; r < n_; ++r) {
        TComplex quotient;
        ComplexDiv(rows_[r][i], rows_[i][i], quotient);
        const std::size_t k = r * kBlock + (i - blockFirst_);
        multipliers_[k] = {quotient.Re, quotient.Im};
        const bool exact = SplitExactly(quotient, splitMultipliers_[k]);
        split_[r] = split_[r] && exact;
    }
}

}  // namespace

bool EliminateForward(TComplex* const* rows, std::size_t n, platform::WorkerPool& pool)
{
    return BlockedElimination(rows, n, pool).Run();
}
