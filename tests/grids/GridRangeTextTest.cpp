#include <gtest/gtest.h>

#include <string>

#include "grids/GridRangeText.h"
#include "platform/StringGrid.h"

namespace {

// A 3 x 4 grid whose cell (c, r) reads "c,r", blanks kept.
platform::StringGrid LabelledGrid()
{
    platform::StringGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCell(c, r, " " + std::to_string(c) + "," + std::to_string(r) + " ");
    return grid;
}

TEST(GridRangeText, TabsBetweenCellsAndCrLfBetweenRows)
{
    const platform::StringGrid grid = LabelledGrid();
    struct Case {
        int firstCol, firstRow, lastCol, lastRow;
        const char* expected;
    };
    const Case cases[] = {
        {2, 1, 2, 1, " 2,1 "},                                            // one cell
        {1, 1, 3, 2, " 1,1 \t 2,1 \t 3,1 \r\n 1,2 \t 2,2 \t 3,2 "},     // the data cells
        {0, 0, 1, 1, " 0,0 \t 1,0 \r\n 0,1 \t 1,1 "},                   // fixed row and column when covered
        {2, 2, 9, 9, " 2,2 \t 3,2 "},                                     // cut to the grid
        {-3, 2, 0, 5, " 0,2 "},
        {3, 1, 2, 1, ""},                                                 // an empty range
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridRangeText(grid, c.firstCol, c.firstRow, c.lastCol, c.lastRow), c.expected)
            << c.firstCol << ' ' << c.firstRow << ' ' << c.lastCol << ' ' << c.lastRow;
}

}  // namespace
