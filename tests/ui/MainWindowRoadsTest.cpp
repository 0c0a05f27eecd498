// The main window as a student meets it: what each command leaves on
// screen, and the keyboard, mouse and desktop roads to the commands.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>
#include <filesystem>

#include "graph/GraphXYv03.h"
#include "graph/ShowGraphXY01.h"
#include "journal/Reports.h"
#include "model/MAINDATA.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "tests/ui/ProgramWindow.h"
#include "ui/StringGridView.h"

using platform::MsgKind;
using testing_support::Child;
using testing_support::Click;
using testing_support::DriveModal;
using testing_support::Pick;
using testing_support::TypeOver;

namespace {

// Fixture over the real main window that ProgramWindow builds from 77. Members are constructed in
// declaration order, so the environment, the recording boxes and the temporary folder all exist
// before the program. form binds to *program.form, which is only valid because program is declared
// before form. Destruction runs in reverse, so the program goes before the folder and boxes it
// used.
class MainWindowRoadsTest : public ::testing::Test {
protected:
    MainWindowRoadsTest() : program(77), form(*program.form)
    {
        // Later checks of the focus widget and the key presses sent through program.Press expect
        // the main window to be the active one.
        program.ActivateMainWindow();
    }

    // Each helper looks the child up by object name on every call. Page gives the tab index: 0 is
    // the equations page and 1 the roots page, as the tab switches below use them.
    QToolButton& Button(const char* name) { return Child<QToolButton>(form, name); }
    QString Text(const char* label) { return Child<QLabel>(form, label).text(); }
    int Page() { return Child<QTabWidget>(form, "PageControl1").currentIndex(); }
    StringGridView& View(const char* name) { return Child<StringGridView>(form, name); }
    // The journal's lines from the given one on.
    std::vector<std::string> JournalFrom(std::size_t first)
    {
        // Taking the size before a command and passing it here yields only the lines that command
        // added.
        const auto lines = program.Journal();
        // std::min clamps the start, so a start past the end gives an empty vector rather than an
        // invalid iterator. For example, 10 lines with first = 12 give no lines.
        return {lines.begin() + std::ptrdiff_t(std::min(first, lines.size())), lines.end()};
    }

    void NewSystem(const char* rows, bool random) { program.NewSystem(rows, random); }
    void SaveAs(const std::string& file)
    {
        // The dialog is driven while MMSaveAs runs, and the file name is typed into it.
        program.ChooseFile("SaveDialog", file, [&] { program.Action("MMSaveAs").trigger(); });
    }
    void Open(const std::string& file)
    {
        // The dialog is driven while MMOpenFile runs, and the file name is typed into it.
        program.ChooseFile("OpenDialog", file, [&] { program.Action("MMOpenFile").trigger(); });
    }

    // The cell texts as they belong to the source matrix's entry of the
    // equation grid's current cell.
    void ExpectCellTextsOfCurrentCell()
    {
        // The grid's rows and columns count from 1 against ESet.A's zero-based indexes, so grid
        // cell (2, 3) is A[1][2].
        const auto& grid = form.EquationGrid();
        // A grid row of 0 gives -1, which converts to a huge size_t. The check therefore also
        // catches a header row, not only a row past the system. ASSERT in a void helper only
        // returns from the helper.
        ASSERT_LT(std::size_t(grid.Row() - 1), ESet.A.size());
        TComplex entry = ESet.A[std::size_t(grid.Row() - 1)][std::size_t(grid.Col() - 1)];
        // Both labels are compared with the same entry formatted twice. The two display settings
        // differ only in their second field.
        EXPECT_EQ(Text("STextShowRM"), QString::fromStdString(FormatComplex(entry, TShowCTRL{0, 1, 4, false})));
        EXPECT_EQ(Text("STextShowIP"), QString::fromStdString(FormatComplex(entry, TShowCTRL{0, 2, 4, false})));
    }

    // Solves, draws every root and moves both grids far from their start.
    void LeaveDiagramAndScrolledGrids()
    {
        // The solve and the drawn vector diagram, seen through HasScale, are what New and Open
        // must drop.
        program.Action("MMRunSolve1").trigger();
        Click(Button("TBVectorsShow"));
        ASSERT_TRUE(VectorsGraph->HasScale());
        auto& equations = form.EquationGrid();
        // Making the last row and column current scrolls both views. The roots grid is moved to
        // column 5.
        equations.SetRow(equations.RowCount() - 1);
        equations.SetCol(equations.ColCount() - 1);
        form.RootGrid().SetRow(form.RootGrid().RowCount() - 1);
        form.RootGrid().SetCol(5);
        for (const char* view : {"GridESET", "GridROOT"}) {
            // These checks make sure the views really scrolled. Otherwise the zero-scroll checks
            // in ExpectFreshStart would pass without New or Open doing anything.
            ASSERT_GT(View(view).verticalScrollBar()->value(), 0) << view;
            ASSERT_GT(View(view).horizontalScrollBar()->value(), 0) << view;
        }
        // The keyboard is taken off the grid, so the later focus check proves that the command put
        // it back.
        Child<QWidget>(form, "CBoxVectSelect").setFocus();
    }

    void ExpectFreshStart()
    {
        // Checks that the diagram is gone, that the keyboard is on the equation grid, and that
        // both views are back at row 1, column 1 and scrolled to 0.
        EXPECT_FALSE(VectorsGraph->HasScale()) << "the diagram of the last system is gone";
        // The widget that has the keyboard whenever the window is active.
        EXPECT_EQ(form.focusWidget(), &View("GridESET")) << "the keyboard is on the new system";
        for (const char* name : {"GridESET", "GridROOT"}) {
            SCOPED_TRACE(name);
            StringGridView& view = View(name);
            EXPECT_EQ(view.grid().Row(), 1);
            EXPECT_EQ(view.grid().Col(), 1);
            EXPECT_EQ(view.verticalScrollBar()->value(), 0);
            EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
        }
        ExpectCellTextsOfCurrentCell();
    }

    QPoint CellCentre(QAbstractItemView& view, int gridRow, int gridCol)
    {
        // The view's model has no header row or column. Grid row r, column c is model index (r -
        // 1, c - 1), so grid (2, 3) is model (1, 2).
        return view.visualRect(view.model()->index(gridRow - 1, gridCol - 1)).center();
    }
    void DoubleClick(QAbstractItemView& view, int gridRow, int gridCol)
    {
        const QPoint at = CellCentre(view, gridRow, gridCol);
        // A single click first makes the cell current, as a user's first click does, before the
        // double click arrives.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    }

    void Drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        // Qt encodes the URLs into the text/uri-list form the window reads.
        data.setUrls(urls);
        Drop(data);
    }
    // A drop whose URL list holds these bytes, as another program sends it.
    void Drop(const QByteArray& uriList)
    {
        QMimeData data;
        // The bytes are set as given and never pass through QUrl. This lets a percent-encoded name
        // that is not UTF-8 reach the window unchanged.
        data.setData(QStringLiteral("text/uri-list"), uriList);
        Drop(data);
    }
    void Drop(QMimeData& data)
    {
        // The order of a real drag: the drop is sent only if the window accepted the enter event.
        // Both events go straight to the form and are handled synchronously.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        if (!enter.isAccepted())
            return;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
    }

    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::TempDir dir;
    testing_support::ProgramWindow program;
    TSDIAppForm& form;
};

TEST_F(MainWindowRoadsTest, NewAndOpenStartFromTheFirstCellWithoutTheLastDiagram)
{
    // The 40-row system is saved so that Open later has a system that differs from the 30-row one
    // in force.
    NewSystem("40", true);
    const std::string file = dir.File("forty.esm");
    SaveAs(file);
    LeaveDiagramAndScrolledGrids();
    ExpectCellTextsOfCurrentCell();

    NewSystem("30", true);
    ExpectFreshStart();

    LeaveDiagramAndScrolledGrids();
    Open(file);
    // The success box names the file in upper case.
    ASSERT_EQ(boxes.Texts().back(), " УСПЕШНО ЗАГРУЖЕН ФАЙЛ : FORTY.ESM");
    // The row count confirms that the system from the file replaced the 30-row one.
    EXPECT_EQ(ESet.NRows, 40);
    ExpectFreshStart();
}

TEST_F(MainWindowRoadsTest, CellTextsFollowEditClearNavigationAndDisplayChanges)
{
    NewSystem("3", true);
    auto& grid = form.EquationGrid();
    // Grid (2, 2) is entry A[1][1].
    grid.SetRow(2);
    grid.SetCol(2);
    ExpectCellTextsOfCurrentCell();
    // The cell editor takes 7.25 for one part and -1 for the other, and OK closes it.
    DriveModal(*program.cellEdit, [&] { program.Action("PMESetCellEdit").trigger(); }, [&] {
        TypeOver(Child<QLineEdit>(*program.cellEdit, "EditNewXrm"), "7.25");
        TypeOver(Child<QLineEdit>(*program.cellEdit, "EditNewXip"), "-1");
        Click(Child<QWidget>(*program.cellEdit, "OKBtn"));
    });
    // The label shows the new value with 16 decimals.
    EXPECT_EQ(Text("STextShowRM"), "7.2500000000000000");
    ExpectCellTextsOfCurrentCell();

    // RecordingBoxes answers the clear command's confirmation with yes only for this next
    // question.
    boxes.AnswerNext(true);
    program.Action("PMESetCellClear").trigger();
    EXPECT_EQ(Text("STextShowRM"), "0.0000000000000000");
    ExpectCellTextsOfCurrentCell();

    // Moving to the end column and changing a display parameter must each refresh the two labels.
    Click(Button("SButtToEndCol"));
    ExpectCellTextsOfCurrentCell();
    program.ShowParameters({{"CBoxVPCrd", 1}});
    ExpectCellTextsOfCurrentCell();
}

TEST_F(MainWindowRoadsTest, DisplayParametersReopenWithTheSettingsInForce)
{
    // Before any system no matrix is shown; after one, the source matrix.
    for (const bool withSystem : {false, true}) {
        SCOPED_TRACE(withSystem ? "with a system" : "before any system");
        if (withSystem)
            NewSystem("2", false);
        auto& dialog = *program.showCTRL;
        DriveModal(dialog, [&] { Click(Button("SButtShowParm")); }, [&] {
            Pick(Child<QComboBox>(dialog, "CBoxMSel"), 1);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        DriveModal(dialog, [&] { Click(Button("SButtShowParm")); }, [&] {
            // With a system the setting in force is entry 0. Before any system the list has no
            // current entry, so the index is -1.
            EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMSel").currentIndex(), withSystem ? 0 : -1);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // Before any system no matrix name is shown.
        EXPECT_EQ(Text("STextShowMSel"), withSystem ? " Исходная сисиема" : "");
    }
}

TEST_F(MainWindowRoadsTest, FileDialogsStartAtTheSystemsFileWithANameOfTheirOwnKind)
{
    auto& open = Child<QFileDialog>(form, "OpenDialog");
    auto& save = Child<QFileDialog>(form, "SaveDialog");
    const auto offered = [&](QFileDialog& dialog, const std::function<void()>& command, const QString& folder,
                             const QString& name) {
        // When folder is empty, only the offered name is checked. reject() closes the dialog
        // without running a save or open.
        DriveModal(dialog, command, [&] {
            const std::string title = dialog.windowTitle().toStdString();
            if (!folder.isEmpty()) {
                EXPECT_EQ(dialog.directory().absolutePath(), folder) << title;
            }
            EXPECT_EQ(Child<QLineEdit>(dialog, "fileNameEdit").text(), name) << title;
            dialog.reject();
        });
    };
    const auto saveJournal = [&] { program.Action("MMReportSaveAs").trigger(); };
    const auto saveSystem = [&] { program.Action("MMSaveAs").trigger(); };
    const auto saveVectors = [&] { Click(Button("TBVectorsSave")); };
    // Without a file of the system no name is offered, not even the last one.
    program.ChooseFile("SaveDialog", dir.File("journal.txt"), saveJournal);
    offered(save, saveJournal, "", "");
    offered(save, saveSystem, "", "");

    std::filesystem::create_directory(dir.File("class"));
    NewSystem("2", false);
    SaveAs(dir.File("class/урок.esm"));
    // ShortName keeps the Cyrillic name as typed.
    ASSERT_EQ(ESet.ShortName, "урок.esm");
    // The vectors are saved in another folder, so the folder offered next must come from the
    // system's file and not from the last save.
    program.ChooseFile("SaveDialog", dir.File("elsewhere.jpg"), saveVectors);
    const QString folder = QString::fromStdString(dir.File("class"));
    // Each save offers the system's base name with its own extension. Open offers the folder and
    // no name.
    offered(save, saveJournal, folder, "урок.txt");
    offered(save, saveSystem, folder, "урок.esm");
    offered(save, saveVectors, folder, "урок.jpg");
    offered(open, [&] { program.Action("MMOpenFile").trigger(); }, folder, "");
}

TEST_F(MainWindowRoadsTest, EnterAndDoubleClickEditACellDeleteClearsIt)
{
    NewSystem("3", true);
    auto& view = View("GridESET");
    auto& grid = form.EquationGrid();
    auto& dialog = *program.cellEdit;
    const auto enterValue = [&](const char* re) {
        // re is captured by value because it is enterValue's parameter and dies when enterValue
        // returns. dialog is a reference to a local that outlives each call.
        return [&dialog, re] {
            TypeOver(Child<QLineEdit>(dialog, "EditNewXrm"), QString::fromLatin1(re));
            TypeOver(Child<QLineEdit>(dialog, "EditNewXip"), "0");
            Click(Child<QWidget>(dialog, "OKBtn"));
        };
    };

    // Double-clicking grid (2, 3) edits A[1][2]. grid.Cell takes the column first, so Cell(3, 2)
    // is that same cell.
    DriveModal(dialog, [&] { DoubleClick(view, 2, 3); }, enterValue("5"));
    EXPECT_EQ(grid.Cell(3, 2), "5.000000 + J 0.000000");
    EXPECT_EQ(ESet.A[1][2].Re, 5);

    grid.SetRow(3);
    grid.SetCol(4);
    // Return and Enter each open the editor on grid row 3, column 4.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        DriveModal(dialog, [&] { program.Press(view, key); }, enterValue("6"));
    EXPECT_EQ(grid.Cell(4, 3), "6.000000 + J 0.000000");

    // With no answer queued, RecordingBoxes says No, so the cell keeps its value.
    program.Press(view, Qt::Key_Delete);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // Grid row 3, column 4 is reported as row 2, column 3. The last field records that the box was
    // a question.
    EXPECT_EQ(boxes.boxes()[0], (testing_support::RecordingBoxes::Box{
                                    MsgKind::Confirmation, "ОЧИСТИТЬ ДАННЫЕ В СТРОКЕ = 2, КОЛОНКЕ = 3 ?", true}));
    EXPECT_EQ(grid.Cell(4, 3), "6.000000 + J 0.000000") << "answered No";
    boxes.AnswerNext(true);
    program.Press(view, Qt::Key_Delete);
    EXPECT_EQ(grid.Cell(4, 3), "0.000000 + J 0.000000");
}

TEST_F(MainWindowRoadsTest, EditAndClearAreGreyWhereTheyWouldDoNothing)
{
    QAction& edit = program.Action("PMESetCellEdit");
    QAction& clear = program.Action("PMESetCellClear");
    auto& popup = Child<QMenu>(form, "PopupMenuGridESET");
    const auto shown = [&] {
        // Invoking the menu's aboutToShow signal runs the code that enables or greys the actions,
        // without opening the pop-up.
        QMetaObject::invokeMethod(&popup, "aboutToShow");
        return std::pair(edit.isEnabled(), clear.isEnabled());
    };
    EXPECT_EQ(shown(), std::pair(false, false)) << "no system";
    NewSystem("2", false);
    EXPECT_EQ(shown(), std::pair(true, true));
    // Entry 1 of CBoxMSel shows a matrix other than the source one.
    program.ShowParameters({{"CBoxMSel", 1}});
    EXPECT_EQ(shown(), std::pair(false, false)) << "the triangular matrix";
    // Nor do the keys reach them there.
    program.Press(View("GridESET"), Qt::Key_Delete);
    program.Press(View("GridESET"), Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(program.cellEdit->isVisible());
}

TEST_F(MainWindowRoadsTest, TabLeavesTheGridsArrowsMoveInside)
{
    NewSystem("3", true);
    program.Action("MMRunSolve1").trigger();
    for (const char* name : {"GridROOT", "GridESET"}) {
        SCOPED_TRACE(name);
        StringGridView& view = View(name);
        // Each grid's view is put on its own tab before it is given keys.
        Child<QTabWidget>(form, "PageControl1").setCurrentIndex(view.objectName() == "GridROOT" ? 1 : 0);
        view.grid().SetRow(1);
        view.grid().SetCol(2);
        // From (1, 2), Right and Down move to (2, 3) and keep the focus in the view.
        program.Press(view, Qt::Key_Right);
        program.Press(view, Qt::Key_Down);
        EXPECT_EQ(view.grid().Col(), 3);
        EXPECT_EQ(view.grid().Row(), 2);
        EXPECT_TRUE(view.hasFocus());
        // Tab and Shift+Tab must not act as moves inside the grid: the column stays at 3 while the
        // focus leaves the view.
        program.Press(view, Qt::Key_Tab);
        EXPECT_FALSE(view.hasFocus());
        EXPECT_EQ(view.grid().Col(), 3);
        program.Press(view, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(view.hasFocus());
        EXPECT_EQ(view.grid().Col(), 3);
    }
}

TEST_F(MainWindowRoadsTest, F10AndAltReachTheMenuWithItsMnemonics)
{
    QMenuBar& bar = *form.menuBar();
    QStringList titles;
    for (QAction* item : bar.actions())
        titles << item->text();
    // Every top-level caption carries a mnemonic marked by &.
    EXPECT_EQ(titles, (QStringList{"&Файлы", "&Журнал", "&Решить систему", "&Обучение", "&Помощь"}));
    for (const char* name : {"MMNewESet", "MMOpenFile", "MMFileSaveFile", "MMSaveAs", "MMExit", "MMReportClear",
                             "MMReportSaveAs", "MMHelpAbout", "MMRunSolveSteps"})
        EXPECT_TRUE(program.Action(name).text().contains(QLatin1Char('&'))) << name;
    // Removing the & must leave the caption as the user sees it.
    EXPECT_EQ(program.Action("MMSaveAs").text().remove(QLatin1Char('&')), "Сохранить как ...") << "the caption shown stays";

    NewSystem("2", false);
    program.Press(View("GridESET"), Qt::Key_F10);
    // Pop-ups appear asynchronously, so the check waits for up to 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    EXPECT_EQ(QApplication::activePopupWidget(), &Child<QMenu>(form, "File1"));
    // It opens as Alt+Ф opens it, on its first item; down to "Открыть" and
    // Escape back out of the menu.
    EXPECT_EQ(Child<QMenu>(form, "File1").activeAction(), &program.Action("MMNewESet"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    EXPECT_EQ(Child<QMenu>(form, "File1").activeAction(), &program.Action("MMOpenFile"));
    // The first Escape closes the File pop-up and the second leaves the menu bar. Then no pop-up
    // may remain.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));

    // Alt alone, pressed and let go, puts the keyboard in the menu bar.
    program.Press(View("GridESET"), Qt::Key_Alt);
    // The bar's first item becomes active when Alt alone is pressed and released.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.activeAction() == bar.actions().constFirst(); }, 5000));
    QTest::keyClick(&bar, Qt::Key_Escape);
}

// "Решить систему" opens no menu: reached from an open menu after F10, it
// keeps the keyboard, as after Alt, so the arrows and Enter act on the menu
// bar and not on the grid behind it.
TEST_F(MainWindowRoadsTest, F10KeepsTheKeyboardInTheMenuBarAcrossTheSolveItem)
{
    QMenuBar& bar = *form.menuBar();
    NewSystem("3", false);
    auto& grid = form.EquationGrid();
    // The column is remembered, so the test can show that the grid did not take the arrow.
    const int column = grid.Col();
    program.Press(View("GridESET"), Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    // Right moves from File to the next menu, MMView1. The next Right reaches the solve item,
    // which has no pop-up, so the pop-up closes.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &Child<QMenu>(form, "MMView1"); }, 5000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    EXPECT_EQ(bar.activeAction(), &program.Action("MMRunSolve1"));
    EXPECT_EQ(QApplication::focusWidget(), &bar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(grid.Col(), column) << "the grid took the arrow";
    // The arrow moved the bar from the solve item to the next item, at index 3.
    EXPECT_EQ(bar.activeAction(), bar.actions().at(3));
    // Escape gives the keyboard back to the grid.
    for (int press = 0; press < 3 && QApplication::focusWidget() != &View("GridESET"); ++press)
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &bar, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &View("GridESET"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Shift+F10, the pop-up key of keyboards without a menu key, opens a grid's
// pop-up at its current cell, as the menu key does.
TEST_F(MainWindowRoadsTest, ShiftF10OpensAGridsPopUpAtItsCurrentCell)
{
    NewSystem("3", true);
    program.Action("MMRunSolve1").trigger();
    for (const auto& [name, popupName] :
         {std::pair{"GridESET", "PopupMenuGridESET"}, std::pair{"GridROOT", "PopupMenuGridRoot"}}) {
        SCOPED_TRACE(name);
        StringGridView& view = View(name);
        Child<QTabWidget>(form, "PageControl1").setCurrentIndex(view.objectName() == "GridROOT" ? 1 : 0);
        view.grid().SetRow(2);
        view.grid().SetCol(1);
        // On each grid the current cell is set to row 2, column 1 before Shift+F10.
        program.Press(view, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, &Child<QMenu>(form, popupName));
        const QRect cell = view.visualRect(view.currentIndex());
        // The cell rectangle is mapped to global coordinates, and the pop-up's top-left corner
        // must lie inside it.
        EXPECT_TRUE(QRect(view.viewport()->mapToGlobal(cell.topLeft()), cell.size()).contains(popup->pos()));
        popup->close();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    }
}

TEST_F(MainWindowRoadsTest, RightClickOnARootKeepsTheMarkColumnsInView)
{
    NewSystem("4", true);
    program.Action("MMRunSolve1").trigger();
    // A solve switches to the roots page.
    ASSERT_EQ(Page(), 1);
    StringGridView& view = View("GridROOT");
    auto& roots = form.RootGrid();
    // The value of the root is only partly in view beside its mark column.
    const QRect value = view.visualRect(view.model()->index(2, 1));
    ASSERT_GT(value.right(), view.viewport()->width());
    // The click lands 20 pixels into the value cell. That makes the cell current without being at
    // its edge, so the click itself does not scroll.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(value.left() + 20, value.center().y()));
    EXPECT_EQ(roots.Row(), 3);
    EXPECT_EQ(roots.Col(), 2);
    // Long enough for the view's delayed scroll after a press.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    // The mark goes into column 1 of the clicked root's row, which is row 3.
    program.Action("PM2SelectX").trigger();
    EXPECT_EQ(roots.Cell(1, 3), " +++");
}

TEST_F(MainWindowRoadsTest, DoubleClickAndSpaceToggleTheMarks)
{
    NewSystem("3", true);
    program.Action("MMRunSolve1").trigger();
    StringGridView& view = View("GridROOT");
    auto& roots = form.RootGrid();
    // Grid (2, 1) is Cell(1, 2). A double click there sets the mark and a second one removes it.
    DoubleClick(view, 2, 1);
    EXPECT_EQ(roots.Cell(1, 2), " +++");
    DoubleClick(view, 2, 1);
    EXPECT_EQ(roots.Cell(1, 2), "");
    roots.SetRow(3);
    roots.SetCol(3);
    // Column 3 is also a mark column, so Space toggles Cell(3, 3).
    program.Press(view, Qt::Key_Space);
    EXPECT_EQ(roots.Cell(3, 3), " +++");
    program.Press(view, Qt::Key_Space);
    EXPECT_EQ(roots.Cell(3, 3), "");
    // Elsewhere than on a mark column neither road marks anything.
    roots.SetCol(4);
    program.Press(view, Qt::Key_Space);
    DoubleClick(view, 1, 2);
    for (int row = 1; row <= 3; ++row)
        for (int col : {1, 3})
            EXPECT_EQ(roots.Cell(col, row), "") << row << ", " << col;
}

TEST_F(MainWindowRoadsTest, AFileNamedAtStartOrDroppedOpensAsOpenDoes)
{
    NewSystem("3", true);
    const std::string file = dir.File("задача.esm");
    SaveAs(file);
    // A cell's text is kept, so the test can tell the loaded system from the 2-row one each road
    // starts from.
    const std::string saved = form.EquationGrid().Cell(2, 2);
    const auto opened = [&](const std::function<void()>& road) {
        // Each road starts from a different, 2-row system with no boxes, and the journal size is
        // noted before the road runs.
        NewSystem("2", false);
        boxes.Clear();
        const auto before = program.Journal().size();
        road();
        // A drop opens its file on a later turn of the event loop, so the check waits for the box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().empty(); }, 5000));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{" УСПЕШНО ЗАГРУЖЕН ФАЙЛ : задача.ESM"});
        EXPECT_EQ(ESet.NRows, 3);
        EXPECT_EQ(form.EquationGrid().Cell(2, 2), saved);
        EXPECT_EQ(form.windowTitle(), " v.1.04. Система линейных уравнений файл : задача.esm");
        const auto added = JournalFrom(before);
        // The road must add 6 lines, with the load section at positions 2 to 4.
        ASSERT_EQ(added.size(), 6u);
        EXPECT_EQ(added[2], " НАЧАЛО ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ИЗ ФАЙЛА ");
        EXPECT_EQ(added[3], " УСПЕШНО ЗАГРУЖЕН ФАЙЛ : задача.ESM");
        EXPECT_EQ(added[4], " КОНЕЦ ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ");
    };
    opened([&] { form.OpenESetFile(file); });
    opened([&] { Drop({QUrl::fromLocalFile(QString::fromStdString(file))}); });

    // A drop anywhere in the window reaches the window: no part of it takes drops of its own.
    EXPECT_TRUE(form.acceptDrops());
    for (QWidget* part : form.findChildren<QWidget*>()) {
        // Widgets inside the window's own dialogs belong to other windows and are skipped.
        if (part->window() != &form)
            continue;
        EXPECT_FALSE(part->acceptDrops()) << part->metaObject()->className() << " " << part->objectName().toStdString();
    }

    // What is not one local file is not taken.
    NewSystem("2", false);
    boxes.Clear();
    // A remote URL and a list of two files must both be refused.
    Drop({QUrl(QStringLiteral("https://example.org/a.esm"))});
    Drop({QUrl::fromLocalFile(QString::fromStdString(file)), QUrl::fromLocalFile(QString::fromStdString(file))});
    // A drop that was taken would open its file on the next turn of the event loop.
    QApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(ESet.NRows, 2);
}

// A name that is not UTF-8, as an old archive's Windows-1251 names are, is
// the file system's bytes: the command line and a drop open that very file.
TEST_F(MainWindowRoadsTest, AFileWhoseNameIsNotUtf8OpensFromTheCommandLineAndADrop)
{
    NewSystem("3", true);
    const std::string saved = dir.File("saved.esm");
    SaveAs(saved);
    const std::string file = dir.File("\xEC\xE0\xF2\xF0\xE8\xF6\xE0.esm");  // "матрица" in Windows-1251
    std::filesystem::rename(saved, file);
    // Percent-encoding with '/' kept turns every byte that is not ASCII into %XX. The exact bytes
    // therefore survive the uri-list.
    const QByteArray path = QByteArray::fromStdString(file).toPercentEncoding("/");
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"command line", [&] { form.OpenESetFile(file); }},
        {"drop", [&] { Drop("file://" + path + "\r\n"); }},
        {"drop naming the host", [&] { Drop("file://localhost" + path + "\r\n"); }},
    };
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        NewSystem("2", false);
        boxes.Clear();
        run();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().empty(); }, 5000));
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(boxes.Texts()[0].starts_with(" УСПЕШНО ЗАГРУЖЕН ФАЙЛ : ")) << boxes.Texts()[0];
        EXPECT_EQ(ESet.NRows, 3);
        // FileName must hold the file system's exact bytes, not a converted name.
        EXPECT_EQ(ESet.FileName, file);
    }
}

TEST_F(MainWindowRoadsTest, ADamagedFileGivesTheOpenCommandsMessagesOnEveryRoad)
{
    const std::string damaged = dir.File("damaged.esm");
    // A file of 56 bytes of 0x07, which the loader reports as a damaged header.
    testing_support::WriteFile(damaged, std::string(56, '\x07'));
    const std::vector<std::string> expected{" ОШИБКИ СТРУКТУРЫ ИЛИ ДАННЫХ В ЗАГОЛОВКЕ ФАЙЛА",
                                            " БУДЕТ СОЗДАНА НОВАЯ МИНИМАЛЬНАЯ СИСТЕМА УРАВНЕНИЙ",
                                            " ЗАПРОШЕННЫЙ ФАЙЛ НЕ ЗАГРУЖЕН"};
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"Open", [&] { Open(damaged); }},
        {"command line", [&] { form.OpenESetFile(damaged); }},
        {"drop", [&] { Drop({QUrl::fromLocalFile(QString::fromStdString(damaged))}); }},
    };
    std::vector<std::string> openJournal;
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        // Each road starts from a 4-row system, so the 2-row result shows that a minimal system
        // replaced it.
        NewSystem("4", true);
        boxes.Clear();
        const auto before = program.Journal().size();
        run();
        // The wait covers the drop, whose file opens on a later turn of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.boxes().size() >= expected.size(); }, 5000));
        EXPECT_EQ(boxes.Texts(), expected);
        for (const auto& box : boxes.boxes())
            EXPECT_EQ(box.kind, MsgKind::Error);
        EXPECT_EQ(ESet.NRows, 2);
        // The title shows no file and the equations page is shown.
        EXPECT_EQ(form.windowTitle(), " v.1.04. Система линейных уравнений файл : (отсутствует)");
        EXPECT_EQ(Page(), 0);
        // The same journal lines (the clock stands still in tests).
        const auto lines = JournalFrom(before);
        EXPECT_EQ(lines.size(), 8u);
        // The first road's lines become the reference that the other roads must match line for
        // line.
        if (openJournal.empty())
            openJournal = lines;
        EXPECT_EQ(lines, openJournal);
    }
}

// The last-edited-cell button belongs to the system the cell was edited in:
// after New and Open it goes nowhere until a cell of the new system is.
TEST_F(MainWindowRoadsTest, NewAndOpenForgetTheLastEditedCell)
{
    NewSystem("5", true);
    const std::string file = dir.File("five.esm");
    SaveAs(file);
    auto& grid = form.EquationGrid();
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"New", [&] { NewSystem("6", true); }},
        {"Open", [&] { Open(file); }},
    };
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        // Grid (4, 5) is cleared with yes, which makes it the last edited cell of the old system.
        grid.SetRow(4);
        grid.SetCol(5);
        boxes.AnswerNext(true);
        program.Action("PMESetCellClear").trigger();  // the cell edited last
        boxes.AnswerNext(platform::Answer::No);       // its change need not be saved
        run();
        // New and Open both put the current cell back at row 1, column 1.
        ASSERT_EQ(grid.Row(), 1);
        ASSERT_EQ(grid.Col(), 1);
        // SpeedButton1 must leave the cell at (1, 1) rather than jump to the old system's (4, 5).
        Click(Button("SpeedButton1"));
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 1);
    }
}

}  // namespace
