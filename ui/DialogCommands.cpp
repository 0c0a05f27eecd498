/*
 * Runs two modal dialogs for the main window's commands. After the display-parameters dialog is
 * accepted, the grid is refreshed only when ShowCTRLChanged is set. The cell-edit dialog is handed
 * the grid and matrix before it runs, and OK commits its edit.
 */
#include "ui/DialogCommands.h"

#include "commands/CellCommands.h"
#include "grids/ESetGridService.h"
#include "journal/Progress.h"
#include "model/MAINDATA.h"
#include "ui/EditESetDialod.h"
#include "ui/ShowCTRLDialog.h"
#include "ui/StatusTexts.h"

void DoShowParams(TFormShowCTRL& Dialog, platform::StringGrid& GridESET, const std::function<void()>& Repaint,
                  const std::function<void()>& ShowMatrixSelectAndParams)
{
    if (Dialog.exec() != QDialog::Accepted)
        return;
    Repaint();
    if (ShowCTRLChanged) {
        ShowProgressMsg(status_text::kNewView);
        RefreshESetGrid(ESet, GridESET, ShowCTRL, MatrixSelect);
        ShowProgressMsg("");
    }
    ShowMatrixSelectAndParams();
}

void PMESetCellEditClick(TESetEditForm& Dialog, platform::StringGrid& GridESET)
{
    if (!CanEditESetCell())
        return;
    // The cell dialog reads ESetCellCTRL when it is shown, so Grid and Matrix must be set before
    // exec.
    ESetCellCTRL.Grid = &GridESET;
    ESetCellCTRL.Matrix = ESet.A;
    if (Dialog.exec() == QDialog::Accepted)
        CommitESetCellEdit();
}
