/*
 * Copies the displayed pair of fields of every entry into one flat block and formats a cell only
 * when Text reads it. The constructor first records each row's offset and the widest row. It then
 * allocates the block and fills the rows in parallel, each task writing only its own row's slice.
 */
#include "grids/MatrixSnapshot.h"

#include <algorithm>
#include <memory>

#include "journal/Progress.h"
#include "platform/WorkerPool.h"

MatrixSnapshot::MatrixSnapshot(const TESetArray& matrix, TShowCTRL settings, bool stepProgress)
    : settings_(settings), polar_(settings.VPCrd == 1)
{
    const std::size_t rows = matrix.size();
    rowStart_.reserve(rows + 1);
    std::size_t total = 0;
    for (std::size_t k = 0; k < rows; ++k) {
        if (stepProgress)
            StepProgress();
        // Rows of sizes 3 and 2 give rowStart_ {0, 3, 5}.
        rowStart_.push_back(total);
        total += matrix[k].size();
        cols_ = std::max(cols_, int(matrix[k].size()));
    }
    rowStart_.push_back(total);
    // The values are written where they are first touched, on all cores:
    // touching fresh memory costs far more than writing it.
    values_ = {platform::BlockAllocator<Pair>{}.allocate(total), FreeValues{total}};
    platform::WorkerPool pool(platform::WorkerPool::HardwareThreads());
    pool.Run(rows, [&](std::size_t k) {
        Pair* out = values_.get() + rowStart_[k];
        for (const TComplex& z : matrix[k])
            std::construct_at(out++, polar_ ? Pair{z.Module, z.Phase} : Pair{z.Re, z.Im});
    });
}

void MatrixSnapshot::FreeValues::operator()(Pair* values) const
{
    platform::BlockAllocator<Pair>{}.deallocate(values, count);
}

std::string MatrixSnapshot::Text(int row, int col) const
{
    if (row < 0 || row >= Rows())
        return {};
    const std::size_t index = rowStart_[std::size_t(row)] + std::size_t(col);
    // A column past the end of a short row lands in the next row's range and is rejected, so
    // ragged rows show empty cells.
    if (col < 0 || index >= rowStart_[std::size_t(row) + 1])
        return {};
    const Pair& pair = values_[index];
    TComplex z;
    if (polar_) {
        z.Module = pair.first;
        z.Phase = pair.second;
    } else {
        z.Re = pair.first;
        z.Im = pair.second;
    }
    return FormatComplex(z, settings_);
}
