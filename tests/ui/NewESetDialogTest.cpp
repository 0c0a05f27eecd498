#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "model/MAINDATA.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "ui/NewESetDialog.h"
#include "ui/UpDown.h"

namespace {

using namespace testing_support;
using platform::MsgKind;

constexpr const char* kIntegerMessage = "Не могу преобразовать в Integer - число";
constexpr const char* kFewerThanTwo = "ЧИСЛО УРАВНЕНИЙ СИСТЕМЫ\r\nНЕ МОЖЕТ БЫТЬ МЕНЬШЕ ДВУХ!";
constexpr const char* kMoreThanThousand = "ЧИСЛО УРАВНЕНИЙ СИСТЕМЫ\r\nНЕ МОЖЕТ БЫТЬ БОЛЬШЕ ТЫСЯЧИ!";

class NewESetDialogTest : public ::testing::Test {
protected:
    NewESetDialogTest() { ResetSharedState(); }

    QLineEdit& Edit() { return Child<QLineEdit>(dialog, "EditESetRow"); }
    TUpDown& UpDown() { return Child<TUpDown>(dialog, "UpDownESetRow"); }
    QString Text(const char* name) { return Child<QLabel>(dialog, name).text(); }
    QCheckBox& RandomBox() { return Child<QCheckBox>(dialog, "CheckBoxRqTestData"); }
    void Ok() { Click(Child<QPushButton>(dialog, "OKBtn")); }
    void Cancel() { Click(Child<QPushButton>(dialog, "CancelBtn")); }
    // Replaces the whole text at once, as pasting over a selection does.
    void Paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        Edit().selectAll();
        Edit().paste();
    }
    // The request and the two sunken texts agree on N.
    void ExpectRows(int n)
    {
        EXPECT_EQ(NewESetCTRL.Rows, n);
        EXPECT_EQ(NewESetCTRL.Cols, n + 1);
        EXPECT_EQ(Text("STextMatrixRow"), QString::number(n));
        EXPECT_EQ(Text("STextMatrixCol"), QString::number(n + 1));
        EXPECT_EQ(UpDown().Position(), n);
    }
    std::vector<RecordingBoxes::Box> TakeBoxes()
    {
        std::vector<RecordingBoxes::Box> taken = boxes.boxes();
        boxes.Clear();
        return taken;
    }

    TestEnvironment env;
    RecordingBoxes boxes;
    TNewESetForm dialog;
};

using Boxes = std::vector<RecordingBoxes::Box>;

TEST_F(NewESetDialogTest, OpensWithFiveAndOkRequestsFiveWithoutRandomData)
{
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(Edit().text(), "5");
        EXPECT_EQ(Text("STextMaxMatrixRow"), "1000");
        ExpectRows(5);
        EXPECT_EQ(UpDown().Min(), 2);
        EXPECT_EQ(UpDown().Max(), 1000);
        EXPECT_FALSE(RandomBox().isChecked());
        EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMaxReCoeff").currentText(), "1");
        EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMaxImCoeff").currentText(), "1");
        EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMaxReRoots").currentText(), "10");
        EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMaxImRoots").currentText(), "10");
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(NewESetCTRL.Rows, 5);
    EXPECT_EQ(NewESetCTRL.Cols, 6);
    EXPECT_FALSE(NewESetCTRL.RandomData);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Typed over the selected "5" one key at a time, as a user does: the texts
// on the way ("1", "10", "100") are no size yet or already one, never a box.
TEST_F(NewESetDialogTest, TypingASizeDigitByDigitGivesThatSize)
{
    for (const char* typed : {"10", "19", "100", "150", "1000", "2", "37", "+12", "007"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromLatin1(typed);
        const int result = RunModal(dialog, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            EXPECT_EQ(Edit().selectedText(), "5");
            EXPECT_EQ(QApplication::focusWidget(), &Edit());
            int shown = 5;
            for (qsizetype length = 1; length <= text.size(); ++length) {
                Type(Edit(), text.mid(length - 1, 1));
                bool isNumber = false;
                const int n = text.left(length).toInt(&isNumber);
                if (isNumber && n >= 2)
                    shown = n;
                ExpectRows(shown);
            }
            Ok();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(NewESetCTRL.Rows, text.toInt());
        EXPECT_EQ(NewESetCTRL.Cols, text.toInt() + 1);
        EXPECT_TRUE(TakeBoxes().empty());
    }
}

// A text that no more typing can make a size is checked at the keystroke.
TEST_F(NewESetDialogTest, TextThatCannotBecomeASizeIsCheckedAtOnce)
{
    const int result = RunModal(dialog, [&] {
        TypeOver(Edit(), "1001");
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Warning, kMoreThanThousand, false}}));
        EXPECT_EQ(Edit().text(), "1000");
        ExpectRows(1000);

        Paste("1500");
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Warning, kMoreThanThousand, false}}));
        ExpectRows(1000);

        TypeOver(Edit(), "3");
        Type(Edit(), "ж");
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Plain, kIntegerMessage, false}}));
        EXPECT_EQ(Edit().palette().color(QPalette::Base), QColor(255, 200, 200));
        ExpectRows(3);

        Paste("-3");
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Warning, kFewerThanTwo, false}}));
        EXPECT_EQ(Edit().text(), "2");
        EXPECT_EQ(Edit().palette().color(QPalette::Base), QApplication::palette(&Edit()).color(QPalette::Base));
        ExpectRows(2);
        Cancel();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(NewESetCTRL.Rows, 2);  // the last accepted size stays after Cancel
}

// A text that is no size yet waits until the user finishes: OK and Enter
// check it and keep the dialog open, and so does leaving the box for
// another control; Cancel checks nothing.
TEST_F(NewESetDialogTest, UnfinishedTextIsCheckedWhenTheUserFinishes)
{
    struct Finish {
        const char* label;
        std::function<void()> act;
    };
    const Finish finishes[] = {
        {"OK", [this] { Ok(); }},
        {"Enter", [this] { PressKey(Edit(), Qt::Key_Return); }},
        {"Tab", [this] { PressKey(Edit(), Qt::Key_Tab); }},
        {"a click on the check box", [this] { Click(RandomBox()); }},
    };
    struct Unfinished {
        const char* typed;
        Boxes expected;
        const char* shownAfter;
        int rowsAfter;
    };
    const Unfinished texts[] = {
        {"1", {{MsgKind::Warning, kFewerThanTwo, false}}, "2", 2},
        {"0", {{MsgKind::Warning, kFewerThanTwo, false}}, "2", 2},
        {"", {{MsgKind::Plain, kIntegerMessage, false}}, "", 5},
        {"+", {{MsgKind::Plain, kIntegerMessage, false}}, "+", 5},
    };
    for (const Finish& finish : finishes)
        for (const Unfinished& text : texts) {
            SCOPED_TRACE(std::string(finish.label) + " with \"" + text.typed + "\"");
            RunModal(dialog, [&] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                Edit().setFocus();
                ASSERT_EQ(QApplication::focusWidget(), &Edit());
                TypeOver(Edit(), text.typed);
                EXPECT_TRUE(TakeBoxes().empty());
                ExpectRows(5);
                finish.act();
                EXPECT_EQ(TakeBoxes(), text.expected);
                EXPECT_EQ(Edit().text(), text.shownAfter);
                ExpectRows(text.rowsAfter);
                EXPECT_TRUE(dialog.isVisible());
                Cancel();
            });
            EXPECT_TRUE(TakeBoxes().empty());
        }

    const int result = RunModal(dialog, [&] {
        TypeOver(Edit(), "1");
        Cancel();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(TakeBoxes().empty());
}

// OK builds what the dialog shows, whatever the order of clicks and typing:
// never an older size, and the check box and bounds as they are at OK.
TEST_F(NewESetDialogTest, OkTakesTheSizeTheCheckBoxAndTheBoundsAsShown)
{
    int result = RunModal(dialog, [&] {
        TypeOver(Edit(), "x");
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Plain, kIntegerMessage, false}}));
        Click(RandomBox());
        EXPECT_TRUE(TakeBoxes().empty()) << "the refused text is not refused again on leaving";
        Ok();
        EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Plain, kIntegerMessage, false}}));
        EXPECT_TRUE(dialog.isVisible());
        TypeOver(Edit(), "7");
        Pick(Child<QComboBox>(dialog, "CBoxMaxReCoeff"), 1);
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(NewESetCTRL.Rows, 7);
    EXPECT_TRUE(NewESetCTRL.RandomData);
    EXPECT_EQ(ESet.MaxReCoeff, 100.0L);
    EXPECT_EQ(ESet.MaxImCoeff, 1.0L);

    result = RunModal(dialog, [&] {
        TypeOver(Edit(), "4");
        Click(RandomBox());
        TypeOver(Edit(), "1");
        Ok();  // puts back 2 and stays open
        Pick(Child<QComboBox>(dialog, "CBoxMaxImRoots"), 6);
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(NewESetCTRL.Rows, 2);
    EXPECT_FALSE(NewESetCTRL.RandomData);
    EXPECT_EQ(ESet.MaxImRoots, 10.0L) << "bounds are not taken without random data";
    EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Warning, kFewerThanTwo, false}}));

    result = RunModal(dialog, [&] {
        Pick(Child<QComboBox>(dialog, "CBoxMaxImRoots"), 6);
        Click(RandomBox());
        Ok();
    });
    EXPECT_TRUE(NewESetCTRL.RandomData);
    EXPECT_EQ(NewESetCTRL.Rows, 5);
    EXPECT_EQ(ESet.MaxImRoots, 0.001L);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(NewESetDialogTest, UpDownWritesItsNewPositionAndStaysWithinRange)
{
    RunModal(dialog, [&] {
        QToolButton& up = Child<QToolButton>(UpDown(), "UpArrow");
        QToolButton& down = Child<QToolButton>(UpDown(), "DownArrow");
        Click(up);
        EXPECT_EQ(Edit().text(), "6");
        ExpectRows(6);
        Click(down);
        Click(down);
        EXPECT_EQ(Edit().text(), "4");
        ExpectRows(4);

        TypeOver(Edit(), "2");
        Click(down);
        EXPECT_EQ(Edit().text(), "2");
        ExpectRows(2);

        Paste("1000");
        Click(up);
        EXPECT_EQ(Edit().text(), "1000");
        ExpectRows(1000);

        // A typed value moves the up-down, so the next press starts from it.
        TypeOver(Edit(), "37");
        Click(up);
        EXPECT_EQ(Edit().text(), "38");
        ExpectRows(38);
        Ok();
    });
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(NewESetCTRL.Rows, 38);
}

TEST_F(NewESetDialogTest, BoundsAreTakenOnTickingAndOnPicksWhileTicked)
{
    RunModal(dialog, [&] {
        Click(RandomBox());
        EXPECT_TRUE(RandomBox().isChecked());
        EXPECT_TRUE(NewESetCTRL.RandomData);
        EXPECT_EQ(ESet.MaxReCoeff, 1.0L);
        EXPECT_EQ(ESet.MaxImCoeff, 1.0L);
        EXPECT_EQ(ESet.MaxReRoots, 10.0L);
        EXPECT_EQ(ESet.MaxImRoots, 10.0L);

        Click(RandomBox());
        EXPECT_FALSE(NewESetCTRL.RandomData);
        EXPECT_EQ(ESet.MaxReCoeff, 1.0L);
        EXPECT_EQ(ESet.MaxImRoots, 10.0L);

        // Without random data a pick is only remembered ...
        Pick(Child<QComboBox>(dialog, "CBoxMaxReCoeff"), 0);
        EXPECT_EQ(ESet.MaxReCoeff, 1.0L);
        Click(RandomBox());
        EXPECT_TRUE(NewESetCTRL.RandomData);
        EXPECT_EQ(ESet.MaxReCoeff, 1000.0L);
        // ... with it the pick is taken at once, so OK builds what is shown.
        Pick(Child<QComboBox>(dialog, "CBoxMaxImRoots"), 4);
        EXPECT_EQ(ESet.MaxImRoots, 0.1L);
        EXPECT_EQ(ESet.MaxReRoots, 10.0L);
        Ok();
    });
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(NewESetDialogTest, ChoicesPersistBetweenShowingsButTheSizeStartsAtFive)
{
    RunModal(dialog, [&] {
        Click(RandomBox());
        Pick(Child<QComboBox>(dialog, "CBoxMaxReRoots"), 5);
        Paste("12");
        ExpectRows(12);
        EXPECT_EQ(ESet.MaxReRoots, 0.01L);
        Ok();
    });
    ESet.MaxReRoots = 0;
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(Edit().text(), "5");
        ExpectRows(5);
        EXPECT_TRUE(RandomBox().isChecked());
        EXPECT_EQ(Child<QComboBox>(dialog, "CBoxMaxReRoots").currentIndex(), 5);
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(NewESetCTRL.RandomData);
    EXPECT_EQ(ESet.MaxReRoots, 0.01L);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Texts that no typing can turn into a size: none is an integer, so each
// tints the box with the message at once and leaves the request at the last
// accepted N.
TEST_F(NewESetDialogTest, HostileTextIsRefusedAndTheRequestKeepsItsValue)
{
    const QString hostile[] = {
        "-", "e5", "1e", "1e5", "1e99999", "nan", "inf", "0x10", " 7", "7 ", "7.0", "7,0",
        QString(10000, '9'), "семь", QString::fromUtf16(u"\u0667"), "7\x01", "\t7", "7\n", QString("7") + QChar(0),
    };
    RunModal(dialog, [&] {
        Edit().setText("7");
        ExpectRows(7);
        for (const QString& text : hostile) {
            SCOPED_TRACE(text.left(20).toStdString());
            boxes.Clear();
            Edit().setText(text);
            EXPECT_EQ(TakeBoxes(), (Boxes{{MsgKind::Plain, kIntegerMessage, false}}));
            EXPECT_EQ(Edit().palette().color(QPalette::Base), QColor(255, 200, 200));
            ExpectRows(7);
        }
        // Digits with a sign convert by the rule.
        Edit().setText("+8");
        ExpectRows(8);
        Edit().setText("009");
        ExpectRows(9);
        EXPECT_EQ(Edit().palette().color(QPalette::Base), QApplication::palette(&Edit()).color(QPalette::Base));
        EXPECT_TRUE(TakeBoxes().empty());
        Ok();
    });
    EXPECT_EQ(NewESetCTRL.Rows, 9);
}

}  // namespace

// Typed on a bound's list, closed or open, a number picks the item that
// reads as it, with either decimal separator; Qt's own search took the first
// item starting with the text, so "100" gave 1000 and "0.01" gave 0,1. On
// the open list the number moves the highlight and Enter takes the item.
TEST(NewESetDialogBoundKeys, TypingABoundPicksTheItemThatReadsAsTyped)
{
    TestEnvironment env;
    RecordingBoxes boxes;
    const struct {
        const char* typed;
        const char* shown;
        long double bound;
        bool openList;
    } cases[] = {
        {"100", "100", 100.0L, false},    {"10", "10", 10.0L, false},       {"1", "1", 1.0L, false},
        {"1000", "1000", 1000.0L, false}, {"0.1", "0,1", 0.1L, false},      {"0.01", "0,01", 0.01L, false},
        {"0,01", "0,01", 0.01L, false},   {"0.001", "0,001", 0.001L, false}, {"0.", "0,1", 0.1L, false},
        {"5", "1", 1.0L, false},          {"100", "100", 100.0L, true},     {"0.01", "0,01", 0.01L, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.openList ? " on the open list" : ""));
        ResetSharedState();
        TNewESetForm dialog;  // a fresh list: keys typed for the case before do not run on
        const int result = RunModal(dialog, [&] {
            Click(Child<QCheckBox>(dialog, "CheckBoxRqTestData"));
            auto& bound = Child<QComboBox>(dialog, "CBoxMaxReCoeff");
            if (c.openList) {
                bound.showPopup();
                Type(*bound.view(), QString::fromLatin1(c.typed));
                EXPECT_EQ(bound.view()->currentIndex().data().toString(), QString::fromUtf8(c.shown));
                PressKey(*bound.view(), Qt::Key_Return);
            } else {
                bound.setFocus();
                Type(bound, QString::fromLatin1(c.typed));
            }
            EXPECT_EQ(bound.currentText(), QString::fromUtf8(c.shown));
            Click(Child<QPushButton>(dialog, "OKBtn"));
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(ESet.MaxReCoeff, c.bound);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
