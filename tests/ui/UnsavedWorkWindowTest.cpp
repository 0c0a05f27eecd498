/*
 * Drives the real main window through the save-changes question shown when an edited equation
 * system would be dropped. The fixture builds a two-equation system, sets one cell to 5 through
 * the cell-edit dialog so ESet.Modified is set, and then forgets the boxes recorded so far. Each
 * test queues the next answer with AnswerNext and checks the recorded boxes, whether the form is
 * visible, the cell value and the modified flag. ModalOpenedBy tells which dialog, if any, a
 * command went on to open after the question. The last test presses the buttons and keys of the Qt
 * box that asks the question.
 */
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "files/ESetFile.h"
#include "model/MAINDATA.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "tests/ui/ProgramWindow.h"
#include "ui/QtPlatform.h"

using platform::Answer;
using platform::MsgKind;
using testing_support::Child;
using testing_support::Click;
using testing_support::DriveModal;
using testing_support::TypeOver;

namespace {

constexpr const char* kQuestion = "Система уравнений изменена и не сохранена. Сохранить изменения?";

// The real window with a two-equation system whose cell [0][0] the user has
// just set to 5 in the cell-edit dialog.
class UnsavedWorkWindowTest : public ::testing::Test {
protected:
    UnsavedWorkWindowTest() : program(7), form(*program.form)
    {
        // The window must be active and a system must exist before the cell dialog can edit it.
        // Clearing the boxes last means each test sees only the boxes its own commands show.
        program.ActivateMainWindow();
        program.NewSystem("2", false);
        EditCell("5");
        EXPECT_TRUE(ESet.Modified);
        boxes.Clear();
    }

    void EditCell(const char* re)
    {
        // Grid row 1, column 1 is the cell that Entry00 reads back as A[0][0].
        form.EquationGrid().SetRow(1);
        form.EquationGrid().SetCol(1);
        // DriveModal triggers the command that opens the dialog, then types over the first value
        // box and clicks OK while the dialog is modal, so the edit goes through the dialog's own
        // accept path.
        DriveModal(*program.cellEdit, [&] { program.Action("PMESetCellEdit").trigger(); }, [&] {
            TypeOver(Child<QLineEdit>(*program.cellEdit, "EditNewXrm"), re);
            Click(Child<QWidget>(*program.cellEdit, "OKBtn"));
        });
    }
    // Runs the action; any modal window it opens is closed at once and named.
    QString ModalOpenedBy(const std::function<void()>& act)
    {
        QString opened;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        // The timer must start before act, because act blocks in the modal's event loop. Each 5 ms
        // tick closes whatever modal is up, so the name returned is that of the last one caught,
        // and it is empty when none opened.
        guard.start(5);
        act();
        return opened;
    }
    std::vector<testing_support::RecordingBoxes::Box> Asked() const
    {
        // The one box every cancelled or answered command should record: a confirmation carrying
        // the question.
        return {{MsgKind::Confirmation, kQuestion, true}};
    }
    // Reads the real part of A[0][0] from the global ESet, which the fixture set to 5.
    long double Entry00() const { return ESet.A[0][0].Re; }

    // Members are built in this order, so env, boxes and dir exist before program, and form can
    // bind to program.form in the initializer list.
    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::TempDir dir;
    testing_support::ProgramWindow program;
    TSDIAppForm& form;
};

// Seven commands that would replace or drop the system are each answered Cancel. Each must ask
// exactly once, open no dialog, and leave the window, the value 5 and the modified flag unchanged.
TEST_F(UnsavedWorkWindowTest, CancelStopsNewOpenDropAndClosingWithNothingChanged)
{
    const std::size_t lines = program.Journal().size();
    const std::function<void()> commands[] = {
        [&] { program.Action("MMNewESet").trigger(); },
        [&] { Click(Child<QToolButton>(form, "ToolButtNewESet")); },
        [&] { program.Action("MMOpenFile").trigger(); },
        [&] { Click(Child<QToolButton>(form, "ToolButtLoadSet")); },
        [&] { program.Action("MMExit").trigger(); },
        [&] { form.close(); },
        [&] { form.OpenESetFile(dir.File("dropped.esm")); },  // a drop
    };
    for (const auto& command : commands) {
        boxes.Clear();
        // The queued answer goes to the next question. Clearing first keeps the comparison with
        // Asked to this command alone.
        boxes.AnswerNext(Answer::Cancel);
        EXPECT_EQ(ModalOpenedBy(command), "");
        EXPECT_EQ(boxes.boxes(), Asked());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Entry00(), 5.0L);
        EXPECT_TRUE(ESet.Modified);
    }
    // None of the cancelled commands adds a journal line.
    EXPECT_EQ(program.Journal().size(), lines);
}

// No goes on without saving; cancelling the dialog that follows loses
// nothing, and the next command asks again.
TEST_F(UnsavedWorkWindowTest, NoGoesOnAndACancelledDialogKeepsTheWork)
{
    boxes.AnswerNext(Answer::No);
    // No lets the command go on to its dialog, which ModalOpenedBy closes at once. The work
    // survives because the closed dialog changed nothing.
    EXPECT_EQ(ModalOpenedBy([&] { program.Action("MMNewESet").trigger(); }), "NewESetForm");
    boxes.AnswerNext(Answer::No);
    EXPECT_EQ(ModalOpenedBy([&] { program.Action("MMOpenFile").trigger(); }), "OpenDialog");
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(Entry00(), 5.0L);
    EXPECT_TRUE(ESet.Modified);

    boxes.Clear();
    boxes.AnswerNext(Answer::No);
    // This time No really replaces the system: it now has 3 rows and is not modified, so the exit
    // that follows asks nothing and hides the form.
    program.NewSystem("3", false);
    EXPECT_EQ(boxes.boxes(), Asked());
    EXPECT_EQ(ESet.NRows, 3);
    EXPECT_FALSE(ESet.Modified);
    boxes.Clear();
    program.Action("MMExit").trigger();  // nothing to ask about
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(form.isVisible());
}

// Yes saves first: with Save as while the system has no file (a cancelled
// name stops the command), with Save once it has one.
TEST_F(UnsavedWorkWindowTest, YesSavesFirstAndGoesOnOnlyWhenSaved)
{
    boxes.AnswerNext(Answer::Yes);
    // With no file yet, Yes opens the save-as dialog. Closing it cancels the name, so the close is
    // abandoned and the work stays unsaved.
    EXPECT_EQ(ModalOpenedBy([&] { form.close(); }), "SaveDialog");
    EXPECT_TRUE(form.isVisible()) << "the save as was cancelled";
    EXPECT_TRUE(ESet.Modified);

    const std::string file = dir.File("work.esm");
    boxes.Clear();
    boxes.AnswerNext(Answer::Yes);
    auto& openDialog = Child<QFileDialog>(form, "OpenDialog");
    // ChooseFile answers the save-as dialog with work.esm while the open command runs. The inner
    // callback sees that the save finished before the open dialog appeared, and then rejects that
    // dialog.
    DriveModal(openDialog, [&] { program.ChooseFile("SaveDialog", file, [&] { program.Action("MMOpenFile").trigger(); }); },
               [&] {
                   EXPECT_FALSE(ESet.Modified) << "saved before the open dialog shows";
                   openDialog.reject();
               });
    EXPECT_FALSE(ESet.Modified);
    // The question followed by the save's success message.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kQuestion, " УСПЕШНО СОХРАНЕН ФАЙЛ : WORK.ESM"}));
    // The open that follows the save is cancelled: still the saved system.
    EXPECT_EQ(Entry00(), 5.0L);

    // Now that the system has a file, Yes on exit saves to it with no dialog. Reloading the file
    // proves that 6 was written.
    EditCell("6");
    boxes.Clear();
    boxes.AnswerNext(Answer::Yes);
    program.Action("MMExit").trigger();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kQuestion, " УСПЕШНО СОХРАНЕН ФАЙЛ : WORK.ESM"}));
    EXPECT_FALSE(form.isVisible());
    TESetCTRL saved;
    ASSERT_TRUE(LoadESetFromFile(file, saved, ESetUFCB));
    EXPECT_EQ(saved.A[0][0].Re, 6.0L);
}

// The system is first saved as gone.esm and edited to 7. That file is then deleted, so Yes on
// close leads to an Error box as the second record, and the window and the modified flag stay.
TEST_F(UnsavedWorkWindowTest, AFailedSaveKeepsTheWindowOpen)
{
    const std::string file = dir.File("gone.esm");
    program.ChooseFile("SaveDialog", file, [&] { program.Action("MMSaveAs").trigger(); });
    EditCell("7");
    std::remove(file.c_str());
    boxes.Clear();
    boxes.AnswerNext(Answer::Yes);
    form.close();
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes().at(1).kind, MsgKind::Error) << "the lost link to the file";
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ESet.Modified);
}

// The question as the program shows it: the three buttons in the user's
// words, Да the default, and Esc or the close button as Отмена.
TEST(SaveChangesQuestionTest, TheBoxAnswersByItsButtons)
{
    struct Case {
        const char* press;
        Answer answer;
    };
    // Enter is expected to answer Yes because Да is the default button.
    const Case cases[] = {{"Да", Answer::Yes}, {"Нет", Answer::No}, {"Отмена", Answer::Cancel},
                          {"Esc", Answer::Cancel}, {"Enter", Answer::Yes}};
    QWidget parent;
    QtMessageBoxes boxes(&parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        QStringList buttons;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Once the buttons have been collected, later ticks return at once, so each box is
            // pressed only once while it closes.
            if (!box || !buttons.isEmpty())
                return;
            EXPECT_EQ(box->text(), QString::fromUtf8(kQuestion));
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            const QString press = QString::fromUtf8(c.press);
            if (press == "Esc" || press == "Enter") {
                QTest::keyClick(box, press == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
        poll.start(5);
        // AskYesNoCancel blocks in the box's event loop while the poll timer answers it.
        EXPECT_EQ(boxes.AskYesNoCancel(MsgKind::Confirmation, kQuestion), c.answer);
        // Sorting makes the comparison independent of the order in which the style lays out the
        // buttons.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Да", "Нет", "Отмена"}));
    }
}

}  // namespace
