/*
 * Tests the dialog that edits one cell of the system matrix, opened through the command that takes
 * the grid's current cell. The fixture builds three equations with known entries, shows them in a
 * grid and records every message box. Each test opens the dialog with DriveModal, types, switches
 * views and phase units, then confirms or cancels. It then checks the matrix, the grid text, the
 * shared ESetCellCTRL record and the boxes shown. The rules covered: text that does not convert
 * tints its box without a message, OK and view switches refuse such text, and untouched boxes keep
 * the exact stored value.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "complex/ComplexOp.h"
#include "grids/ESetGridService.h"
#include "model/ESetArrayService.h"
#include "model/MAINDATA.h"
#include "platform/Regional.h"
#include "platform/StringGrid.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "commands/CellCommands.h"
#include "ui/DialogCommands.h"
#include "ui/EditESetDialod.h"

namespace {

using namespace testing_support;
using platform::MsgKind;

// Texts of the expected boxes: a conversion failure, and the three warnings when the dialog opens
// without a usable cell.
constexpr const char* kExtendedMessage = "Не могу преобразовать в Extended - число";
constexpr const char* kNoGrid = "SYSTYM PROBLEMS:\r\nНЕ ИНИЦИАЛИЗИРОВАН\r\n ESetCellCTRL";
constexpr const char* kNoMatrix =
    "МАТРИЦА СИСТЕМЫ УРАВНЕНИЙ\r\nЕЩЕ НЕ ИНИЦИАЛИЗИРОВАНА!\r\nВЫПОЛНИТЕ : Файлы \\ Новая система";
constexpr const char* kOutside = "SYSTYM PROBLEMS:\r\nЗАПРШЕННАЯ ЯЧЕЙКА ВНЕ ИНДЕКСОВ\r\nМАТРИЦЫ СИСТЕМЫ УРАВНЕНИЙ!";

// Formats with the same routine the grid uses, so expected box texts follow the settings passed.
QString Formatted(const TComplex& value, TShowCTRL settings) { return QString::fromStdString(FormatComplex(value, settings)); }

bool SameValue(const TComplex& a, const TComplex& b)
{
    // All four fields must match with ==, so a NaN never compares equal here; the NaN cases use
    // isnan or SameBits instead.
    return a.Re == b.Re && a.Im == b.Im && a.Module == b.Module && a.Phase == b.Phase;
}

// A shown system of three equations; entry [k][i] is (k + 1) - (i + 1)j,
// except [0][0], which is 2 (modulus 2, phase 0).
class EditESetDialodTest : public ::testing::Test {
protected:
    // Entry(1, 2) is 2 - 3j, and Entry(2, 3), the free term of the last equation, is 3 - 4j.
    EditESetDialodTest()
    {
        // The reset comes first, so the shared settings and cell record are at their defaults
        // before the grid is filled from them.
        ResetSharedState();
        InitESetArrays(ESet, 3);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i) {
                TComplex& entry = Entry(k, i);
                entry.Re = k + 1;
                entry.Im = -(i + 1);
                // CartToPolar fills the modulus and phase, so SameValue and SameBits compare
                // complete values.
                CartToPolar(entry);
            }
        Entry(0, 0) = TComplex{2, 0, 0, 0};
        CartToPolar(Entry(0, 0));
        // Three rows and four columns: three coefficients plus the free term per equation.
        InitESetGrid(grid, 3, 4);
        RefreshESetGrid(ESet, grid, ShowCTRL, 1);
    }

    static TComplex& Entry(int k, int i) { return ESet.A[std::size_t(k)][std::size_t(i)]; }
    // Grid indices run one past matrix indices, so cell (1, 2) is grid row 2, column 3.
    void SelectCell(int k, int i)
    {
        grid.SetRow(k + 1);
        grid.SetCol(i + 1);
    }
    QLineEdit& Edit(const char* name) { return Child<QLineEdit>(dialog, name); }
    QString Text(const char* name) { return Child<QLabel>(dialog, name).text(); }
    QComboBox& Coords() { return Child<QComboBox>(dialog, "CBoxCVPCrd"); }
    QComboBox& PhaseUnit() { return Child<QComboBox>(dialog, "CBoxCVPPG"); }
    void Ok() { Click(Child<QPushButton>(dialog, "OKBtn")); }
    void Cancel() { Click(Child<QPushButton>(dialog, "CancelBtn")); }
    void ExpectCartesianView(const TComplex& old, const TComplex& entered)
    {
        // In the Cartesian view the phase-unit box is disabled and has no item chosen. The old and
        // new values are shown with the settings passed to Formatted.
        EXPECT_EQ(Coords().currentIndex(), 0);
        EXPECT_FALSE(PhaseUnit().isEnabled());
        EXPECT_EQ(PhaseUnit().currentIndex(), -1);
        EXPECT_EQ(Text("STextOldXrm"), Formatted(old, {0, 1, 4, false}));
        EXPECT_EQ(Text("STextOldXip"), Formatted(old, {0, 3, 4, false}));
        EXPECT_EQ(Edit("EditNewXrm").text(), Formatted(entered, {0, 1, 4, false}));
        EXPECT_EQ(Edit("EditNewXip").text(), Formatted(entered, {0, 3, 4, false}));
        for (const char* name : {"STextOldXrmIdn", "STextNewXrmIdn"})
            EXPECT_EQ(Text(name), " Real");
        for (const char* name : {"STextOldXipIdn", "STextNewXipIdn"})
            EXPECT_EQ(Text(name), " Img");
    }
    // The matrix, the grid and the dialog's record after a dialog that must
    // not have written anything.
    void ExpectUnchanged(const TESetCTRL& before, const platform::StringGrid& gridBefore)
    {
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(SameValue(Entry(k, i), before.A[std::size_t(k)][std::size_t(i)])) << k << "," << i;
                // Grid cells are addressed column first, as Cell(i + 1, k + 1).
                EXPECT_EQ(grid.Cell(i + 1, k + 1), gridBefore.Cell(i + 1, k + 1));
            }
    }
    TESetCTRL Snapshot() const
    {
        // A plain copy of A in a fresh set, kept to compare against after the dialog closes.
        TESetCTRL copy;
        InitESetArrays(copy, 3);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i)
                copy.A[std::size_t(k)][std::size_t(i)] = Entry(k, i);
        return copy;
    }

    // Members are built in this order and destroyed in reverse, so the dialog is destroyed before
    // the grid and the box recorder.
    TestEnvironment env;
    RecordingBoxes boxes;
    platform::StringGrid grid;
    TESetEditForm dialog;
};

TEST_F(EditESetDialodTest, ShowsTheCellInCartesianViewAndOkWithoutEntryWritesNothing)
{
    struct Cell {
        int k, i;
        const char* name;
    };
    // " b " names the free-term column i = 3; the coefficient columns are " a ".
    for (const Cell cell : {Cell{1, 2, " a "}, Cell{2, 3, " b "}, Cell{0, 0, " a "}}) {
        SCOPED_TRACE(cell.name);
        SelectCell(cell.k, cell.i);
        const TESetCTRL before = Snapshot();
        const platform::StringGrid gridBefore = grid;
        // The command reads the grid's current cell and opens the dialog, and the steps run while
        // it is modal.
        DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
            EXPECT_EQ(Text("STextCoeffName"), cell.name);
            EXPECT_EQ(Text("STextArrRow"), QString::number(cell.k));
            EXPECT_EQ(Text("STextArrCol"), QString::number(cell.i));
            ExpectCartesianView(Entry(cell.k, cell.i), Entry(cell.k, cell.i));
            // Leave the polar view behind: the next showing starts Cartesian.
            Pick(Coords(), 1);
            Ok();
        });
        ExpectUnchanged(before, gridBefore);
        // OK without any typing leaves Changed false, so nothing reaches the matrix or the grid.
        EXPECT_FALSE(ESetCellCTRL.Changed);
        // The record keeps the grid row, one past k, and the matrix column i.
        EXPECT_EQ(ESetCellCTRL.GridRow, cell.k + 1);
        EXPECT_EQ(ESetCellCTRL.MatrixCol, cell.i);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EditESetDialodTest, PolarPhaseInDegreesIsEnteredAndCommitted)
{
    SelectCell(0, 0);
    // These settings give the polar grid text checked after OK.
    ShowCTRL = {1, 0, 0, true};
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        // Cell (0, 0) is 2, so modulus 2 and phase 0 appear, the phase first in radians.
        Pick(Coords(), 1);
        EXPECT_TRUE(PhaseUnit().isEnabled());
        EXPECT_EQ(PhaseUnit().currentText(), "Радианы");
        EXPECT_EQ(Text("STextNewXrmIdn"), " Module");
        EXPECT_EQ(Text("STextNewXipIdn"), " Phase(rad)");
        EXPECT_EQ(Edit("EditNewXrm").text(), "2.0000000000000000");
        Pick(PhaseUnit(), 1);
        EXPECT_EQ(Text("STextOldXipIdn"), " Phase(grad)");
        EXPECT_EQ(Text("STextNewXipIdn"), " Phase(grad)");
        EXPECT_EQ(Edit("EditNewXip").text(), "0.0000000000000000");
        // Typing 90 in degrees gives phase 90 · DegToRad, so Re is about 0 and Im about 2, that is
        // 2 · cos 90° and 2 · sin 90°.
        TypeOver(Edit("EditNewXip"), "90");
        const TComplex& entered = ESetCellCTRL.NewValue;
        EXPECT_NEAR(static_cast<double>(entered.Re), 0.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(entered.Im), 2.0, 1e-15);
        EXPECT_EQ(entered.Module, 2.0L);
        EXPECT_EQ(entered.Phase, 90 * DegToRad);
        EXPECT_TRUE(SameValue(ESetCellCTRL.OldValue, TComplex{2, 0, 2, 0}));
        Ok();
    });
    // Changed true makes OK write the new value to the matrix and its text to grid cell (1, 1).
    EXPECT_TRUE(ESetCellCTRL.Changed);
    EXPECT_TRUE(SameValue(Entry(0, 0), ESetCellCTRL.NewValue));
    EXPECT_EQ(grid.Cell(1, 1), FormatComplex(Entry(0, 0), ShowCTRL));
    EXPECT_EQ(grid.Cell(1, 1), "2.000000 Exp ( + J 90.000000° )");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EditESetDialodTest, SwitchingViewsKeepsTheEntryAndCancelWritesNothing)
{
    SelectCell(1, 2);  // 2 - 3j
    const TESetCTRL before = Snapshot();
    const platform::StringGrid gridBefore = grid;
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        // Re becomes 1.5 while Im stays -3, so the entry is 1.5 - 3j with its polar parts
        // recomputed.
        TypeOver(Edit("EditNewXrm"), "1.5");
        TComplex entered{1.5L, -3, 0, 0};
        CartToPolar(entered);
        EXPECT_TRUE(SameValue(ESetCellCTRL.NewValue, entered));
        Pick(Coords(), 1);
        // The polar view shows the entered value, not the stored 2 - 3j.
        EXPECT_EQ(Edit("EditNewXrm").text(), Formatted(entered, {1, 1, 4, false}));
        EXPECT_EQ(Edit("EditNewXip").text(), Formatted(entered, {1, 3, 4, false}));
        EXPECT_EQ(Text("STextOldXrm"), Formatted(Entry(1, 2), {1, 1, 4, false}));
        Pick(Coords(), 0);
        ExpectCartesianView(Entry(1, 2), entered);
        EXPECT_TRUE(ESetCellCTRL.Changed);
        // Cancel discards the entered value even though Changed is true.
        Cancel();
    });
    ExpectUnchanged(before, gridBefore);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Keystrokes show no box: the tint tells whether the text converts, and a
// text that converts is taken. Another view is not shown while a box holds
// a text that does not convert.
TEST_F(EditESetDialodTest, TypingTintsWithoutABoxAndTheViewWaitsForANumber)
{
    SelectCell(2, 1);
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        QLineEdit& im = Edit("EditNewXip");
        // A lone minus sign does not convert, so the box turns pink and the last value stays.
        TypeOver(im, "-");
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(im.palette().color(QPalette::Base), QColor(255, 200, 200));
        EXPECT_FALSE(ESetCellCTRL.Changed);
        EXPECT_TRUE(SameValue(ESetCellCTRL.NewValue, Entry(2, 1)));

        // "-4" converts, so Im takes -4, Changed turns true and the tint returns to the default.
        Type(im, "4");
        EXPECT_EQ(ESetCellCTRL.NewValue.Im, -4.0L);
        EXPECT_TRUE(ESetCellCTRL.Changed);
        EXPECT_EQ(im.palette().color(QPalette::Base), QApplication::palette(&im).color(QPalette::Base));

        // "-4e" fails to convert, and the value stays -4 from the last good text.
        Type(im, "e");
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(ESetCellCTRL.NewValue.Im, -4.0L);

        // While the text does not convert, the view switch is refused with one conversion box and
        // the Cartesian labels stay.
        Pick(Coords(), 1);
        EXPECT_EQ(boxes.boxes(), (std::vector<RecordingBoxes::Box>{{MsgKind::Plain, kExtendedMessage, false}}));
        EXPECT_EQ(Coords().currentIndex(), 0);
        EXPECT_EQ(im.text(), "-4e");
        EXPECT_EQ(Text("STextNewXipIdn"), " Img");

        // Back at "-4", the switch to polar goes through and the box keeps its normal tint.
        Backspace(im, 1);
        Pick(Coords(), 1);
        EXPECT_EQ(Text("STextNewXipIdn"), " Phase(rad)");
        EXPECT_EQ(im.palette().color(QPalette::Base), QApplication::palette(&im).color(QPalette::Base));
        TypeOver(im, "x");
        // With "x" in the phase box, changing the phase unit is refused too, which brings the box
        // count to two.
        Pick(PhaseUnit(), 1);
        EXPECT_EQ(PhaseUnit().currentIndex(), 0) << "the phase unit waits too";
        EXPECT_EQ(boxes.boxes().size(), 2u);
        Cancel();
    });
}

// OK checks both boxes: one whose text does not convert is named in the
// message, the dialog stays open, and nothing is stored, neither the last
// text that converted nor the old value; once the text converts, OK stores
// exactly what is shown.
TEST_F(EditESetDialodTest, OkStoresExactlyWhatIsShownOrNothing)
{
    struct Case {
        const char* box;
        char separator;
        const char* wrong;  // shown at the first OK
        const char* right;  // shown at the second
        long double TComplex::*field;
        long double stored;
    };
    // "2.5" fails under a ',' separator. "1e5000" exceeds the long double range while "1e500"
    // fits. An empty box fails, "1e" lacks its exponent, and "1,2," has a second separator.
    const Case cases[] = {
        {"EditNewXrm", ',', "2.5", "2,5", &TComplex::Re, 2.5L},
        {"EditNewXrm", '.', "1e5000", "1e500", &TComplex::Re, 1e500L},
        {"EditNewXip", '.', "", "-7", &TComplex::Im, -7.0L},
        {"EditNewXip", '.', "1e", "1e-3", &TComplex::Im, 1e-3L},
        {"EditNewXrm", ',', "1,2,", "0,1", &TComplex::Re, 0.1L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.wrong + "\"");
        // The separator is a global setting: it is set for each case and put back to '.' after the
        // loop.
        platform::SetDecimalSeparator(c.separator);
        SelectCell(1, 1);
        const TESetCTRL before = Snapshot();
        const platform::StringGrid gridBefore = grid;
        // Cleared for each case, so each case counts only its own boxes.
        boxes.Clear();
        DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
            TypeOver(Edit(c.box), c.wrong);
            EXPECT_TRUE(boxes.boxes().empty());
            // OK with a bad text shows the box, keeps the dialog open and stores nothing; Cancel
            // then closes it.
            Ok();
            EXPECT_EQ(boxes.boxes(), (std::vector<RecordingBoxes::Box>{{MsgKind::Plain, kExtendedMessage, false}}));
            EXPECT_TRUE(dialog.isVisible());
            Cancel();
        });
        ExpectUnchanged(before, gridBefore);

        DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
            TypeOver(Edit(c.box), c.wrong);
            // Enter acts as OK, so it brings the second conversion box and leaves the dialog open.
            PressKey(Edit(c.box), Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << "Enter is OK";
            TypeOver(Edit(c.box), c.right);
            Ok();
        });
        // .*c.field picks the part the case typed into, compared exactly with the stored number.
        EXPECT_EQ(Entry(1, 1).*c.field, c.stored);
        EXPECT_EQ(grid.Cell(2, 2), FormatComplex(Entry(1, 1), ShowCTRL));
        // One box from the first opening and one from the Enter press.
        EXPECT_EQ(boxes.boxes().size(), 2u);
    }
    // Puts back '.' so later tests parse it again.
    platform::SetDecimalSeparator('.');
}

// A value the dialog shows but cannot read back (a damaged file may hold
// one) does not block OK: the untouched box stands for the value itself.
TEST_F(EditESetDialodTest, UntouchedBoxesStandForTheValueItself)
{
    // Re is a NaN and Im is 1/3, with the modulus and phase left zero.
    Entry(1, 1) = TComplex{std::numeric_limits<long double>::quiet_NaN(), 1.0L / 3, 0, 0};
    SelectCell(1, 1);
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        // Switching views and back rewrites the boxes, but this does not count as typing in the Re
        // box.
        Pick(Coords(), 1);
        Pick(Coords(), 0);
        TypeOver(Edit("EditNewXip"), "2");
        Ok();
    });
    EXPECT_TRUE(boxes.boxes().empty());
    // Re was never typed into, so the NaN itself is stored, although its shown text would not
    // convert.
    EXPECT_TRUE(std::isnan(Entry(1, 1).Re));
    EXPECT_EQ(Entry(1, 1).Im, 2.0L);

    // Same selected cell, now 1/3, which the dialog shows to 16 decimals.
    Entry(1, 1) = TComplex{1.0L / 3, 0, 0, 0};
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        TypeOver(Edit("EditNewXip"), "1");
        Ok();
    });
    EXPECT_EQ(Entry(1, 1).Re, 1.0L / 3) << "not the 16 decimals shown for it";
}

// A student opens the dialog to type a number: every showing puts the
// keyboard in the first new-value box with its text selected, wherever the
// focus was left last time, so the first keystroke replaces the value.
TEST_F(EditESetDialodTest, EveryShowingTakesTypingIntoTheFirstBox)
{
    SelectCell(1, 2);
    struct Typed {
        const char* text;
        long double re;
    };
    // "-2,5e1" is typed with the current decimal separator in place of ',' and gives -25.
    for (const Typed typed : {Typed{"7", 7}, Typed{"-2,5e1", -25}, Typed{"3", 3}}) {
        SCOPED_TRACE(typed.text);
        DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
            // Keyboard focus needs the window to be active first.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QLineEdit& first = Edit("EditNewXrm");
            // The window system hands the keyboard over after the showing;
            // the last showing left it in the other box.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &first; }, 5000));
            // The whole text is selected, so the first typed character replaces it.
            EXPECT_EQ(first.selectedText(), first.text());
            for (const QChar c : QString::fromUtf8(typed.text))
                Type(*QApplication::focusWidget(), c == ',' ? QString(QChar(platform::DecimalSeparator())) : QString(c));
            // Leave the keyboard elsewhere, as a student finishing with the
            // other box or the view would.
            Edit("EditNewXip").setFocus();
            Ok();
        });
        EXPECT_EQ(Entry(1, 2).Re, typed.re);
        // Only Re was typed, so Im keeps the -3 of 2 - 3j.
        EXPECT_EQ(Entry(1, 2).Im, -3.0L);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

bool SameBits(const TComplex& a, const TComplex& b)
{
    // Copies the fields into an array so each has an address for memcmp.
    const long double fields[2][4] = {{a.Re, a.Im, a.Module, a.Phase}, {b.Re, b.Im, b.Module, b.Phase}};
    for (int f = 0; f < 4; ++f)
        if (std::memcmp(&fields[0][f], &fields[1][f], 10) != 0)
            return false;
    return true;
}

// A box typed into and then put back to the text the dialog wrote stands
// for the value again, not for its 16 decimals, nor for the number typed
// before it went back.
TEST_F(EditESetDialodTest, BoxPutBackToItsTextStandsForTheValueAgain)
{
    const long double third = 1.0L / 3;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Case {
        const char* name;
        TComplex value;
        int view;         // 0 Cartesian, 1 polar
        const char* box;  // typed into, then put back
        const char* typed;
        bool over;        // typed over the whole text, rather than after it
    };
    // The first four cases append one character and erase it. The last types a number over a NaN's
    // text, then restores the text with setText.
    const Case cases[] = {
        {"Re, one digit and back", {third, third, 0, 0}, 0, "EditNewXrm", "7", false},
        {"Im, a letter and back", {third, third, 0, 0}, 0, "EditNewXip", "x", false},
        {"Module and back", {third, third, 0, 0}, 1, "EditNewXrm", "1", false},
        {"Phase and back", {third, third, 0, 0}, 1, "EditNewXip", "1", false},
        {"NAN after a number", {nan, third, 0, 0}, 0, "EditNewXrm", "5", true},
    };
    SelectCell(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TComplex value = c.value;
        CartToPolar(value);
        Entry(1, 1) = value;
        DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
            if (c.view == 1)
                Pick(Coords(), 1);
            QLineEdit& edit = Edit(c.box);
            const QString shown = edit.text();
            if (c.over) {
                TypeOver(edit, c.typed);  // a number first, then the text back
                edit.setText(shown);
            } else {
                edit.setFocus();
                // end(false) moves the cursor to the end without selecting, so the character goes
                // after the text.
                edit.end(false);
                Type(edit, c.typed);
                Backspace(edit, 1);
            }
            // Before OK, the box holds exactly the text the dialog wrote.
            EXPECT_EQ(edit.text(), shown);
            Ok();
        });
        EXPECT_TRUE(boxes.boxes().empty());
        // Bitwise equality shows the exact value came back, not one parsed from the shown
        // decimals.
        EXPECT_TRUE(SameBits(Entry(1, 1), value)) << double(Entry(1, 1).Re) << " " << double(Entry(1, 1).Im);
    }
}

// Every box in every view: a text that is not decimal notation within the
// range tints the box and takes nothing; a text that is converts by the rule
// of the view.
TEST_F(EditESetDialodTest, HostileTextInEveryBoxTakesNothing)
{
    // Each text must fail. They include signs or exponents alone, out-of-range exponents, names of
    // NaN and infinity, hexadecimal, surrounding whitespace and control characters, a ','
    // separator, a second separator, a 10000-digit number, non-Latin letters and digits, and a
    // trailing null character.
    const QString hostile[] = {
        "", "-", "+", "e5", "1e", "1e+", "1e99999", "-1e99999", "nan", "inf", "-INF", "0x10", " 1", "1 ", "1,5",
        "1.5.", QString(10000, '9'), "один", "1е5", QString::fromUtf16(u"\uFF11"), "1\x01", "\t1", "1\r\n",
        QString("1") + QChar(0),
    };
    struct Box {
        const char* name;
        int view;  // the item of CBoxCVPCrd
        int unit;  // the item of CBoxCVPPG in the polar view
        long double TComplex::*field;
        long double factor;  // from the number typed to the field
    };
    // The degree case multiplies the typed number by DegToRad before it reaches Phase.
    const Box boxesToTry[] = {
        {"EditNewXrm", 0, -1, &TComplex::Re, 1},     {"EditNewXip", 0, -1, &TComplex::Im, 1},
        {"EditNewXrm", 1, 0, &TComplex::Module, 1},  {"EditNewXip", 1, 0, &TComplex::Phase, 1},
        {"EditNewXip", 1, 1, &TComplex::Phase, DegToRad},
    };
    SelectCell(1, 2);
    DriveModal(dialog, [&] { PMESetCellEditClick(dialog, grid); }, [&] {
        for (const Box& box : boxesToTry) {
            SCOPED_TRACE(std::string(box.name) + " view " + std::to_string(box.view) + " unit " + std::to_string(box.unit));
            // Each box is tried in its own view and unit, picked before any text is set.
            Pick(Coords(), box.view);
            if (box.unit >= 0)
                Pick(PhaseUnit(), box.unit);
            QLineEdit& edit = Edit(box.name);
            for (const QString& text : hostile) {
                SCOPED_TRACE(text.left(20).toStdString());
                const TComplex before = ESetCellCTRL.NewValue;
                const bool changedBefore = ESetCellCTRL.Changed;
                // setText triggers the same handling as typing, without key events.
                edit.setText(text);
                EXPECT_TRUE(boxes.boxes().empty());
                EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 200, 200));
                // Neither the value nor Changed may move for a text that fails.
                EXPECT_TRUE(SameBits(ESetCellCTRL.NewValue, before));
                EXPECT_EQ(ESetCellCTRL.Changed, changedBefore);
            }
            boxes.Clear();
            // The accepted texts: "+.5" is 0.5, "1e4932" just fits the long double range, 10000
            // threes round to 1/3, and "-0" is a valid zero.
            for (const auto& [text, number] : {std::pair<QString, long double>{"+.5", 0.5L}, {"1e4932", 1e4932L},
                                               {"0." + QString(10000, '3'), 1.0L / 3}, {"-0", -0.0L}}) {
                edit.setText(text);
                EXPECT_EQ(ESetCellCTRL.NewValue.*box.field, number * box.factor) << text.left(20).toStdString();
                EXPECT_TRUE(ESetCellCTRL.Changed);
            }
            EXPECT_TRUE(boxes.boxes().empty());
            // The last accepted text leaves the box untinted.
            EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Base));
        }
        Cancel();
    });
}

TEST_F(EditESetDialodTest, ActivationWarnsAndStaysInertWithoutAUsableCell)
{
    struct Case {
        const char* label;
        std::function<void()> arrange;
        const char* warning;
    };
    // Each case breaks one thing the dialog needs when it opens: the grid, the matrix, or a
    // selected row inside the matrix.
    const std::vector<Case> cases = {
        {"no grid", [] { ESetCellCTRL.Grid = nullptr; }, kNoGrid},
        {"no matrix yet", [] { ESetCellCTRL.Matrix = TESetArray{}; }, kNoMatrix},
        {"cell outside the matrix",
         [&] {
             // Six grid rows with row 5 selected point at matrix row 4, beyond the three
             // equations.
             grid.SetRowCount(6);
             grid.SetRow(5);
         },
         kOutside},
        {"one equation", [] { ESetCellCTRL.Matrix.resize(1); }, kOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from fresh arrays, a fresh grid and a record pointing at them, then
        // breaks one part.
        InitESetArrays(ESet, 3);
        InitESetGrid(grid, 3, 4);
        SelectCell(1, 1);
        ESetCellCTRL = TESetCellCTRL{};
        ESetCellCTRL.Grid = &grid;
        ESetCellCTRL.Matrix = ESet.A;
        c.arrange();
        boxes.Clear();
        // RunModal opens the dialog directly, so the warnings come from the dialog's own
        // activation rather than from the command.
        RunModal(dialog, [&] {
            TypeOver(Edit("EditNewXrm"), "3");
            Ok();
        });
        // The first box is the warning for that case; the typed value and OK come after it.
        EXPECT_EQ(boxes.Texts().at(0), c.warning);
        EXPECT_EQ(boxes.boxes().at(0).kind, MsgKind::Warning);
        // -1 in both fields marks that no cell was taken.
        EXPECT_EQ(ESetCellCTRL.GridRow, -1);
        EXPECT_EQ(ESetCellCTRL.MatrixCol, -1);
        // What the command would do after OK writes nothing anywhere.
        CommitESetCellEdit();
        // The fresh entries all start as TComplex{}, so any write would show here.
        for (std::size_t k = 0; k < ESet.A.size(); ++k)
            for (const TComplex& entry : ESet.A[k])
                EXPECT_TRUE(SameValue(entry, TComplex{}));
    }
}

TEST_F(EditESetDialodTest, CommandRunsOnlyOnTheSourceMatrix)
{
    // Any selection other than 0 is not the source matrix, so the command must not open the
    // dialog.
    MatrixSelect = 2;
    bool opened = false;
    QTimer guard;  // closes the dialog should the command open it
    // Closing any modal widget keeps the test from hanging if the dialog opens after all.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    guard.start(50);
    PMESetCellEditClick(dialog, grid);
    EXPECT_FALSE(opened);
    // When the command declines, the record is never pointed at the grid.
    EXPECT_EQ(ESetCellCTRL.Grid, nullptr);
}

}  // namespace
