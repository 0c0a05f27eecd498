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

// The bounds of the view's selected range, in view rows and columns; false
// when nothing is selected.
bool SelectedRange(const StringGridView& View, int& top, int& left, int& bottom, int& right)
{
    top = left = INT_MAX;
    bottom = right = -1;
    for (const QItemSelectionRange& range : View.selectionModel()->selection()) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    return bottom >= 0;
}

// The texts of the view's selected range, or of its current cell when
// nothing is selected: cells separated by a tab, rows by CR LF.
QString SelectedGridText(const StringGridView& View)
{
    int top, left, bottom, right;
    if (!SelectedRange(View, top, left, bottom, right)) {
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

// A block pastes into the selected range from its top-left cell, as in a
// spreadsheet: a range chosen with Shift leaves the current cell at its
// other corner. The range stays selected.
void TakeRangeCorner(StringGridView& View)
{
    int top, left, bottom, right;
    if (!SelectedRange(View, top, left, bottom, right))
        return;
    const QModelIndex corner = View.model()->index(top, left);
    if (corner.isValid() && corner != View.currentIndex())
        View.selectionModel()->setCurrentIndex(corner, QItemSelectionModel::NoUpdate);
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
    QObject::connect(paste, &QAction::triggered, &View, [&View, Paste] {
        TakeRangeCorner(View);
        Paste();
    });
    QObject::connect(&Popup, &QMenu::aboutToShow, paste, [paste, Available] { paste->setEnabled(Available()); });
    QObject::connect(&Popup, &QMenu::aboutToHide, paste, [paste] { paste->setEnabled(true); });
    return paste;
}
