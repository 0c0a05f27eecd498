// The main window and the dialogs at their default sizes, in whatever fonts
// the machine has: every control is shown inside its window and every text
// has the room it needs. CTest runs these once with the installed fonts and
// once with DejaVu alone.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "commands/NewESet.h"
#include "graph/GraphXYv03.h"
#include "graph/ShowGraphXY01.h"
#include "journal/Progress.h"
#include "model/MAINDATA.h"
#include "platform/Regional.h"
#include "tests/graph/SurfacePixels.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "tests/ui/ProgramWindow.h"
#include "ui/StringGridView.h"
#include "ui/TextFit.h"

using testing_support::Child;
using testing_support::Type;

namespace {

// The named controls of each page, and those around the pages.
const std::vector<const char*> kFrameControls = {
    "ToolButtNewESet", "ToolButtLoadSet", "ToolButtSavESet", "ToolButtRunSolve", "PanIndicators", "ChBoxDebugOn",
    "STxtPrMsg", "PrBarRun", "STextShowVPCrd", "STextShowVPMod", "STextShowVPPrc", "STextShowVPPG", "PageControl1",
    "StatusBar"};
// Each inner list belongs to the PageControl1 page at the same index. ExpectEveryControlShown
// shows one page at a time and checks its list together with kFrameControls.
const std::vector<std::vector<const char*>> kPageControls = {
    {"TSheetESet", "Panel1", "SButtShowParm", "STextShowMSel", "LabelReMd", "STextShowRM", "LabelImPh",
     "STextShowIP", "SButtToBegRow", "SButtToBegCol", "SpeedButton1", "SButtToEndCol", "SButtToEndRow", "Panel2",
     "GridESET"},
    {"TSheetESetRoots", "GridROOT", "PanVectorsControl", "ToolBarVectors", "TBVectorsSave", "TBVectorsClear",
     "TBVectorsShow", "CBoxVectSelect", "LabelYScale", "CBoxYScale", "PanVectors", "LabelVectors"},
    {"TSheetReport", "PanReportControls", "SButtNewReport", "SButtSaveReport", "MemoReport"}};

// Measures with the widget's own font, so each control is judged in the font it actually draws
// with.
int Advance(const QWidget& widget, const QString& text) { return widget.fontMetrics().horizontalAdvance(text); }

// The width a label leaves its text: the contents less margins and indent.
int TextRoom(const QLabel& label)
{
    // A negative indent means QLabel chooses its own: half the width of an 'x' when the label has
    // a frame, otherwise none. For example, contents 120 px wide, margin 2 and a framed 'x' of 7
    // px leave 120 − 4 − 3 = 113 px.
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label.contentsRect().width() - 2 * label.margin() - indent;
}

// Each candidate text is set and measured in turn, and the shown text is restored afterwards so
// later checks see the label as it was.
void ExpectLabelFits(QLabel& label, const QStringList& texts)
{
    const QString shown = label.text();
    for (const QString& text : texts) {
        label.setText(text);
        EXPECT_LE(Advance(label, text), TextRoom(label))
            << label.objectName().toStdString() << ": '" << text.toStdString() << "'";
    }
    label.setText(shown);
}

void ExpectItemsFit(const QComboBox& combo)
{
    // The option is filled from the combo, so subControlRect returns the edit field in the combo's
    // own style. Items must fit that field, which excludes the drop-down arrow.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const int field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    for (int item = 0; item < combo.count(); ++item)
        EXPECT_LE(Advance(combo, combo.itemText(item)), field)
            << combo.objectName().toStdString() << ": '" << combo.itemText(item).toStdString() << "'";
}

// Every header text of the grid within its section, and the given cell texts
// within their columns.
void ExpectGridFits(StringGridView& view, const std::map<int, QString>& cellTexts = {})
{
    const QHeaderView& columns = *view.horizontalHeader();
    const QHeaderView& rows = *view.verticalHeader();
    const int headerMargin = view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &columns);
    QAbstractItemModel& model = *view.model();
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString text = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // ASSERT leaves the function at the first failure, so one bad header does not report again
        // for each of a thousand rows.
        ASSERT_LE(Advance(columns, text) + 2 * headerMargin, columns.sectionSize(c))
            << view.objectName().toStdString() << " column " << c << ": '" << text.toStdString() << "'";
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString text = model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
        // All row headers share one width, so each row's text is checked against the header's
        // width.
        ASSERT_LE(Advance(rows, text) + 2 * headerMargin, rows.width())
            << view.objectName().toStdString() << " row " << r << ": '" << text.toStdString() << "'";
    }
    // A cell's text keeps a focus margin on both sides and the grid line.
    const int cellMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (const auto& [column, text] : cellTexts)
        EXPECT_LE(Advance(view, text) + 2 * cellMargin + 1, columns.sectionSize(column))
            << view.objectName().toStdString() << " column " << column << ": '" << text.toStdString() << "'";
}

// The window, its named controls, the pages and the sizes in force.
class LayoutFitTest : public ::testing::Test {
protected:
    // Processing pending events lets the layout settle before any size is read.
    LayoutFitTest() : program(2026), form(*program.form) { QApplication::processEvents(); }

    void ShowPage(int page)
    {
        Child<QTabWidget>(form, "PageControl1").setCurrentIndex(page);
        QApplication::processEvents();
    }
    void ExpectShownInside(const char* name)
    {
        const auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
        // mapTo gives the control's top-left corner in window coordinates, and the control's whole
        // rectangle must lie within the window.
        const QRect inWindow(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(form.rect().contains(inWindow)) << name << " lies at " << inWindow.x() << "," << inWindow.y()
                                                    << " " << inWindow.width() << "x" << inWindow.height();
        EXPECT_FALSE(inWindow.isEmpty()) << name;
    }
    void ExpectEveryControlShown()
    {
        for (std::size_t page = 0; page < kPageControls.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            ShowPage(int(page));
            for (const char* name : kFrameControls)
                ExpectShownInside(name);
            for (const char* name : kPageControls[page])
                ExpectShownInside(name);
        }
    }

    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::ProgramWindow program;
    TSDIAppForm& form;
};

TEST_F(LayoutFitTest, EveryControlIsShownInsideTheWindowAtTheDefaultAndTheLeastSize)
{
    // Prints which family stands in for Arial, so a failure can be tied to the fonts of the
    // machine it ran on.
    std::cout << "Arial is drawn in " << QFontInfo(QFont(QStringLiteral("Arial"))).family().toStdString()
              << "; the least window is " << form.minimumWidth() << " x " << form.minimumHeight() << "\n";
    {
        SCOPED_TRACE("default size");
        // The window opens 792 px wide unless its minimum width is larger.
        EXPECT_EQ(form.width(), std::max(792, form.minimumWidth()));
        ExpectEveryControlShown();
    }
    {
        SCOPED_TRACE("least size");
        // Shrinking to the minimum size and settling the layout checks that the layout holds at
        // its tightest as well.
        form.resize(form.minimumSize());
        QApplication::processEvents();
        ExpectEveryControlShown();
    }
}

TEST_F(LayoutFitTest, EveryTextFitsItsRoomWithAThousandEquations)
{
    // A thousand equations make the row headers four digits wide, the widest this test checks.
    TNewESetCTRL request{1000, 1001, false};
    ASSERT_TRUE(NewESet(ESet, request, form.EquationGrid(), form.RootGrid(), ShowCTRL));
    // Rows 1, 334, 667 and 1000 get " +++" in grid columns 1 and 3. These are model columns 0 and
    // 2 in the check at the end.
    for (int row = 1; row <= 1000; row += 333) {
        form.RootGrid().SetCell(1, row, " +++");
        form.RootGrid().SetCell(3, row, " +++");
    }
    QApplication::processEvents();

    // TextsOf supplies every text each status label can show, so the widest one is checked
    // whatever is shown now.
    ExpectLabelFits(Child<QLabel>(form, "STextShowVPCrd"), TextsOf(CoordsTexts));
    ExpectLabelFits(Child<QLabel>(form, "STextShowVPMod"), TextsOf(ModeTexts));
    ExpectLabelFits(Child<QLabel>(form, "STextShowVPPrc"), TextsOf(PrecisionTexts));
    ExpectLabelFits(Child<QLabel>(form, "STextShowVPPG"), TextsOf(PhaseUnitTexts));
    ExpectLabelFits(Child<QLabel>(form, "STextShowMSel"), TextsOf(MatrixSelTexts));
    // Each progress message the status label can show, with or without its leading space.
    ExpectLabelFits(Child<QLabel>(form, "STxtPrMsg"),
                    {" Новое отображение", " Создание системы", " Загрузка из файла", " Сохранение в файл",
                     " Решение системы", " Сохранение журнала", " Сохранение графика", " Пошаговое решение",
                     "LoadESetBodyFromFile", "ShowESetRootsToGrid"});
    // The widest values written in full: a sign, eighteen digits and sixteen decimals.
    ExpectLabelFits(Child<QLabel>(form, "STextShowRM"), {"-999999999999999999,0000000000000000"});
    ExpectLabelFits(Child<QLabel>(form, "STextShowIP"), {" - J 999999999999999999,0000000000000000"});
    // These captions never change, so each is checked against its own text.
    for (const char* name : {"LabelReMd", "LabelImPh", "LabelYScale"}) {
        auto& label = Child<QLabel>(form, name);
        ExpectLabelFits(label, {label.text()});
    }
    ExpectItemsFit(Child<QComboBox>(form, "CBoxVectSelect"));
    ExpectItemsFit(Child<QComboBox>(form, "CBoxYScale"));

    ExpectGridFits(Child<StringGridView>(form, "GridESET"));
    ExpectGridFits(Child<StringGridView>(form, "GridROOT"), {{0, " +++"}, {2, " +++"}});
    // Confirms the grid really has a thousand rows, so the header checks above saw four-digit
    // numbers.
    EXPECT_EQ(Child<StringGridView>(form, "GridESET").verticalHeader()->count(), 1000);
}

TEST_F(LayoutFitTest, RootsSplitterStartsAtTheDrawnColumnAndLetsTheGridWiden)
{
    ShowPage(1);
    auto& splitter = Child<QSplitter>(form, "SplitterRoots");
    auto& grid = Child<QWidget>(form, "GridROOT");
    const int left = splitter.sizes().at(0);
    EXPECT_GE(left, 305);
    // The roots grid's pane starts 305 px wide unless its widget needs more.
    EXPECT_EQ(left, std::max(305, splitter.widget(0)->minimumWidth()));
    EXPECT_EQ(grid.width(), left);
    // Moving 150 px from the right pane to the left one must widen the grid by the same amount.
    splitter.setSizes({left + 150, splitter.sizes().at(1) - 150});
    QApplication::processEvents();
    EXPECT_EQ(grid.width(), left + 150);
    ExpectShownInside("PanVectors");
}

TEST_F(LayoutFitTest, StatusTextShowsItsLightGreenInTheToolBar)
{
    auto& status = Child<QLabel>(form, "STxtPrMsg");
    // A point of the text's field right of its words.
    const QPoint inside = status.mapTo(&form, QPoint(status.width() - 6, status.height() / 2));
    ShowProgressMsg(" Решение системы");
    EXPECT_EQ(form.grab().toImage().pixelColor(inside), QColor(192, 220, 192));
    // The colour is checked in the whole window's image as well as the label's own, so the label
    // is not hidden by anything drawn over it.
    EXPECT_EQ(status.grab().toImage().pixelColor(status.width() - 6, status.height() / 2), QColor(192, 220, 192));
    // An empty message must take the colour away again.
    ShowProgressMsg("");
    EXPECT_NE(form.grab().toImage().pixelColor(inside), QColor(192, 220, 192));
}

TEST_F(LayoutFitTest, ScaleChosenWithTheKeyboardShowsMarkedVectorsAtThatScale)
{
    // With a comma separator, the scale items and the graph title read "0,1" and the like.
    platform::SetDecimalSeparator(',');
    TNewESetCTRL request{3, 4, true};
    ESet.MaxReCoeff = ESet.MaxImCoeff = 1;
    ESet.MaxReRoots = ESet.MaxImRoots = 10;
    ASSERT_TRUE(NewESet(ESet, request, form.EquationGrid(), form.RootGrid(), ShowCTRL));
    // Solving switches to the roots page, as the next assertion requires.
    form.DoSolveESet();
    ASSERT_EQ(Child<QTabWidget>(form, "PageControl1").currentIndex(), 1);
    auto& roots = form.RootGrid();
    roots.SetRow(1);
    // These two pop-up actions mark vectors for the current row, so "Отмеченное" has something to
    // show.
    Child<QAction>(form, "PM2SelectX").trigger();
    Child<QAction>(form, "PM2SelectB").trigger();

    form.activateWindow();
    // Keys reach the combos only once the window is really active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto& select = Child<QComboBox>(form, "CBoxVectSelect");
    auto& scale = Child<QComboBox>(form, "CBoxYScale");
    select.setFocus();
    QTest::keyClick(&select, Qt::Key_Down);
    EXPECT_EQ(select.currentText(), "Отмеченное");
    QTest::keyClick(&select, Qt::Key_Tab);
    // The Tab order must lead from the selection box to the scale box.
    ASSERT_EQ(QApplication::focusWidget(), &scale) << "Tab reaches the scale box";
    QTest::keyClick(&scale, Qt::Key_Down);
    EXPECT_EQ(scale.currentText(), "0,1");
    // Two Backtabs move focus through the selection box back to the show button, and Space presses
    // it.
    QTest::keyClick(&scale, Qt::Key_Backtab);
    QTest::keyClick(&select, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &Child<QToolButton>(form, "TBVectorsShow"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    ASSERT_EQ(VectorSigns.size(), 2u);
    // The second point's X is the free term A[0][3] scaled by the 0,1 chosen above.
    EXPECT_EQ(VectorPoints[1].X, ESet.A[0][3].Re * 0.1L) << "the free term at a tenth";
    const std::string title = "Вектора отмеченных корней (масш. = 1)  и  свободных членов (масш. = 0,1)";
    // The title with both scales must appear in the drawn graph in the given colours.
    EXPECT_TRUE(PatchAt(SurfaceOf(*VectorsGraph), TextPatch(title, 0x00800000, 0x00C8C8C8), 8, 4));
    EXPECT_TRUE(boxes.boxes().size() == 1u) << "only the solve's box";
}

// A scale typed as a number picks the item that reads as it, with either
// decimal separator: the point of a locale like en_US stands for the comma.
TEST_F(LayoutFitTest, ScaleTypedAsANumberPicksThatScale)
{
    ShowPage(1);
    auto& scale = Child<QComboBox>(form, "CBoxYScale");
    scale.setFocus();
    // Typing with a point must still select the item written with a comma.
    Type(scale, QStringLiteral("0.01"));
    EXPECT_EQ(scale.currentText(), "0,01");
}

// Each dialog's controls lie inside it, its plain labels keep clear of each
// other and of the other controls, and every text has its room.
TEST(DialogLayoutFit, LabelsAndItemsFitAndKeepClear)
{
    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;  // the cell-edit dialog warns that it has no cell
    TNewESetForm newESet;
    TESetEditForm cellEdit;
    TFormShowCTRL showCTRL;
    // All three dialogs go through the same checks, each shown and settled before it is measured.
    for (QDialog* dialog : {static_cast<QDialog*>(&newESet), static_cast<QDialog*>(&cellEdit),
                            static_cast<QDialog*>(&showCTRL)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        QApplication::processEvents();
        EXPECT_GE(dialog->width(), dialog->minimumWidth());
        // Only direct children are checked here, so controls nested in a container are judged as
        // part of it.
        const QList<QWidget*> children = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            const QRect box = child->geometry();
            EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();
            EXPECT_TRUE(dialog->rect().contains(box)) << child->objectName().toStdString();
            if (auto* combo = qobject_cast<QComboBox*>(child))
                ExpectItemsFit(*combo);
            if (auto* check = qobject_cast<QCheckBox*>(child)) {
                // The caption wraps beside the indicator and keeps all its lines.
                const int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
                                      + check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
                const QRect lines = check->fontMetrics().boundingRect(QRect(0, 0, check->width() - indicator, 1000),
                                                                      Qt::TextWordWrap, check->text());
                EXPECT_LE(lines.height(), check->height()) << check->text().toStdString();
            }
            auto* label = qobject_cast<QLabel*>(child);
            if (label && label->wordWrap()) {
                // A wrapped label must be tall enough for the height its text needs at its current
                // width.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
            }
            // Only frameless, unwrapped labels go on to the single-line and overlap checks.
            if (!label || label->frameShape() != QFrame::NoFrame || label->wordWrap())
                continue;
            const std::string text = label->text().toStdString();
            EXPECT_LE(Advance(*label, label->text()), TextRoom(*label)) << text;
            for (QWidget* other : children) {
                // Bevels are plain QFrame objects, not subclasses. They are skipped because they
                // may enclose other controls.
                const bool bevel = qobject_cast<QFrame*>(other) && other->metaObject() == &QFrame::staticMetaObject;
                if (other != child && !bevel) {
                    EXPECT_FALSE(other->geometry().intersects(box))
                        << text << " meets " << other->objectName().toStdString();
                }
            }
        }
        // Each dialog is hidden before the next one is shown.
        dialog->hide();
    }
    ExpectLabelFits(Child<QLabel>(cellEdit, "STextOldXrmIdn"), {" Real", " Module"});
    ExpectLabelFits(Child<QLabel>(cellEdit, "STextOldXipIdn"), {" Img", " Phase(rad)", " Phase(grad)"});
    const QString widest = QStringLiteral("-999999999999999999,0000000000000000");
    for (const char* name : {"STextOldXrm", "STextOldXip"})
        ExpectLabelFits(Child<QLabel>(cellEdit, name), {widest});
    cellEdit.show();
    QApplication::processEvents();
    for (const char* name : {"EditNewXrm", "EditNewXip"}) {
        // Painted with the cursor at the end, the box has not scrolled its start away.
        auto& edit = Child<QLineEdit>(cellEdit, name);
        edit.setText(widest);
        edit.end(false);
        edit.repaint();
        // With the cursor at the end of the text, its centre must lie at least one text width in,
        // so the start of the text has not been scrolled out of view.
        EXPECT_GE(edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), Advance(edit, widest)) << name;
    }
    cellEdit.hide();
    // "1001" is the widest count this label must show.
    ExpectLabelFits(Child<QLabel>(newESet, "STextMatrixCol"), {"1001"});
}

}  // namespace
