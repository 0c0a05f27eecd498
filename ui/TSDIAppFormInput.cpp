// The keyboard and mouse roads of the main window besides its menu and
// buttons: F10 to the menu, Enter, double-click and Delete on the equation
// grid, Space and double-click on the mark columns of the roots grid,
// Shift+F10 to a grid's pop-up, and files dropped on the window.
#include "ui/TSDIAppForm.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "commands/CellCommands.h"
#include "model/MAINDATA.h"
#include "ui/StringGridView.h"

namespace {

// The one local file a drag carries, or empty. The name is taken from the
// bytes of the URL as sent: QUrl would turn a name that is not UTF-8 (an
// old archive's Windows-1251 name, say) into the name of no file.
std::string DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    for (const QByteArray& line : data->data(QStringLiteral("text/uri-list")).split('\n')) {
        QByteArray url = line.trimmed();
        if (url.startsWith("file://localhost/"))
            url.remove(7, 9);
        if (url.startsWith("file:///"))
            return QByteArray::fromPercentEncoding(url.mid(7)).toStdString();
    }
    return urls.constFirst().toLocalFile().toStdString();
}

// A key that acts on the view it is given to while that view has the focus.
QAction* AddViewKey(QWidget* view, QAction* action, const QList<QKeySequence>& keys)
{
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(action);
    return action;
}

// The mark column of the roots grid at a grid column, if it is one.
std::optional<RootMark> MarkColumnAt(int gridCol)
{
    for (RootMark column : {RootMark::Root, RootMark::FreeTerm})
        if (gridCol == int(column))
            return column;
    return std::nullopt;
}

}  // namespace

void TSDIAppForm::BindGridKeysAndMouse()
{
    // F10 opens the first menu, as in every desktop program.
    auto* toMenu = new QAction(this);
    toMenu->setObjectName(QStringLiteral("MenuKey"));
    toMenu->setShortcut(QKeySequence(Qt::Key_F10));
    toMenu->setShortcutContext(Qt::WindowShortcut);
    addAction(toMenu);
    connect(toMenu, &QAction::triggered, this, [this] {
        QMenuBar* bar = menuBar();
        if (bar->actions().isEmpty())
            return;
        // The first menu's own Alt+letter opens it: the menu bar then keeps
        // the keyboard as with Alt, also on "Решить систему", which opens no
        // menu (with setActiveAction the arrows and Enter there went to the
        // grid), and Escape gives it back.
        const QString caption = bar->actions().constFirst()->text();
        const QKeyCombination mnemonic = QKeySequence::mnemonic(caption)[0];
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        QKeyEvent press(QEvent::KeyPress, mnemonic.key(), mnemonic.keyboardModifiers(),
                        caption.mid(caption.indexOf(QLatin1Char('&')) + 1, 1).toLower());
        QCoreApplication::sendEvent(target, &press);
        if (!bar->activeAction())
            bar->setActiveAction(bar->actions().constFirst());
    });

    // Enter and a double-click edit a cell of the equation grid, Delete
    // clears it: the pop-up's own items, so each road behaves the same.
    AddViewKey(gridESETView_, cellEditItem_, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    AddViewKey(gridESETView_, cellClearItem_, {QKeySequence(Qt::Key_Delete)});
    connect(gridESETView_, &QAbstractItemView::doubleClicked, cellEditItem_, &QAction::trigger);
    // Shown before a system exists or a command ran.
    if (auto* popup = findChild<QMenu*>(QStringLiteral("PopupMenuGridESET")))
        connect(popup, &QMenu::aboutToShow, this, &TSDIAppForm::EnableCellCommands);
    EnableCellCommands();

    // Space and a double-click on a mark column of the roots grid turn the
    // mark of that row on or off.
    auto toggleMark = [this] {
        if (const auto column = MarkColumnAt(gridROOT_.Col()))
            Run([this, column] { ToggleRootMark(gridROOT_, *column); });
    };
    auto* markKey = AddViewKey(gridROOTView_, new QAction(gridROOTView_), {QKeySequence(Qt::Key_Space)});
    markKey->setObjectName(QStringLiteral("RootMarkKey"));
    connect(markKey, &QAction::triggered, this, toggleMark);
    connect(gridROOTView_, &QAbstractItemView::doubleClicked, this, toggleMark);

    // Shift+F10 opens a grid's pop-up at its current cell, as the menu key
    // does: many keyboards have no menu key.
    for (StringGridView* view : {gridESETView_, gridROOTView_}) {
        auto* popupKey = AddViewKey(view, new QAction(view), {QKeySequence(Qt::SHIFT | Qt::Key_F10)});
        connect(popupKey, &QAction::triggered, view,
                [view] { emit view->customContextMenuRequested(view->visualRect(view->currentIndex()).center()); });
    }

    // A file dropped anywhere on the window opens; the read-only journal
    // would otherwise take the drop as text it cannot insert, and refuse it.
    setAcceptDrops(true);
    memoReport_->setAcceptDrops(false);
}

void TSDIAppForm::EnableCellCommands()
{
    cellEditItem_->setEnabled(CanEditESetCell());
    cellClearItem_->setEnabled(CanEditESetCell());
}

void TSDIAppForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void TSDIAppForm::dropEvent(QDropEvent* event)
{
    const std::string file = DraggedFile(event->mimeData());
    if (file.empty())
        return;
    event->acceptProposedAction();
    // The drop ends first: message boxes must not run inside the drag.
    QTimer::singleShot(0, this, [this, file] { OpenESetFile(file); });
}
