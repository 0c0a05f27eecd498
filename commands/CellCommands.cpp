/*
 * Commands on single cells of the equation and roots grids, all working on the globals ESet,
 * ShowCTRL and the cell record ESetCellCTRL. ClearESetCell locates the current cell into
 * ESetCellCTRL, asks before clearing it, then writes through ESet.A. CommitESetCellEdit instead
 * writes the record's NewValue through the matrix and grid held in that same record, so a cell
 * must have been located before it is called. The mark commands touch only the roots grid's text.
 */
#include "commands/CellCommands.h"

#include <string>

#include "complex/ComplexOp.h"
#include "grids/ESetGridService.h"
#include "model/MAINDATA.h"
#include "platform/MessageBoxes.h"
#include "platform/StringGrid.h"

namespace {

// The located cell may be written: a matrix entry in the data area of the grid.
bool CellIsWritable(const TESetCellCTRL& cell, const platform::StringGrid& grid)
{
    // Changed carries the user's consent, so a No to the clear confirmation stops the write here.
    // The fixed-row and fixed-column checks keep header cells from being overwritten.
    return cell.Changed && cell.MatrixRow >= 0 && cell.MatrixCol >= 0 && cell.GridRow >= grid.FixedRows()
        && cell.GridCol >= grid.FixedCols();
}

TComplex& EntryOf(const TESetArray& matrix, const TESetCellCTRL& cell)
{
    return matrix[std::size_t(cell.MatrixRow)][std::size_t(cell.MatrixCol)];
}

}  // namespace

bool CanEditESetCell() { return MatrixSelect == 1 && !ESet.A.empty(); }

void ClearESetCell(platform::StringGrid& EquationGrid)
{
    if (!CanEditESetCell() || !GetESetGridCell(EquationGrid, ESet.A, ESetCellCTRL))
        return;
    ESetCellCTRL.Changed = platform::AskYesNo(
        platform::MsgKind::Confirmation, "ОЧИСТИТЬ ДАННЫЕ В СТРОКЕ = " + std::to_string(ESetCellCTRL.MatrixRow)
                                             + ", КОЛОНКЕ = " + std::to_string(ESetCellCTRL.MatrixCol) + " ?");
    if (!CellIsWritable(ESetCellCTRL, EquationGrid))
        return;
    TComplex& entry = EntryOf(ESet.A, ESetCellCTRL);
    ComplexClear(entry);
    ESet.Modified = true;
    EquationGrid.SetCell(ESetCellCTRL.GridCol, ESetCellCTRL.GridRow, FormatComplex(entry, ShowCTRL));
}

void CommitESetCellEdit()
{
    platform::StringGrid* grid = ESetCellCTRL.Grid;
    // Unlike the clear, the commit writes into the matrix held in the record, so both indices are
    // checked against that matrix's sizes before the write.
    if (!grid || !CellIsWritable(ESetCellCTRL, *grid)
        || std::size_t(ESetCellCTRL.MatrixRow) >= ESetCellCTRL.Matrix.size()
        || std::size_t(ESetCellCTRL.MatrixCol) >= ESetCellCTRL.Matrix[std::size_t(ESetCellCTRL.MatrixRow)].size())
        return;
    TComplex& entry = EntryOf(ESetCellCTRL.Matrix, ESetCellCTRL);
    ComplexCopy(ESetCellCTRL.NewValue, entry);
    ESet.Modified = true;
    grid->SetCell(ESetCellCTRL.GridCol, ESetCellCTRL.GridRow, FormatComplex(entry, ShowCTRL));
}

void JumpInESetGrid(platform::StringGrid& EquationGrid, GridJump Target)
{
    platform::StringGrid& g = EquationGrid;
    switch (Target) {
    case GridJump::FirstRow:
        GoToGridCell(g, g.FixedRows(), g.Col());
        break;
    case GridJump::LastRow:
        // With one fixed row and a RowCount of 6, this gives row 5, the last data row.
        GoToGridCell(g, g.RowCount() - g.FixedRows(), g.Col());
        break;
    case GridJump::FirstCol:
        GoToGridCell(g, g.Row(), g.FixedCols());
        break;
    case GridJump::LastCol:
        GoToGridCell(g, g.Row(), g.ColCount() - g.FixedCols());
        break;
    case GridJump::LastEditedCell:
        GoToGridCell(g, ESetCellCTRL.GridRow, ESetCellCTRL.GridCol);
        break;
    }
}

void SetRootMark(platform::StringGrid& RootGrid, RootMark Column, bool Marked)
{
    if (CheckRootGridRow(RootGrid, ESet))
        RootGrid.SetCell(int(Column), RootGrid.Row(), Marked ? " +++" : "");
}

void ToggleRootMark(platform::StringGrid& RootGrid, RootMark Column)
{
    // An empty cell turns the mark on, and any text in it, not only the mark, turns it off.
    SetRootMark(RootGrid, Column, RootGrid.Cell(int(Column), RootGrid.Row()).empty());
}
