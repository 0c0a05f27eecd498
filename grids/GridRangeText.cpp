/*
 * Clips the requested rectangle to the grid, then joins the cell texts with separators placed only
 * between cells and between rows, so there is no trailing tab or CR LF. A range with no rows left
 * gives an empty string.
 */
#include "grids/GridRangeText.h"

#include <algorithm>

#include "platform/StringGrid.h"

std::string GridRangeText(const platform::StringGrid& Grid, int FirstCol, int FirstRow, int LastCol, int LastRow)
{
    const int left = std::max(FirstCol, 0);
    const int top = std::max(FirstRow, 0);
    const int right = std::min(LastCol, Grid.ColCount() - 1);
    const int bottom = std::min(LastRow, Grid.RowCount() - 1);
    std::string text;
    for (int row = top; row <= bottom; ++row) {
        if (row > top)
            text += "\r\n";
        for (int col = left; col <= right; ++col) {
            if (col > left)
                text += '\t';
            text += Grid.Cell(col, row);
        }
    }
    return text;
}
