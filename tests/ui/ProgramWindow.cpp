/*
 * Drives the program's main window and its dialogs from tests, the way a user would. The
 * constructor builds a fresh program on a cleared shared state with a fixed random seed, and the
 * destructor tears it down and clears both again. Each dialog helper hands DriveModal a way to
 * open the dialog and the steps to run while it is up. Journal reads the report widget back as
 * lines.
 */
#include "tests/ui/ProgramWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <algorithm>

#include "model/RandomSeedForTesting.h"
#include "tests/ui/DialogDriver.h"

namespace testing_support {

ProgramWindow::ProgramWindow(std::uint64_t seed)
{
    // The state is cleared before the seed is set, so the seed is not lost in the reset. Every
    // dialog is built after the form it is given as its window.
    ResetSharedState();
    SetRandomSeedForTesting(seed);
    form = std::make_unique<TSDIAppForm>();
    about = std::make_unique<TAboutBox>(form.get());
    cellEdit = std::make_unique<TESetEditForm>(form.get());
    newESet = std::make_unique<TNewESetForm>(form.get());
    showCTRL = std::make_unique<TFormShowCTRL>(form.get());
    form->SetDialogs(about.get(), cellEdit.get(), newESet.get(), showCTRL.get());
    form->show();
}

ProgramWindow::~ProgramWindow()
{
    // The dialogs go first, then the form they were built with, which is the reverse of
    // construction.
    showCTRL.reset();
    newESet.reset();
    cellEdit.reset();
    about.reset();
    form.reset();
    // The seed is cleared before the shared state is reset, so the next window starts unseeded.
    SetRandomSeedForTesting(std::nullopt);
    ResetSharedState();
}

void ProgramWindow::ChooseFile(const char* dialogName, const std::string& name, const std::function<void()>& open)
{
    auto& dialog = Child<QFileDialog>(*form, dialogName);
    DriveModal(dialog, open, [&] {
        // Typed into the name box, as a user does (selectFile leaves a focused box
        // alone); a file still selected from the last showing would win over it.
        Child<QAbstractItemView>(dialog, "listView").clearSelection();
        Child<QLineEdit>(dialog, "fileNameEdit").setText(QString::fromStdString(name));
        // A direct connection runs accept before the next line. If the dialog is still visible
        // afterwards, it refused the name.
        QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        if (dialog.isVisible())
            ADD_FAILURE() << "not accepted: " << dialog.selectedFiles().join(",").toStdString();
    });
}

void ProgramWindow::NewSystem(const char* rows, bool random, const std::function<void()>& open)
{
    // An empty open falls back to triggering the MMNewESet menu action.
    DriveModal(*newESet, open ? open : [this] { Child<QAction>(*form, "MMNewESet").trigger(); }, [&] {
        TypeOver(Child<QLineEdit>(*newESet, "EditESetRow"), QString::fromLatin1(rows));
        auto& box = Child<QCheckBox>(*newESet, "CheckBoxRqTestData");
        // Click toggles the box, so it is clicked only when its state differs from the one asked
        // for.
        if (box.isChecked() != random)
            Click(box);
        Click(Child<QWidget>(*newESet, "OKBtn"));
    });
}

void ProgramWindow::ShowParameters(const std::vector<std::pair<const char*, int>>& picks)
{
    DriveModal(*showCTRL, [this] { Click(Child<QWidget>(*form, "SButtShowParm")); }, [&] {
        // Picks are applied in the order given, so a later pick sees the changes made by earlier
        // ones.
        for (const auto& [combo, item] : picks)
            Pick(Child<QComboBox>(*showCTRL, combo), item);
        Click(Child<QWidget>(*showCTRL, "OKBtn"));
    });
}

void ProgramWindow::ActivateMainWindow()
{
    form->activateWindow();
    // EXPECT_TRUE only records a failure after the 5000 ms wait, so the caller goes on regardless.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }, 5000));
}

void ProgramWindow::Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ActivateMainWindow();
    widget.setFocus();
    // The key is sent only after focus has arrived, or it would reach whichever widget held focus
    // before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.hasFocus(); }, 5000));
    QTest::keyClick(&widget, key, modifiers);
}

QAction& ProgramWindow::Action(const char* name) { return Child<QAction>(*form, name); }

std::vector<std::string> ProgramWindow::Journal()
{
    std::vector<std::string> lines;
    // Empty text still yields one empty line.
    for (const QString& line : Child<QPlainTextEdit>(*form, "MemoReport").toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

bool ProgramWindow::JournalHas(const std::string& line)
{
    const std::vector<std::string> lines = Journal();
    // Matches whole lines only, not parts of a line.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testing_support
