/*
 * Drives the main window's equation grid and roots grid through shortcut keys, clicks and pop-up
 * actions to check copying to and pasting from the system clipboard. Each test builds a fresh
 * window and records every message box instead of showing it. Copied text is compared with
 * GridRangeText of the same cell range. Pasted results are read back from ESet.A, the status
 * label, the Modified flag, the journal and the recorded boxes. The tests cover a whole-system
 * round trip, refused pastes that must change nothing, pasting into a selected range, paste held
 * back while the triangular matrix is shown, and copying from the roots grid.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest/QTest>
#include <cmath>
#include <vector>

#include "grids/GridRangeText.h"
#include "model/MAINDATA.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "tests/ui/ProgramWindow.h"
#include "ui/StringGridView.h"

using testing_support::Child;

namespace {

// The real window, driven by the keys and pop-up items of its two grids.
class GridClipboardTest : public ::testing::Test {
protected:
    GridClipboardTest() : program(14), form(*program.form)
    {
        // The clipboard is emptied so that text left behind by an earlier test cannot satisfy a
        // comparison in this one.
        program.ActivateMainWindow();
        QGuiApplication::clipboard()->clear();
    }

    StringGridView& View(const char* name) { return Child<StringGridView>(form, name); }

    // Builds a system of size "5", which the paste journal later reports as 5 × 6 cells.
    // NewSystem(false) gives zero coefficients, as the first test asserts, so any value read back
    // after a paste into it came from the clipboard.
    void NewSystem(bool random) { program.NewSystem("5", random); }

    void ClickCell(StringGridView& view, int row, int col)
    {
        // visualRect is in viewport coordinates, which is why the click goes to the viewport. Rows
        // and columns here are model indexes, so ClickCell(grid, 0, 0) selects the first
        // coefficient.
        const QRect cell = view.visualRect(view.model()->index(row, col));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    // Flattens ESet.A row after row, so two systems of the same shape can be compared position by
    // position.
    static std::vector<TComplex> Values()
    {
        std::vector<TComplex> values;
        for (std::size_t k = 0; k < ESet.A.size(); ++k)
            values.insert(values.end(), ESet.A[k].begin(), ESet.A[k].end());
        return values;
    }

    // These members are built in declaration order, so env and boxes exist before the window and
    // are destroyed after it; form binds only once program holds a window.
    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::ProgramWindow program;
    TSDIAppForm& form;
};

TEST_F(GridClipboardTest, CtrlCAndCtrlVCarryAWholeSystemIntoAFreshOne)
{
    NewSystem(true);
    program.ShowParameters({{"CBoxMSel", 0}, {"CBoxVPPrc", 4}});  // 16 decimals
    StringGridView& grid = View("GridESET");
    // Ctrl+A selects every cell, so Ctrl+C copies the whole block and not just the current cell.
    program.Press(grid, Qt::Key_A, Qt::ControlModifier);
    program.Press(grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = Clipboard();
    EXPECT_EQ(copied.toStdString(), GridRangeText(form.EquationGrid(), 1, 1, 6, 5));
    // Five rows give four CRLF breaks with none at the end, and six columns give five tabs per
    // row: 5 × 5 = 25 tabs.
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 4);
    EXPECT_EQ(copied.count(QLatin1Char('\t')), 25);
    const std::vector<TComplex> before = Values();

    NewSystem(false);
    // This confirms the new system really differs from the copied one, so the equality checks
    // below prove that the paste did the work.
    ASSERT_EQ(Values()[0].Re, 0);
    ClickCell(grid, 0, 0);
    program.Press(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(boxes.boxes().empty());
    const std::vector<TComplex> after = Values();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t n = 0; n < after.size(); ++n) {
        // The tolerance is 1e-16 plus 1e-17 of the value's size. For example, a value of 2.5 may
        // come back off by at most 1.25e-16, which the 16-decimal text copied above makes
        // reachable.
        EXPECT_LE(std::fabs(after[n].Re - before[n].Re), 1e-16L + std::fabs(before[n].Re) * 1e-17L) << n;
        EXPECT_LE(std::fabs(after[n].Im - before[n].Im), 1e-16L + std::fabs(before[n].Im) * 1e-17L) << n;
    }
    EXPECT_EQ(GridRangeText(form.EquationGrid(), 1, 1, 6, 5), copied.toStdString());
    // The value label follows the cell the paste started from, shown in the format given here.
    EXPECT_EQ(Child<QLabel>(form, "STextShowRM").text().toStdString(),
              FormatComplex(ESet.A[0][0], TShowCTRL{0, 1, 4, false}));
    EXPECT_TRUE(ESet.Modified);
    EXPECT_TRUE(program.JournalHas("Вставка из буфера обмена: 5 × 6 ячеек, начиная со строки 0, столбца 0"));
}

TEST_F(GridClipboardTest, ARefusedPasteWritesNothing)
{
    NewSystem(true);
    const std::vector<TComplex> values = Values();
    const std::string texts = GridRangeText(form.EquationGrid(), 1, 1, 6, 5);
    StringGridView& grid = View("GridESET");
    ClickCell(grid, 1, 1);
    // The fourth cell cannot be read as a number, so the whole paste is refused. The three valid
    // cells before it are not written either, and the warning names the bad item as row 2, column
    // 2 of the block.
    SetClipboard(QStringLiteral("1\t2\r\n3\t4 + J ?"));
    program.Press(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, platform::MsgKind::Warning);
    EXPECT_NE(boxes.boxes()[0].text.find("СТРОКА 2, СТОЛБЕЦ 2 БЛОКА"), std::string::npos);
    // Clearing the recorded boxes means the next check counts only the box raised by the second
    // paste.
    boxes.Clear();
    // From current column 1, six values would run past the grid's last column, so this block is
    // refused as not fitting.
    SetClipboard(QStringLiteral("1 2 3 4 5 6"));
    program.Press(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("НЕ ПОМЕЩАЕТСЯ"), std::string::npos);
    const std::vector<TComplex> now = Values();
    for (std::size_t n = 0; n < now.size(); ++n) {
        EXPECT_EQ(now[n].Re, values[n].Re) << n;
        EXPECT_EQ(now[n].Im, values[n].Im) << n;
    }
    EXPECT_EQ(GridRangeText(form.EquationGrid(), 1, 1, 6, 5), texts);
    // Neither refused paste counts as an edit.
    EXPECT_FALSE(ESet.Modified);
}

// A range selected from its top-left cell leaves the current cell at its
// other corner; the block still lands in the range, as in a spreadsheet.
TEST_F(GridClipboardTest, ABlockPastesIntoTheSelectedRangeFromItsTopLeftCell)
{
    NewSystem(false);
    StringGridView& grid = View("GridESET");
    ClickCell(grid, 1, 1);
    program.Press(grid, Qt::Key_Right, Qt::ShiftModifier);
    program.Press(grid, Qt::Key_Down, Qt::ShiftModifier);
    // After Shift+Right and Shift+Down, the current cell is the range's far corner (2,2), yet the
    // block below must start at (1,1).
    ASSERT_EQ(grid.currentIndex(), grid.model()->index(2, 2));
    SetClipboard(QStringLiteral("1\t2\r\n3\t4"));
    program.Press(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(ESet.A[1][1].Re, 1);
    EXPECT_EQ(ESet.A[1][2].Re, 2);
    EXPECT_EQ(ESet.A[2][1].Re, 3);
    EXPECT_EQ(ESet.A[2][2].Re, 4);
    // This cell lies just outside the 2×2 block; it stays zero, showing nothing spilled past the
    // pasted range.
    EXPECT_EQ(ESet.A[3][3].Re, 0);
    EXPECT_TRUE(program.JournalHas("Вставка из буфера обмена: 2 × 2 ячеек, начиная со строки 1, столбца 1"));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4) << "the range stays selected";
    EXPECT_EQ(Child<QLabel>(form, "STextShowRM").text().toStdString(),
              FormatComplex(ESet.A[1][1], TShowCTRL{0, 1, 4, false}));
}

TEST_F(GridClipboardTest, PasteWaitsForTheSourceMatrixAndItsPopupItemSaysSo)
{
    NewSystem(true);
    auto& popup = Child<QMenu>(form, "PopupMenuGridESET");
    QAction& paste = program.Action("PMESetCellPaste");
    EXPECT_EQ(paste.text(), "Вставить");
    EXPECT_EQ(paste.shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(program.Action("PMESetCellCopy").text(), "Копировать");
    EXPECT_TRUE(popup.actions().contains(&paste));

    program.ShowParameters({{"CBoxMSel", 1}, {"CBoxVPPrc", 0}});  // the triangular matrix
    const std::vector<TComplex> values = Values();
    StringGridView& grid = View("GridESET");
    SetClipboard(QStringLiteral("7"));
    // While the triangular matrix is shown, Ctrl+V does nothing at all: no value changes and no
    // box appears.
    program.Press(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Values()[0].Re, values[0].Re);
    EXPECT_TRUE(boxes.boxes().empty());
    // Emitting the menu's show and hide signals directly has the same effect as opening and
    // closing the pop-up. Paste is disabled only while the menu is open, so the shortcut keeps
    // working afterwards.
    QMetaObject::invokeMethod(&popup, "aboutToShow");
    EXPECT_FALSE(paste.isEnabled());
    QMetaObject::invokeMethod(&popup, "aboutToHide");
    EXPECT_TRUE(paste.isEnabled()) << "the key stays bound";

    program.ShowParameters({{"CBoxMSel", 0}, {"CBoxVPPrc", 0}});
    QMetaObject::invokeMethod(&popup, "aboutToShow");
    EXPECT_TRUE(paste.isEnabled());
    QMetaObject::invokeMethod(&popup, "aboutToHide");
    paste.trigger();  // as the pop-up item does
    EXPECT_EQ(ESet.A[0][0].Re, 7);
}

TEST_F(GridClipboardTest, TheRootsGridCopiesItsRangeOrItsCurrentCell)
{
    NewSystem(true);
    // Solving fills the roots grid, so there is something to copy.
    program.Action("MMRunSolve1").trigger();
    StringGridView& roots = View("GridROOT");
    ClickCell(roots, 2, 1);
    // The selection spans model rows 1–3 and columns 1–4. As the expected texts show,
    // GridRangeText and Cell number that same range as columns 2–5 and rows 2–4.
    roots.selectionModel()->select(QItemSelection(roots.model()->index(1, 1), roots.model()->index(3, 4)),
                                   QItemSelectionModel::ClearAndSelect);
    program.Press(roots, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().toStdString(), GridRangeText(form.RootGrid(), 2, 2, 5, 4));
    // Three selected rows give two CRLF breaks.
    EXPECT_EQ(Clipboard().count(QStringLiteral("\r\n")), 2);

    // With no selection, Ctrl+C copies only the current cell, model (2,1), which Cell reads as
    // (2,3).
    roots.clearSelection();
    program.Press(roots, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().toStdString(), form.RootGrid().Cell(2, 3));
    // This rules out both sides of the comparison above being empty.
    EXPECT_FALSE(Clipboard().isEmpty());

    program.Action("PM2Copy").trigger();  // the pop-up item
    EXPECT_EQ(Clipboard().toStdString(), form.RootGrid().Cell(2, 3));
}

}  // namespace
