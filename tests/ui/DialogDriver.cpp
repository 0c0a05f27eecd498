/*
 * Drives Qt dialogs from tests the way a user would. DriveModal starts a polling timer before open
 * blocks in the dialog's event loop. The timer runs the steps once the dialog is the active modal
 * widget and closes the dialog if the steps did not, so control returns to the test. The key and
 * mouse helpers send events straight to widgets, and ResetSharedState puts the global dialog state
 * back to its start-up values between tests.
 */
#include "tests/ui/DialogDriver.h"

#include <limits>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "model/MAINDATA.h"

namespace testing_support {
namespace {

// Poll period. The timeouts fire inside the dialog's own event loop while open blocks.
constexpr int kPollMs = 5;
// If the dialog has not become modal after 5000 ms, the driver gives up and rejects it.
constexpr int kDeadlineMs = 5000;

}  // namespace

void DriveModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& steps)
{
    bool stepsRun = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // stepsRun limits the steps to a single run, even though the timer keeps firing
        // afterwards.
        if (!stepsRun && QApplication::activeModalWidget() == &dialog) {
            stepsRun = true;
            // Child throws when a widget is missing. Catching here turns that into a failure and
            // still reaches the close below, rather than leaving exec running.
            try {
                steps();
            } catch (const std::exception& failure) {
                ADD_FAILURE() << "steps stopped: " << failure.what();
            }
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                // Rejecting ends exec, so open returns and the test goes on.
                dialog.reject();
            }
        } else if (!stepsRun && clock.elapsed() > kDeadlineMs) {
            ADD_FAILURE() << "the dialog did not become modal";
            poll.stop();
            dialog.reject();
        }
    });
    poll.start();
    open();
    // False when open returned before the dialog was ever seen modal.
    EXPECT_TRUE(stepsRun);
}

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers synchronously, so the widget has handled both events when PressKey
    // returns.
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

int RunModal(QDialog& dialog, const std::function<void()>& steps)
{
    int result = -1;
    DriveModal(dialog, [&] { result = dialog.exec(); }, steps);
    return result;
}

void Type(QWidget& widget, const QString& text)
{
    // Lists join keys typed within the keyboard interval into one search; a
    // slow build (sanitizers, a busy machine) must not split the text.
    const int interval = QApplication::keyboardInputInterval();
    // The old interval is put back once the text is typed.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    // Each character goes as its own press and release, carrying the character as the event text.
    for (const QChar c : text)
        PressKey(widget, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::setKeyboardInputInterval(interval);
}

void TypeOver(QWidget& edit, const QString& text)
{
    // Ctrl+A selects everything, so the first typed character replaces the old text.
    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing would leave the selection in place, so Backspace clears it.
    if (text.isEmpty())
        PressKey(edit, Qt::Key_Backspace);
    Type(edit, text);
}

void Backspace(QWidget& widget, int times)
{
    for (int i = 0; i < times; ++i)
        PressKey(widget, Qt::Key_Backspace);
}

void Pick(QComboBox& combo, int item)
{
    // The popup must be open for its view to hold items to click.
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const QModelIndex index = combo.model()->index(item, 0);
    list->scrollTo(index);
    const QRect place = list->visualRect(index);
    // An item may be wider than a narrow list; click within what shows.
    const QPoint at(std::min(place.center().x(), list->viewport()->width() / 2), place.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // A click that chose the item closes the popup. A list still open fails the test and is hidden
    // so later steps are not blocked.
    if (combo.view()->isVisible()) {
        ADD_FAILURE() << "the list of " << combo.objectName().toStdString() << " stayed open";
        combo.hidePopup();
    }
}

void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

void ResetSharedState()
{
    // Each global the dialogs write goes back to its default, so one test's choices cannot leak
    // into the next.
    ESet = TESetCTRL{};
    ShowCTRL = TShowCTRL{};
    ShowCTRLChanged = false;
    MatrixSelect = 0;
    NewESetCTRL = TNewESetCTRL{};
    ESetCellCTRL = TESetCellCTRL{};
}

}  // namespace testing_support
