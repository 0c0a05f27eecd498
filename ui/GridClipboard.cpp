#include "ui/GridClipboard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <algorithm>
#include <climits>

#include "grids/GridRangeText.h"
#include "ui/StringGridView.h"

namespace {

// An action of the view, triggered by its keys (Ctrl+C and Ctrl+Insert, say)
// while the view has the focus.
QAction* AddViewItem(StringGridView& view, QMenu& popup, const char* name, const QString& caption,
                     QKeySequence::StandardKey key)
{
    auto* action = new QAction(caption, &view);
    action->setObjectName(name);
    action->setShortcuts(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view.addAction(action);
    popup.addAction(action);
    return action;
}

// The texts of the view's selected range, or of its current cell when
// nothing is selected: cells separated by a tab, rows by CR LF.
QString SelectedGridText(const StringGridView& View)
{
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : View.selectionModel()->selection()) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    if (bottom < 0) {
        const QModelIndex current = View.currentIndex();
        if (!current.isValid())
            return {};
        top = bottom = current.row();
        left = right = current.column();
    }
    const platform::StringGrid& grid = View.grid();
    return QString::fromStdString(GridRangeText(grid, left + grid.FixedCols(), top + grid.FixedRows(),
                                                right + grid.FixedCols(), bottom + grid.FixedRows()));
}

}  // namespace

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

QAction* AddCopyItem(StringGridView& View, QMenu& Popup, const char* Name)
{
    QAction* copy = AddViewItem(View, Popup, Name, QStringLiteral("Копировать"), QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &View,
                     [&View] { QGuiApplication::clipboard()->setText(SelectedGridText(View)); });
    return copy;
}

QAction* AddPasteItem(StringGridView& View, QMenu& Popup, const char* Name, const std::function<bool()>& Available,
                      const std::function<void()>& Paste)
{
    QAction* paste = AddViewItem(View, Popup, Name, QStringLiteral("Вставить"), QKeySequence::Paste);
    QObject::connect(paste, &QAction::triggered, &View, Paste);
    QObject::connect(&Popup, &QMenu::aboutToShow, paste, [paste, Available] { paste->setEnabled(Available()); });
    QObject::connect(&Popup, &QMenu::aboutToHide, paste, [paste] { paste->setEnabled(true); });
    return paste;
}
