/*
 * Drives the whole program through its main window as a user would, one test per road: creating
 * and solving systems, step-by-step solving, loading and saving files, editing and clearing cells,
 * marking roots, drawing and saving the vector diagram, and the journal. The fixture builds a
 * ProgramWindow and holds references to its form and dialogs. A test environment, a box recorder
 * and a temporary folder live for the program's whole life. Tests read results from widgets found
 * by object name, from the shared ESet and vector globals, and from the boxes the recorder
 * collected. Grid cells are addressed as Cell(column, row), with row 0 and column 0 as headers, so
 * Cell(3, 2) shows ESet.A[1][2].
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QMenuBar>
#include <QTabWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "graph/ShowGraphXY01.h"
#include "journal/Reports.h"
#include "model/MAINDATA.h"
#include "teaching/StepsReport.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "tests/ui/ProgramWindow.h"

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using platform::MsgKind;
using testing_support::Child;
using testing_support::Click;
using testing_support::DriveModal;
using testing_support::Pick;
using testing_support::TypeOver;

namespace {

// The real program, with the helpers of a user's steps.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : program(2026), form(program.form), newESet(program.newESet), cellEdit(program.cellEdit),
                       about(program.about)
    {
        // The window is activated at once so that key clicks in every test reach the form.
        program.ActivateMainWindow();
    }
    // Debug mode is read through the free DebugMode() function, so it outlives a test; switching
    // it off here keeps a test that ticks the debug box from tracing and pausing in later tests.
    ~MainWindowTest() override { SetDebugMode(false); }

    QToolButton& Button(const char* name) { return Child<QToolButton>(*form, name); }
    // Each status label starts as "", and these tests read it back as the display settings change.
    QString Text(const char* label) { return Child<QLabel>(*form, label).text(); }
    // As the tests use it, index 0 holds the equations, 1 the roots shown after a good solve, and
    // 2 the journal.
    int Page() { return Child<QTabWidget>(*form, "PageControl1").currentIndex(); }

    // New with the given size, random or not, through the dialog.
    void NewSystem(const char* rows, bool random, const std::function<void()>& open = {})
    {
        // rows is the text typed into the size box, for example "4" for four equations; open, when
        // given, replaces the default way of bringing up the dialog, as RoadOfOneSolve does with
        // the toolbar button.
        program.NewSystem(rows, random, open);
    }
    void ChooseFile(const char* dialogName, const std::string& name, const std::function<void()>& open)
    {
        // dialogName picks the QFileDialog child, "OpenDialog" or "SaveDialog"; open is the user
        // step that brings it up, and name is the file answered in it.
        program.ChooseFile(dialogName, name, open);
    }
    // F9 on the main window, once it has the keyboard again after the last
    // modal closed.
    void PressF9()
    {
        // Activation comes first because a modal that just closed may have left the focus
        // elsewhere, and the F9 key would then not reach the form.
        program.ActivateMainWindow();
        QTest::keyClick(form.get(), Qt::Key_F9);
    }
    // Triggers the menu action directly, skipping focus and keys, for tests where the way the
    // solve starts does not matter.
    void Solve() { program.Action("MMRunSolve1").trigger(); }

    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::TempDir dir;
    // program is declared after env, boxes and dir, so they are built before it and destroyed
    // after it; the four references below must stay after it because they are initialised from its
    // members.
    testing_support::ProgramWindow program;
    std::unique_ptr<TSDIAppForm>& form;
    std::unique_ptr<TNewESetForm>& newESet;
    std::unique_ptr<TESetEditForm>& cellEdit;
    std::unique_ptr<TAboutBox>& about;
};

TEST_F(MainWindowTest, StartUpState)
{
    EXPECT_EQ(form->windowTitle(), " v.1.04. Система линейных уравнений файл : (отсутствует)");
    // The start-up journal holds exactly 2 lines; clearing the journal later returns it to this
    // same count.
    EXPECT_EQ(program.Journal().size(), 2u);
    EXPECT_EQ(program.Journal()[0], "ЖУРНАЛ ОПЕРАЦИЙ.");
    for (const char* text : {"STextShowVPCrd", "STextShowVPMod", "STextShowVPPrc", "STextShowVPPG", "STextShowMSel",
                             "STextShowRM", "STextShowIP"})
        EXPECT_EQ(Text(text), "") << text;
    EXPECT_EQ(Page(), 0);
    // The height is taken from the form itself, so only the width is checked.
    EXPECT_EQ(form->size(), QSize(792, form->size().height()));
    EXPECT_FALSE(Child<QAction>(*form, "PMESetCellToCalc").isEnabled());
    EXPECT_FALSE(Child<QAction>(*form, "PMESetCellFromCalc").isEnabled());
    EXPECT_FALSE(Child<QAction>(*form, "PM2CopyRootToCalc").isEnabled());
    EXPECT_EQ(program.Action("MMNewESet").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(program.Action("MMRunSolve1").shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(program.Action("MMOpenFile").statusTip(), "Open a file");
    EXPECT_EQ(Button("ToolButtRunSolve").toolTip(), "Выполнить решение системы уравнений");
    // VectorsGraph is a global that exists once the window does, before any diagram is drawn.
    ASSERT_TRUE(VectorsGraph);
    EXPECT_EQ(VectorsGraph->Image()->objectName(), "ImgVectors");
}

TEST_F(MainWindowTest, RoadOfOneSolve)
{
    // The dialog is opened through the toolbar button here instead of the default way.
    NewSystem("4", true, [&] { Click(Button("ToolButtNewESet")); });
    EXPECT_EQ(Text("STextShowMSel"), " Исходная сисиема");
    EXPECT_EQ(Text("STextShowVPCrd"), " Декартовы коорд.");
    EXPECT_EQ(Text("STextShowVPPrc"), " FIX 6 цифр");
    EXPECT_EQ(ESet.NRows, 4);
    EXPECT_TRUE(program.JournalHas(" ЗЕВЕРШЕНО СОЗДАНИЕ НОВОЙ СИСТЕМЫ УРАВНЕНИЙ "));

    // F9 is pressed as a key, not triggered as an action, so the short cut itself is tested; a
    // good solve gives one information box and moves to page 1.
    PressF9();
    EXPECT_EQ(Page(), 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Information);
    EXPECT_TRUE(boxes.boxes()[0].text.starts_with("УСПЕШНОЕ РЕШЕНИЕ системы уравнений."));
    EXPECT_FALSE(form->RootGrid().Cell(2, 3).empty());
    EXPECT_TRUE(program.JournalHas(" ТАБЛИЦА КОРНЕЙ СИСТЕМЫ УРАВНЕНИЙ В ДЕКАРТОВЫХ и ПОЛЯРНЫХ КООРДИНАТАХ "));
    EXPECT_TRUE(program.JournalHas(" КОНЕЦ РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ "));
    // A progress bar back at 0 and an empty progress message show that the run reset its progress
    // display.
    EXPECT_EQ(Child<QProgressBar>(*form, "PrBarRun").value(), 0);
    EXPECT_EQ(Child<QLabel>(*form, "STxtPrMsg").text(), "");
}

// The step-by-step solution from its menu item, its short cut and its tool
// button: the journal page opens at the section's heading.
TEST_F(MainWindowTest, StepByStepSolve)
{
    const QList<QAction*> menus = form->menuBar()->actions();
    // Returns a menu's index in the bar with '&' accelerators removed; an absent caption yields
    // menus.size().
    const auto position = [&](const QString& caption) {
        return std::find_if(menus.begin(), menus.end(), [&](QAction* a) { return a->text().remove(QLatin1Char('&')) == caption; })
               - menus.begin();
    };
    // The menus must sit side by side in the order solve, teaching, help.
    EXPECT_EQ(position("Обучение"), position("Решить систему") + 1);
    EXPECT_EQ(position("Помощь"), position("Обучение") + 1);
    QAction& item = program.Action("MMRunSolveSteps");
    EXPECT_EQ(Child<QMenu>(*form, "MMTeaching1").actions(), QList<QAction*>{&item});
    EXPECT_EQ(item.text().remove(QLatin1Char('&')), "Пошаговое решение");
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    EXPECT_EQ(item.statusTip(), "Решить систему по шагам с пояснениями в журнале");
    EXPECT_FALSE(item.icon().isNull());

    QToolButton& button = Button("ToolButtRunSolveSteps");
    EXPECT_EQ(button.toolTip(), "Решить систему по шагам с пояснениями в журнале");
    // The icons are compared as 16-pixel images: the step button shares the menu item's picture
    // and differs from the plain solve button's.
    EXPECT_EQ(button.icon().pixmap(16).toImage(), item.icon().pixmap(16).toImage());
    EXPECT_NE(button.icon().pixmap(16).toImage(), Button("ToolButtRunSolve").icon().pixmap(16).toImage());
    auto& toolBar = Child<QToolBar>(*form, "ToolBar1");
    const QList<QAction*> tools = toolBar.actions();
    // Finds the toolbar action whose widget is the solve button; the step button must be the very
    // next tool.
    const auto solveAt = std::find_if(tools.begin(), tools.end(), [&](QAction* a) {
        return toolBar.widgetForAction(a) == &Button("ToolButtRunSolve");
    });
    ASSERT_NE(solveAt + 1, tools.end());
    EXPECT_EQ(toolBar.widgetForAction(*(solveAt + 1)), &button);

    // These checks are shared by every way of starting a step solve: the journal page is shown,
    // the heading is at the top, and the roots table and the end line are present.
    const auto expectJournalAtSection = [&](const char* how) {
        EXPECT_EQ(Page(), 2) << how;
        // The heading is the top line, or as near the top as the end of the
        // journal lets it be.
        auto& memo = Child<QPlainTextEdit>(*form, "MemoReport");
        // The block under point (2, 2) of the viewport is the first visible line.
        const QTextBlock top = memo.cursorForPosition(QPoint(2, 2)).block();
        // The search runs from the end so the latest section is found, because earlier step solves
        // in this test leave their own sections above it.
        QTextBlock heading = memo.document()->lastBlock();
        while (heading.isValid() && heading.text().toStdString() != kStepsHeading)
            heading = heading.previous();
        ASSERT_TRUE(heading.isValid()) << how;
        const QScrollBar& bar = *memo.verticalScrollBar();
        // When the heading is among the last lines, the scroll bar stops at its maximum and the
        // top line is an earlier block; either state passes.
        EXPECT_TRUE(top == heading || (bar.value() == bar.maximum() && top.blockNumber() < heading.blockNumber()))
            << how << ": top line " << top.text().toStdString();
        EXPECT_TRUE(program.JournalHas(" ТАБЛИЦА КОРНЕЙ СИСТЕМЫ УРАВНЕНИЙ В ДЕКАРТОВЫХ и ПОЛЯРНЫХ КООРДИНАТАХ ")) << how;
        EXPECT_TRUE(program.JournalHas(" КОНЕЦ ПОШАГОВОГО РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ ")) << how;
    };
    NewSystem("3", true);
    // Clears the new-system step's boxes so the count below covers only the solve.
    boxes.Clear();
    program.ActivateMainWindow();
    QTest::keyClick(form.get(), Qt::Key_F9, Qt::ShiftModifier);
    expectJournalAtSection("short cut");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Information);
    EXPECT_FALSE(form->RootGrid().Cell(2, 3).empty());

    // A 9-equation system is still within the 10-equation limit named in the warning below.
    NewSystem("9", true);
    Click(button);
    expectJournalAtSection("tool button");

    // A stop shows the journal too: the section says where and why.
    NewSystem("2", false);
    item.trigger();
    expectJournalAtSection("stop");
    EXPECT_TRUE(program.JournalHas(" ОБРАТНЫЙ ХОД не выполнялся: исключение остановлено."));

    // 25 equations exceed the step limit, so there is one warning, nothing is solved, and the page
    // stays at 0.
    NewSystem("25", true);
    boxes.Clear();
    item.trigger();
    EXPECT_EQ(boxes.boxes(), (std::vector<testing_support::RecordingBoxes::Box>{
                                 {MsgKind::Warning, "ПОШАГОВОЕ РЕШЕНИЕ ДОСТУПНО ДЛЯ СИСТЕМ ИЗ НЕ БОЛЕЕ ЧЕМ 10 УРАВНЕНИЙ",
                                  false}}));
    EXPECT_EQ(Page(), 0);
}

TEST_F(MainWindowTest, FailedSolveStaysOnThePage)
{
    // With no system at all, F9 shows only the not-formed message and keeps page 0.
    PressF9();  // no system yet
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "ИСХОДНЫЕ ДАННЫЕ НЕ СФОРМИРОВАНЫ\r\nВыполните создание или загрузку системы"}));
    EXPECT_EQ(Page(), 0);
    // A non-random 3-row system is refused as badly conditioned, and again the roots page is not
    // shown.
    NewSystem("3", false);
    boxes.Clear();
    Solve();
    EXPECT_TRUE(boxes.Texts().at(0).starts_with("МАТРИЦА системы ПЛОХО ОБУСЛОВЛЕНА."));
    EXPECT_EQ(Page(), 0);
}

TEST_F(MainWindowTest, RoadOfOneLoad)
{
    NewSystem("3", true);
    const std::string before = form->EquationGrid().Cell(2, 3);
    const std::string file = dir.File("система");
    // Save As appends ".esm" to "система"; the title shows that name, and the box shows it with
    // the extension upper-cased.
    ChooseFile("SaveDialog", file, [&] { program.Action("MMSaveAs").trigger(); });
    EXPECT_EQ(form->windowTitle(), " v.1.04. Система линейных уравнений файл : система.esm");
    EXPECT_EQ(boxes.Texts().back(), " УСПЕШНО СОХРАНЕН ФАЙЛ : система.ESM");

    // A new system drops the file name from the title, so the load below must set it again.
    NewSystem("2", false);
    EXPECT_EQ(form->windowTitle(), " v.1.04. Система линейных уравнений файл : (отсутствует)");
    ChooseFile("OpenDialog", file + ".esm", [&] { Click(Button("ToolButtLoadSet")); });
    EXPECT_EQ(form->EquationGrid().Cell(2, 3), before);
    EXPECT_EQ(ESet.NRows, 3);
    EXPECT_EQ(form->windowTitle(), " v.1.04. Система линейных уравнений файл : система.esm");
    EXPECT_EQ(boxes.Texts().back(), " УСПЕШНО ЗАГРУЖЕН ФАЙЛ : система.ESM");

    // Save writes back without a question; a name that names no file loads nothing.
    boxes.Clear();
    // The file is already named, so plain Save writes it without any dialog and shows only its
    // success box.
    program.Action("MMFileSaveFile").trigger();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{" УСПЕШНО СОХРАНЕН ФАЙЛ : система.ESM"});
    // Moving to page 2 first makes the failed load's return to page 0 visible.
    Child<QTabWidget>(*form, "PageControl1").setCurrentIndex(2);
    // A missing file gives the not-loaded message and leaves the loaded 3-row system as it was.
    ChooseFile("OpenDialog", dir.File("absent.esm"), [&] { program.Action("MMOpenFile").trigger(); });
    EXPECT_EQ(boxes.Texts().back(), " ЗАПРОШЕННЫЙ ФАЙЛ НЕ ЗАГРУЖЕН");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(ESet.NRows, 3);
}

// A NaN in a damaged file loads bit for bit; the solve then stops before
// the elimination with one warning naming the entry as the grid's headers
// count, and the roots page is not shown.
TEST_F(MainWindowTest, ValueThatIsNotANumberStopsTheSolveWithOneWarning)
{
    NewSystem("3", true);
    const std::string file = dir.File("damaged.esm");
    ChooseFile("SaveDialog", file, [&] { program.Action("MMSaveAs").trigger(); });
    // The bytes are changed in the saved file and written back, so only the loader sees the
    // damage.
    std::string bytes = testing_support::ReadFile(file);
    // The Re field of entry [1][2]: record 1 + 1 * 4 + 2, 12 bytes in.
    const char nan[10] = {0, 0, 0, 0, 0, 0, 0, '\xC0', '\xFF', '\x7F'};
    // The offset is 56 * 7 + 12 = 404; replacing 10 bytes with 10 keeps the file's length
    // unchanged.
    bytes.replace(56 * (1 + 1 * 4 + 2) + 12, 10, nan, 10);
    testing_support::WriteFile(file, bytes);
    ChooseFile("OpenDialog", file, [&] { program.Action("MMOpenFile").trigger(); });
    ASSERT_EQ(boxes.Texts().back(), " УСПЕШНО ЗАГРУЖЕН ФАЙЛ : DAMAGED.ESM");
    // The loader keeps the value as NaN instead of refusing the file.
    EXPECT_TRUE(std::isnan(ESet.A[1][2].Re));

    boxes.Clear();
    PressF9();
    // Row 1 and column 2 are ESet.A[1][2]'s zero-based indices; the grid headers checked below
    // count the same way, with grid row 2 headed "A [ 1, i ]" and grid column 3 headed "X2 ( i = 2
    // )".
    const std::string text = " В СИСТЕМЕ ЕСТЬ НЕЧИСЛОВОЕ ИЛИ БЕСКОНЕЧНОЕ ЗНАЧЕНИЕ: СТРОКА 1, СТОЛБЕЦ 2";
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, MsgKind::Warning);
    EXPECT_EQ(boxes.boxes()[0].text, text);
    EXPECT_EQ(Page(), 0);
    const auto lines = program.Journal();
    // The warning reaches the journal exactly once; a second copy would fail the count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), text), 1);
    EXPECT_EQ(form->EquationGrid().Cell(0, 2), "A [ 1, i ]");
    EXPECT_EQ(form->EquationGrid().Cell(3, 0), "X2   ( i = 2 )");

    // Saved again, the file keeps the NaN's bits.
    boxes.Clear();
    // Saving the loaded system again must give the same bytes, NaN included.
    program.Action("MMFileSaveFile").trigger();
    EXPECT_EQ(testing_support::ReadFile(file), bytes);
}

// Open of a FIFO returns at once with the open error, as for a file that
// cannot be read, instead of waiting for a writer for ever.
TEST_F(MainWindowTest, OpenOfAFifoFailsAtOnce)
{
    NewSystem("3", true);
    const std::string fifo = dir.File("pipe.esm");
    // mkfifo returns 0 on success, and the ASSERT ends the test if the FIFO could not be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    boxes.Clear();
    ChooseFile("OpenDialog", fifo, [&] { program.Action("MMOpenFile").trigger(); });
    // There are three boxes in order: the open error, the fallback to a minimal system, and the
    // not-loaded message.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{" OPEN I/O ERROR.\r\n ОШИБКА ОТКРЫТИЯ ФАЙЛА ПО ЧТЕНИЮ.",
                                                       " БУДЕТ СОЗДАНА НОВАЯ МИНИМАЛЬНАЯ СИСТЕМА УРАВНЕНИЙ",
                                                       " ЗАПРОШЕННЫЙ ФАЙЛ НЕ ЗАГРУЖЕН"}));
    // The fallback minimal system has 2 rows and replaces the 3-row one.
    EXPECT_EQ(ESet.NRows, 2);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothing)
{
    NewSystem("2", false);
    const auto lines = program.Journal().size();
    auto& open = Child<QFileDialog>(*form, "OpenDialog");
    // reject() closes the dialog from inside its modal loop, as the user's Cancel does.
    DriveModal(open, [&] { program.Action("MMOpenFile").trigger(); }, [&] { open.reject(); });
    EXPECT_EQ(program.Journal().size(), lines + 5) << "the section's start and end only";
    EXPECT_EQ(open.windowTitle(), "ЗАГРУЗИТЬ ESet ИЗ ФАЙЛА");
    EXPECT_EQ(open.nameFilters(), QStringList{"ESet matrix files (*.esm)"});
    auto& save = Child<QFileDialog>(*form, "SaveDialog");
    DriveModal(save, [&] { program.Action("MMSaveAs").trigger(); }, [&] { save.reject(); });
    EXPECT_EQ(save.windowTitle(), "СОХРАНИТЬ ESet КАК ...");
    // Cancelling Save As adds no journal lines to the five from the cancelled open, and neither
    // cancel shows a box.
    EXPECT_EQ(program.Journal().size(), lines + 5);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindowTest, CellEditCartesianAndPolarDegrees)
{
    NewSystem("2", false);
    auto& grid = form->EquationGrid();
    // Grid row 2, column 3 is ESet.A[1][2]; the edit dialog works on the grid's current cell.
    grid.SetRow(2);
    grid.SetCol(3);
    DriveModal(*cellEdit, [&] { Child<QAction>(*form, "PMESetCellEdit").trigger(); }, [&] {
        TypeOver(Child<QLineEdit>(*cellEdit, "EditNewXrm"), "1.5");
        TypeOver(Child<QLineEdit>(*cellEdit, "EditNewXip"), "-2");
        Click(Child<QWidget>(*cellEdit, "OKBtn"));
    });
    // The Cartesian entry 1.5 and -2 is shown with six decimals and the imaginary part's sign
    // before J.
    EXPECT_EQ(grid.Cell(3, 2), "1.500000 - J 2.000000");
    EXPECT_EQ(ESet.A[1][2].Re, 1.5L);

    grid.SetRow(1);
    grid.SetCol(1);
    DriveModal(*cellEdit, [&] { Child<QAction>(*form, "PMESetCellEdit").trigger(); }, [&] {
        // Index 1 in the two lists switches to polar entry in degrees, so "2" and "90" give module
        // 2 at 90 degrees.
        Pick(Child<QComboBox>(*cellEdit, "CBoxCVPCrd"), 1);
        Pick(Child<QComboBox>(*cellEdit, "CBoxCVPPG"), 1);
        TypeOver(Child<QLineEdit>(*cellEdit, "EditNewXrm"), "2");
        TypeOver(Child<QLineEdit>(*cellEdit, "EditNewXip"), "90");
        Click(Child<QWidget>(*cellEdit, "OKBtn"));
    });
    // The real part comes out only near 0, so it is compared within 1e-15, while Im and Module are
    // compared exactly.
    EXPECT_NEAR(static_cast<double>(ESet.A[0][0].Re), 0, 1e-15);
    EXPECT_EQ(ESet.A[0][0].Im, 2);
    EXPECT_EQ(ESet.A[0][0].Module, 2);
    EXPECT_EQ(grid.Cell(1, 1), "0.000000 + J 2.000000");

    // The last-edited-cell button returns to that cell.
    grid.SetRow(2);
    // The grid is moved off the cell first, so the button's return to row 1, column 1 (the last
    // cell edited) can be seen.
    Click(Button("SpeedButton1"));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(MainWindowTest, CellClearAnsweredYesAndNo)
{
    NewSystem("3", true);
    auto& grid = form->EquationGrid();
    // Grid row 3, column 4 is ESet.A[2][3]; the question names it by the zero-based indices 2 and
    // 3.
    grid.SetRow(3);
    grid.SetCol(4);
    const std::string before = grid.Cell(4, 3);
    // With no answer queued the recorder answers no, so this first clear leaves the cell;
    // AnswerNext(true) makes the next question answered yes.
    Child<QAction>(*form, "PMESetCellClear").trigger();
    EXPECT_EQ(boxes.boxes().back().text, "ОЧИСТИТЬ ДАННЫЕ В СТРОКЕ = 2, КОЛОНКЕ = 3 ?");
    EXPECT_EQ(grid.Cell(4, 3), before);
    boxes.AnswerNext(true);
    Child<QAction>(*form, "PMESetCellClear").trigger();
    EXPECT_EQ(grid.Cell(4, 3), "0.000000 + J 0.000000");
    EXPECT_EQ(ESet.A[2][3].Re, 0);
}

TEST_F(MainWindowTest, NavigationButtons)
{
    NewSystem("5", false);
    auto& grid = form->EquationGrid();
    // With 5 equations the grid has rows 1 to 5 and columns 1 to 6, the last holding the free
    // terms.
    grid.SetCol(2);
    Click(Button("SButtToEndRow"));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 2);
    Click(Button("SButtToEndCol"));
    EXPECT_EQ(grid.Col(), 6);
    Click(Button("SButtToBegRow"));
    EXPECT_EQ(grid.Row(), 1);
    Click(Button("SButtToBegCol"));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(Text("STextShowIP"), " + J 0.0000000000000000");
}

TEST_F(MainWindowTest, MarksAndBothVectorViews)
{
    NewSystem("3", true);
    Solve();
    auto& roots = form->RootGrid();
    roots.SetRow(1);
    // In the roots grid, column 1 carries X marks and column 3 B marks; row 3 gets both and then
    // loses B, keeping only its X mark.
    Child<QAction>(*form, "PM2SelectB").trigger();
    roots.SetRow(3);
    Child<QAction>(*form, "PM2SelectX").trigger();
    Child<QAction>(*form, "PM2SelectB").trigger();
    Child<QAction>(*form, "PM2DeSelectB").trigger();
    EXPECT_EQ(roots.Cell(3, 1), " +++");
    EXPECT_EQ(roots.Cell(1, 3), " +++");
    EXPECT_EQ(roots.Cell(3, 3), "");

    // Index 1 draws only the marked vectors: the marks on rows 1 and 3 become "b0" and "X2",
    // counted from 0.
    Pick(Child<QComboBox>(*form, "CBoxVectSelect"), 1);
    Pick(Child<QComboBox>(*form, "CBoxYScale"), 3);
    Click(Button("TBVectorsShow"));
    ASSERT_EQ(VectorSigns.size(), 2u);
    EXPECT_EQ(VectorSigns[0].Text, "b0");
    EXPECT_EQ(VectorSigns[1].Text, "X2");
    // With 3 equations, A[0][3] is the first equation's free term; at scale index 3 it is drawn
    // multiplied by 0.1.
    EXPECT_EQ(VectorPoints[0].X, ESet.A[0][3].Re * 0.1L) << "the free term at the chosen scale";

    Pick(Child<QComboBox>(*form, "CBoxVectSelect"), 0);
    Click(Button("TBVectorsShow"));
    // Index 0 draws all three roots, whatever the marks.
    EXPECT_EQ(VectorPoints.size(), 3u);
    EXPECT_TRUE(VectorsGraph->HasScale());
    Click(Button("TBVectorsClear"));
    EXPECT_FALSE(VectorsGraph->HasScale());

    // A ".jpeg" name is written with ".jpg".
    ChooseFile("SaveDialog", dir.File("roots.jpeg"), [&] { Click(Button("TBVectorsSave")); });
    EXPECT_TRUE(std::filesystem::exists(dir.File("roots.jpg")));
    EXPECT_TRUE(boxes.boxes().size() == 1u) << "only the solve's box";
}

// The picture's file is replaced only when the user agrees, whether it was
// chosen in the dialog by its own name or comes from another one.
TEST_F(MainWindowTest, SavingTheDiagramAsksBeforeReplacingAFile)
{
    // Each of the three names ends as pic.jpg, so each must find the old file and ask first.
    for (const char* chosen : {"pic.old.jpeg", "pic.jpg", "pic"}) {
        SCOPED_TRACE(chosen);
        // The old file is written again in every round, because the previous round replaced it.
        testing_support::WriteFile(dir.File("pic.jpg"), "old");
        boxes.Clear();
        ChooseFile("SaveDialog", dir.File(chosen), [&] { Click(Button("TBVectorsSave")); });
        // The default answer no keeps "old"; the second try answers yes, and the content changes.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes().back().text, "ФАЙЛ: pic.jpg\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?");
        EXPECT_EQ(testing_support::ReadFile(dir.File("pic.jpg")), "old");
        boxes.AnswerNext(true);
        ChooseFile("SaveDialog", dir.File(chosen), [&] { Click(Button("TBVectorsSave")); });
        EXPECT_NE(testing_support::ReadFile(dir.File("pic.jpg")), "old");
    }
}

TEST_F(MainWindowTest, ADiagramNameStartingWithADotIsRefusedWithAMessage)
{
    // Both names start with a dot, and the second also has an extra part before its extension.
    for (const char* chosen : {".jpg", ".old.jpeg"}) {
        SCOPED_TRACE(chosen);
        boxes.Clear();
        ChooseFile("SaveDialog", dir.File(chosen), [&] { Click(Button("TBVectorsSave")); });
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes().back().text,
                  std::string("ГРАФИК НЕ СОХРАНЕН:\r\nИМЯ ФАЙЛА ") + chosen + "\r\nНАЧИНАЕТСЯ С ТОЧКИ");
        EXPECT_TRUE(testing_support::FolderContents(dir.path()).empty());
    }
}

TEST_F(MainWindowTest, DisplayParameters)
{
    NewSystem("3", true);
    Solve();
    // Each pair is a list's object name and the index picked in the parameters dialog.
    program.ShowParameters({{"CBoxMSel", 1}, {"CBoxVPCrd", 1}, {"CBoxVPPG", 1}, {"CBoxVPPrc", 3}});
    EXPECT_EQ(Text("STextShowMSel"), " Гаусова система");
    EXPECT_EQ(Text("STextShowVPCrd"), " Полярные коорд.");
    EXPECT_EQ(Text("STextShowVPPrc"), " EXP 8 цифр");
    EXPECT_EQ(Text("STextShowVPPG"), " Градусы");
    EXPECT_EQ(Page(), 1) << "the page does not change";
    TComplex g = ESet.G[2][2];
    // With the working matrix shown, Cell(3, 3) displays G[2][2]; the expected text comes from the
    // same formatter with the picked settings, and the exponent and the degree sign show that they
    // took effect.
    EXPECT_EQ(form->EquationGrid().Cell(3, 3), FormatComplex(g, TShowCTRL{1, 0, 3, true}));
    EXPECT_NE(form->EquationGrid().Cell(3, 3).find("e+"), std::string::npos);
    EXPECT_NE(form->EquationGrid().Cell(3, 3).find("°"), std::string::npos);
}

TEST_F(MainWindowTest, AShownWorkingMatrixFollowsTheSolve)
{
    NewSystem("3", true);
    // The working matrix is chosen before the solve, so afterwards every cell must show the solved
    // G.
    program.ShowParameters({{"CBoxMSel", 1}});
    ASSERT_EQ(Text("STextShowMSel"), " Гаусова система");
    Solve();
    // Rows 1 to 3 and columns 1 to 4 cover the whole 3-equation system, free terms included.
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(form->EquationGrid().Cell(col, row),
                      FormatComplex(ESet.G[std::size_t(row - 1)][std::size_t(col - 1)], ShowCTRL))
                << row << "," << col;
    }
}

TEST_F(MainWindowTest, JournalClearAndSave)
{
    NewSystem("2", false);
    // Clearing returns the journal to its 2 start-up lines.
    Click(Button("SButtNewReport"));
    EXPECT_EQ(program.Journal().size(), 2u);
    // "journal" has no extension; the save adds ".txt".
    ChooseFile("SaveDialog", dir.File("journal"), [&] { program.Action("MMReportSaveAs").trigger(); });
    EXPECT_EQ(boxes.Texts().back(), " ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ journal.txt");
    EXPECT_EQ(Child<QFileDialog>(*form, "SaveDialog").windowTitle(), "СОХРАНИТЬ ЖУРНАЛ КАК ...");
    const std::string saved = testing_support::ReadFile(dir.File("journal.txt"));
    // Lines end in CR LF, and the file holds 5 line feeds in all.
    EXPECT_TRUE(saved.ends_with("\r\n"));
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 5);
    // The menu's clear gives the same 2-line journal as the button.
    program.Action("MMReportClear").trigger();
    EXPECT_EQ(program.Journal().size(), 2u);
}

TEST_F(MainWindowTest, DebugModeTracesAndPauses)
{
    // The check box turns the shared debug mode on; the fixture's destructor turns it off even if
    // an expectation here fails.
    Click(Child<QCheckBox>(*form, "ChBoxDebugOn"));
    EXPECT_TRUE(DebugMode());
    NewSystem("2", false);
    bool traced = false;
    // Any journal line that starts with the debug marker shows that tracing ran.
    for (const auto& line : program.Journal())
        traced = traced || line.find(" *** DEBUG *** ") == 0;
    EXPECT_TRUE(traced);
    // The test environment records the pauses asked for, and the first one recorded is 3000.
    EXPECT_FALSE(env.sleeps().empty());
    EXPECT_EQ(env.sleeps().front(), 3000);
    Click(Child<QCheckBox>(*form, "ChBoxDebugOn"));
    EXPECT_FALSE(DebugMode());
}

TEST_F(MainWindowTest, AboutAndExit)
{
    DriveModal(*about, [&] { program.Action("MMHelpAbout").trigger(); }, [&] {
        // The label's presence is checked with findChild before its text is read.
        EXPECT_NE(about->findChild<QLabel*>("Version"), nullptr);
        EXPECT_EQ(Child<QLabel>(*about, "Version").text(), "Version: 1.04.  2010г");
        Click(Child<QWidget>(*about, "OKButton"));
    });
    // Exit hides the form; only its visibility is checked afterwards.
    program.Action("MMExit").trigger();
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
