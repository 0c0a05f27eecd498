/*
 * Checks StringGrid, a table of text cells with fixed rows and columns and a current cell, whose
 * texts may also come on demand from GridBlock objects laid over rectangles. PositionBlock answers
 * each cell with its tag and its place inside the block, so the expected strings show which block
 * served a cell and at what offset. CountingView records the notifications the grid sends its
 * view, and GridUpdate holds changes back until it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/StringGrid.h"

using platform::StringGrid;

namespace {

// A block whose texts name their own position.
class PositionBlock : public platform::GridBlock {
public:
    explicit PositionBlock(std::string tag) : tag_(std::move(tag)) {}
    // The expected texts show Cell taking the column first, while the block receives row and then
    // column, both counted from the block's corner.
    std::string Text(int row, int col) const override
    {
        return tag_ + std::to_string(row) + "," + std::to_string(col);
    }

private:
    std::string tag_;
};

struct CountingView : platform::GridView {
    void LayoutChanged() override { ++layouts; }
    void CellsChanged(int r0, int c0, int r1, int c1) override
    {
        ++cellChanges;
        // Keeps only the last rectangle reported.
        rect = {r0, c0, r1, c1};
    }
    void CurrentCellChanged() override { ++currentChanges; }
    int layouts = 0, cellChanges = 0, currentChanges = 0;
    std::array<int, 4> rect{};
};

TEST(StringGridTest, DesignStateAndCellsOutsideTheGrid)
{
    StringGrid grid;
    // A fresh grid is 3 by 3 with one fixed row and one fixed column, and the current cell is the
    // first one outside them.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetCell(2, 2, "corner");
    // A write outside the grid is dropped, and a read there gives empty text.
    grid.SetCell(5, 5, "outside");
    EXPECT_EQ(grid.Cell(2, 2), "corner");
    EXPECT_EQ(grid.Cell(5, 5), "");
    grid.SetRowCount(2);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cell(2, 2), "") << "shrinking drops the cells that no longer exist";
}

TEST(StringGridTest, BlocksAreReadOnDemandAndOverriddenByLaterWrites)
{
    StringGrid grid;
    grid.SetColCount(1002);
    grid.SetRowCount(1001);
    grid.SetCell(5, 5, "old");
    grid.SetBlock(1, 1, 1001, 1000, std::make_shared<PositionBlock>("a"));
    EXPECT_EQ(grid.Cell(5, 5), "a4,4") << "a block replaces what its cells held";
    // Column 1001, row 1000 is block column 1000, row 999, which gives a999,1000.
    EXPECT_EQ(grid.Cell(1001, 1000), "a999,1000");
    EXPECT_EQ(grid.Cell(0, 1), "");

    grid.SetCell(3, 2, "edited");
    EXPECT_EQ(grid.Cell(3, 2), "edited");
    grid.SetCell(3, 2, "");
    EXPECT_EQ(grid.Cell(3, 2), "") << "an empty write over a block is still a write";

    grid.SetBlock(1, 1, 1001, 1000, std::make_shared<PositionBlock>("b"));
    // The new block b drops the edit at column 3, row 2, so the block text shows there again.
    EXPECT_EQ(grid.Cell(3, 2), "b1,2");
    // A 1 by 1 block on column 2, row 2 covers only that cell; its neighbour keeps b.
    grid.SetBlock(2, 2, 1, 1, std::make_shared<PositionBlock>("c"));
    EXPECT_EQ(grid.Cell(2, 2), "c0,0");
    EXPECT_EQ(grid.Cell(3, 2), "b1,2");
}

// A grid that shrinks under a block and gets a smaller block drops the old
// one, so systems of ever smaller sizes do not pile up their texts; grown
// again, it shows nothing old beyond the edge.
TEST(StringGridTest, ShrinkingClipsBlocksSoASmallerBlockReplacesThem)
{
    StringGrid grid;
    grid.SetColCount(1002);
    grid.SetRowCount(1001);
    auto big = std::make_shared<PositionBlock>("a");
    // The weak pointer expires only when the grid no longer holds the first block.
    const std::weak_ptr<PositionBlock> watch = big;
    grid.SetBlock(1, 1, 1001, 1000, std::move(big));
    grid.SetColCount(977);
    grid.SetRowCount(976);
    // After the shrink the block still answers for the cells left inside the grid.
    EXPECT_EQ(grid.Cell(976, 975), "a974,975");
    grid.SetBlock(1, 1, 976, 975, std::make_shared<PositionBlock>("b"));
    EXPECT_TRUE(watch.expired()) << "the old block is no longer held";
    grid.SetColCount(1002);
    grid.SetRowCount(1001);
    EXPECT_EQ(grid.Cell(976, 975), "b974,975");
    // Cells outside the smaller block b stay empty, though the regrown grid contains them.
    EXPECT_EQ(grid.Cell(1001, 1000), "");
    EXPECT_EQ(grid.Cell(977, 5), "");
}

TEST(StringGridTest, CurrentCellStaysInsideAndNotifies)
{
    StringGrid grid;
    int selects = 0;
    grid.SetOnSelectCell([&] { ++selects; });
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.SetRow(5);
    grid.SetCol(4);
    // Each move of the current cell calls the select handler, so there are two calls so far.
    EXPECT_EQ(selects, 2);
    grid.SetRow(0);  // a fixed row cannot be current
    grid.SetCol(6);  // nor a column beyond the last
    grid.SetRow(5);  // no change, no notification
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(selects, 2);
    // Shrinking to 3 rows moves the current row from 5 to the last row, 2, and that move notifies.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(selects, 3);
}

TEST(StringGridTest, UpdatesReachTheViewOnceAtTheEnd)
{
    StringGrid grid;
    CountingView view;
    grid.SetView(&view);
    grid.SetCell(1, 1, "x");
    // Outside an update each write reaches the view at once.
    EXPECT_EQ(view.cellChanges, 1);
    {
        platform::GridUpdate update(grid);
        grid.SetCell(1, 2, "a");
        grid.SetCell(2, 1, "b");
        EXPECT_EQ(view.cellChanges, 1);
    }
    EXPECT_EQ(view.cellChanges, 2);
    // The two writes in the update merge into one rectangle covering both cells, from 1,1 to 2,2.
    EXPECT_EQ(view.rect, (std::array<int, 4>{1, 1, 2, 2}));
    {
        platform::GridUpdate update(grid);
        grid.SetColCount(1002);
        for (int c = 0; c < 1002; ++c)
            grid.SetColWidth(c, 250);
        grid.SetCell(1, 1, "y");
    }
    // A new column count and 1002 width changes give one layout notification.
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(view.cellChanges, 2) << "a new layout covers the cells";
    EXPECT_EQ(grid.ColWidth(1001), 250);
}

}  // namespace
