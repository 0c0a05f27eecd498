/*
 * Keeps the text of a grid of rows and columns. Cells set one by one live in a sparse map keyed by
 * column and row. Rectangular blocks lay a shared text source over a region; the newest block
 * wins, and a cell set on its own hides any block beneath it. Every change of size, width, text or
 * current cell is reported to the attached view at once, or, while an update is open, gathered
 * into pending flags and one merged cell rectangle that EndUpdate sends together. Size changes
 * first drop what falls outside, then report the layout, then pull the current cell back inside.
 */
#include "platform/StringGrid.h"

#include <algorithm>
#include <utility>

namespace platform {

StringGrid::StringGrid() : colWidths_(std::size_t(colCount_), defaultColWidth_) {}

void StringGrid::SetRowCount(int rows)
{
    // A negative count becomes zero, and the cells and blocks beyond the new edge are dropped
    // before the layout is reported.
    rowCount_ = std::max(rows, 0);
    DropCellsOutside();
    NotifyLayout();
    KeepCurrentCellInside();
}

void StringGrid::SetColCount(int cols)
{
    colCount_ = std::max(cols, 0);
    colWidths_.resize(std::size_t(colCount_), defaultColWidth_);
    DropCellsOutside();
    NotifyLayout();
    KeepCurrentCellInside();
}

void StringGrid::SetFixedRows(int rows)
{
    // At least one row stays unfixed whenever the grid has a row: with 3 rows a request for 5
    // gives 2, and with no rows it gives 0.
    fixedRows_ = std::clamp(rows, 0, std::max(rowCount_ - 1, 0));
    NotifyLayout();
    KeepCurrentCellInside();
}

void StringGrid::SetFixedCols(int cols)
{
    fixedCols_ = std::clamp(cols, 0, std::max(colCount_ - 1, 0));
    NotifyLayout();
    KeepCurrentCellInside();
}

int StringGrid::ColWidth(int col) const
{
    // A column outside the grid reads as the default width rather than failing.
    return col >= 0 && col < colCount_ ? colWidths_[std::size_t(col)] : defaultColWidth_;
}

void StringGrid::SetColWidth(int col, int width)
{
    // Out-of-range columns and unchanged widths are ignored, so no layout is reported for them.
    if (col < 0 || col >= colCount_ || colWidths_[std::size_t(col)] == width)
        return;
    colWidths_[std::size_t(col)] = width;
    NotifyLayout();
}

std::string StringGrid::Cell(int col, int row) const
{
    if (!Inside(col, row))
        return {};
    // A cell set on its own wins over any block. Otherwise blocks are searched newest first, so a
    // later block shows over an earlier one it overlaps, and the source is asked with
    // block-relative row and column.
    if (const auto it = cells_.find(Key(col, row)); it != cells_.end())
        return it->second;
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block)
        if (block->Contains(col, row))
            return block->source->Text(row - block->firstRow, col - block->firstCol);
    return {};
}

void StringGrid::SetCell(int col, int row, const std::string& text)
{
    if (!Inside(col, row))
        return;
    const bool underBlock = std::any_of(blocks_.begin(), blocks_.end(),
                                        [&](const Block& b) { return b.Contains(col, row); });
    // Clearing a cell removes its entry only where no block lies under it. Under a block, an empty
    // entry is kept so the cell reads empty instead of showing the block's text.
    if (text.empty() && !underBlock)
        cells_.erase(Key(col, row));
    else
        cells_[Key(col, row)] = text;
    NotifyCells(row, col, row, col);
}

void StringGrid::SetBlock(int firstCol, int firstRow, int cols, int rows, std::shared_ptr<const GridBlock> block)
{
    const Block added{firstCol, firstRow, cols, rows, std::move(block)};
    std::erase_if(cells_, [&](const auto& entry) {
        // The key holds the column in its low 32 bits and the row in its high 32 bits. Entries the
        // new block covers are dropped so that its text shows through.
        return added.Contains(int(entry.first & 0xFFFFFFFFu), int(entry.first >> 32));
    });
    // A block that the new one covers wholly can never be read again.
    std::erase_if(blocks_, [&](const Block& old) {
        return old.firstCol >= firstCol && old.firstRow >= firstRow && old.firstCol + old.cols <= firstCol + cols
            && old.firstRow + old.rows <= firstRow + rows;
    });
    blocks_.push_back(added);
    // The block is reported as one rectangle whose last row and column are inclusive.
    NotifyCells(firstRow, firstCol, firstRow + rows - 1, firstCol + cols - 1);
}

void StringGrid::SetRow(int row)
{
    // Fixed rows never become current, and setting the same row again reports nothing.
    if (row < fixedRows_ || row >= rowCount_ || row == row_)
        return;
    row_ = row;
    NotifyCurrentCell();
}

void StringGrid::SetCol(int col)
{
    if (col < fixedCols_ || col >= colCount_ || col == col_)
        return;
    col_ = col;
    NotifyCurrentCell();
}

void StringGrid::DropCellsOutside()
{
    std::erase_if(cells_, [&](const auto& entry) {
        return !Inside(int(entry.first & 0xFFFFFFFFu), int(entry.first >> 32));
    });
    std::erase_if(blocks_, [&](const Block& b) { return b.firstCol >= colCount_ || b.firstRow >= rowCount_; });
    // A block reaching past the edge keeps only its cells inside: a grid
    // grown again shows nothing old beyond the edge, and a block shown over
    // the smaller grid covers the old one wholly, which then goes with its
    // memory.
    for (Block& b : blocks_) {
        // For example, a block starting at column 3 with 10 columns, in a grid cut to 8 columns,
        // keeps 5.
        b.cols = std::min(b.cols, colCount_ - b.firstCol);
        b.rows = std::min(b.rows, rowCount_ - b.firstRow);
    }
}

void StringGrid::KeepCurrentCellInside()
{
    // The current cell stays out of the fixed rows and columns: with 5 rows and 1 fixed row, row 7
    // becomes 4. It is reported only when it actually moved.
    const int row = std::clamp(row_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    const int col = std::clamp(col_, fixedCols_, std::max(fixedCols_, colCount_ - 1));
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    NotifyCurrentCell();
}

void StringGrid::EndUpdate()
{
    // A call with no update open is ignored, and only the outermost EndUpdate sends the gathered
    // changes.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    // The pending changes are cleared even when no view is attached, so they are never sent later.
    const PendingChanges changes = std::exchange(pending_, PendingChanges{});
    if (!view_)
        return;
    // A new layout repaints everything, so the cells need no word of their own.
    if (changes.layout)
        view_->LayoutChanged();
    else if (changes.cells)
        view_->CellsChanged(changes.firstRow, changes.firstCol, changes.lastRow, changes.lastCol);
    if (changes.currentCell)
        view_->CurrentCellChanged();
}

void StringGrid::NotifyLayout()
{
    if (updateDepth_ > 0)
        pending_.layout = true;
    else if (view_)
        view_->LayoutChanged();
}

void StringGrid::NotifyCells(int firstRow, int firstCol, int lastRow, int lastCol)
{
    if (updateDepth_ == 0) {
        if (view_)
            view_->CellsChanged(firstRow, firstCol, lastRow, lastCol);
        return;
    }
    // The first change in an update starts the rectangle, and later ones widen it to cover both.
    // For example, row 3 column 2 followed by row 1 column 5 gives rows 1 to 3 and columns 2 to 5.
    if (!pending_.cells) {
        pending_.cells = true;
        pending_.firstRow = firstRow;
        pending_.firstCol = firstCol;
        pending_.lastRow = lastRow;
        pending_.lastCol = lastCol;
        return;
    }
    pending_.firstRow = std::min(pending_.firstRow, firstRow);
    pending_.firstCol = std::min(pending_.firstCol, firstCol);
    pending_.lastRow = std::max(pending_.lastRow, lastRow);
    pending_.lastCol = std::max(pending_.lastCol, lastCol);
}

void StringGrid::NotifyCurrentCell()
{
    if (updateDepth_ > 0)
        pending_.currentCell = true;
    else if (view_)
        view_->CurrentCellChanged();
    // The selection callback runs at once, even inside an update, where the view hears of the move
    // only at EndUpdate.
    if (onSelectCell_)
        onSelectCell_();
}

}  // namespace platform
