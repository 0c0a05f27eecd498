#include "ui/StringGridView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <cmath>
#include <map>
#include <vector>

StringGridModel::StringGridModel(platform::StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid)
{
    grid_.SetView(this);
}

StringGridModel::~StringGridModel() { grid_.SetView(nullptr); }

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(grid_.RowCount() - grid_.FixedRows(), 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(grid_.ColCount() - grid_.FixedCols(), 0);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return QString::fromStdString(grid_.Cell(index.column() + grid_.FixedCols(), index.row() + grid_.FixedRows()));
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return grid_.FixedRows() > 0 ? QString::fromStdString(grid_.Cell(section + grid_.FixedCols(), 0)) : QVariant();
    return grid_.FixedCols() > 0 ? QString::fromStdString(grid_.Cell(0, section + grid_.FixedRows())) : QVariant();
}

void StringGridModel::LayoutChanged()
{
    beginResetModel();
    endResetModel();
    emit layoutApplied();
}

void StringGridModel::CellsChanged(int firstRow, int firstCol, int lastRow, int lastCol)
{
    const int fixedRows = grid_.FixedRows();
    const int fixedCols = grid_.FixedCols();
    if (firstRow < fixedRows)
        emit headerDataChanged(Qt::Horizontal, std::max(firstCol - fixedCols, 0), std::max(lastCol - fixedCols, 0));
    if (firstCol < fixedCols)
        emit headerDataChanged(Qt::Vertical, std::max(firstRow - fixedRows, 0), std::max(lastRow - fixedRows, 0));
    const int top = std::max(firstRow - fixedRows, 0);
    const int left = std::max(firstCol - fixedCols, 0);
    const int bottom = std::min(lastRow - fixedRows, rowCount() - 1);
    const int right = std::min(lastCol - fixedCols, columnCount() - 1);
    if (top <= bottom && left <= right)
        emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
}

void StringGridModel::CurrentCellChanged() { emit currentCellMoved(); }

namespace {

// The fixed column's header. Its texts are centred on the whole height of the
// row, as the cells' texts are, so a row number stands on its row's line; the
// style would centre them on the section less its margins.
class RowHeaderView : public QHeaderView {
public:
    explicit RowHeaderView(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        option.text.clear();
        const QString text = model()->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
        // A cell is its row less the grid line, and its text line is centred
        // in whole pixels.
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        const QRect line = QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                               QSize(rect.width() - 2 * margin, fontMetrics().height()),
                                               rect.adjusted(margin, 0, -margin, -1));
        style()->drawItemText(painter, line, Qt::AlignLeft | Qt::AlignTop, option.palette, isEnabled(), text,
                              QPalette::ButtonText);
    }
};

}  // namespace

StringGridView::StringGridView(platform::StringGrid& grid, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(grid, this)), corner_(new QLabel(this))
{
    corner_->setObjectName(QStringLiteral("CornerCell"));
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    corner_->setIndent(3);
    setVerticalHeader(new RowHeaderView(this));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the grid for the next control; the arrow keys move inside it.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setHighlightSections(false);
    connect(model_, &StringGridModel::layoutApplied, this, &StringGridView::ApplyLayout);
    connect(model_, &StringGridModel::currentCellMoved, this, &StringGridView::ShowGridCurrentCell);
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                FitHeaders(orientation, first, last);
                ShowCornerText();
            });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                FitCells(topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column());
            });
    // A click on the cell that is already current changes nothing, yet it is a click.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index == currentIndex())
            this->grid().ClickCurrentCell();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { TakeViewCurrentCell(current); });
    ApplyLayout();
}

void StringGridView::ApplyLayout()
{
    const platform::StringGrid& g = grid();
    // The commonest width becomes the default, so a grid of a thousand equal
    // columns costs one call; only the others are sized one by one.
    std::map<int, int> widthCounts;
    for (int c = g.FixedCols(); c < g.ColCount(); ++c)
        ++widthCounts[g.ColWidth(c)];
    int commonWidth = 64;
    int mostColumns = 0;
    for (const auto& [width, count] : widthCounts)
        if (count > mostColumns) {
            commonWidth = width;
            mostColumns = count;
        }
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(std::min(commonWidth, 20));
    header->setDefaultSectionSize(commonWidth);
    for (int c = g.FixedCols(); c < g.ColCount(); ++c)
        if (g.ColWidth(c) != commonWidth)
            header->resizeSection(c - g.FixedCols(), g.ColWidth(c));
    verticalHeader()->setFixedWidth(g.FixedCols() > 0 ? g.ColWidth(0) : 0);
    FitHeaders(Qt::Horizontal, 0, model_->columnCount() - 1);
    FitHeaders(Qt::Vertical, 0, model_->rowCount() - 1);
    FitCells(0, 0, model_->rowCount() - 1, model_->columnCount() - 1);
    ShowCornerText();
    verticalHeader()->setVisible(g.FixedCols() > 0);
    horizontalHeader()->setVisible(g.FixedRows() > 0);
    ShowGridCurrentCell();
}

// The grid's widths are minimums: a column is widened until its header text
// fits, and the fixed column until its longest row header does. Only the
// sections whose texts changed are measured.
void StringGridView::FitHeaders(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Horizontal) {
        QHeaderView* header = horizontalHeader();
        for (int section = first; section <= std::min(last, model_->columnCount() - 1); ++section) {
            const int needed = HeaderWidth(model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
            if (header->sectionSize(section) < needed)
                header->resizeSection(section, needed);
        }
        return;
    }
    if (grid().FixedCols() == 0)
        return;
    QString longest;
    int longestAdvance = 0;
    const QFontMetrics metrics = verticalHeader()->fontMetrics();
    for (int section = first; section <= std::min(last, model_->rowCount() - 1); ++section) {
        const QString text = model_->headerData(section, Qt::Vertical, Qt::DisplayRole).toString();
        const int advance = metrics.horizontalAdvance(text);
        if (advance > longestAdvance) {
            longestAdvance = advance;
            longest = text;
        }
    }
    const int needed = HeaderWidth(longest);
    if (verticalHeader()->width() < needed)
        verticalHeader()->setFixedWidth(needed);
}

// Cell texts are not clipped either: a column whose texts need more room than
// its width, as 16 decimals do, is widened. The values of one column share
// their form, so a refresh of many rows is judged by its first, middle and
// last row; measuring every cell of a thousand equations would cost more
// than the refresh itself.
void StringGridView::FitCells(int top, int left, int bottom, int right)
{
    if (top > bottom || left > right)
        return;
    FitColumns({top, top + (bottom - top) / 2, bottom}, left, right);
}

// A row between the measured ones may still need more room (a minus sign, a
// larger magnitude), so the cells about to be painted are measured in full.
// Only the part being painted: a scroll paints the strip it brings in, and a
// widened column repaints the whole view.
void StringGridView::paintEvent(QPaintEvent* event)
{
    const QRect painted = event->rect();
    // rowAt and columnAt give -1 past the last section.
    const auto last = [](int at, int count) { return at < 0 ? count - 1 : at; };
    const int bottom = last(rowAt(painted.bottom()), model_->rowCount());
    const int right = last(columnAt(painted.right()), model_->columnCount());
    std::vector<int> rows;
    for (int row = std::max(rowAt(painted.top()), 0); row <= bottom; ++row)
        rows.push_back(row);
    FitColumns(rows, std::max(columnAt(painted.left()), 0), right);
    QTableView::paintEvent(event);
}

void StringGridView::FitColumns(const std::vector<int>& rows, int left, int right)
{
    // The item delegate's text margins on both sides, and the grid line.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // Texts are painted at fractions of a pixel; a width rounded down elides.
    const QFontMetricsF metrics(font());
    QHeaderView* header = horizontalHeader();
    for (int column = left; column <= right; ++column) {
        int needed = 0;
        for (const int row : rows)
            needed = std::max(
                needed, int(std::ceil(metrics.horizontalAdvance(model_->index(row, column).data().toString()))));
        if (needed > 0 && header->sectionSize(column) < needed + margins)
            header->resizeSection(column, needed + margins);
    }
}

int StringGridView::HeaderWidth(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    option.text = text;
    option.fontMetrics = horizontalHeader()->fontMetrics();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), horizontalHeader()).width();
}

void StringGridView::ShowCornerText()
{
    const platform::StringGrid& g = grid();
    corner_->setText(g.FixedRows() > 0 && g.FixedCols() > 0 ? QString::fromStdString(g.Cell(0, 0)) : QString());
}

void StringGridView::updateGeometries()
{
    QTableView::updateGeometries();
    // The view scrolls by whole columns, yet it keeps its offset in pixels:
    // once columns left of it widen (16 decimals, say) it would show other
    // columns than its scroll bar names, and the current cell would leave the
    // view.
    ShowScrollBarsColumns();
    const QRect frame = contentsRect();
    corner_->setGeometry(frame.left(), frame.top(), verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

void StringGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        ShowScrollBarsColumns();
}

// The columns from the one the scroll bar names; at the bar's end the last
// column ends at the right edge, unless it is wider than the view: its texts
// begin at its left edge, and aligned right the sign and first digits of the
// roots page's balances were cut off.
void StringGridView::ShowScrollBarsColumns()
{
    if (horizontalScrollMode() != QAbstractItemView::ScrollPerItem)
        return;
    QHeaderView* header = horizontalHeader();
    const QScrollBar* bar = horizontalScrollBar();
    const int offset = header->offset();
    const int lastWidth = header->count() > 0 ? header->sectionSize(header->logicalIndex(header->count() - 1)) : 0;
    if (bar->maximum() > 0 && bar->value() == bar->maximum() && lastWidth <= viewport()->width())
        header->setOffsetToLastSection();
    else
        header->setOffsetToSectionPosition(bar->value());
    if (header->offset() != offset)
        viewport()->update();
}

void StringGridView::mousePressEvent(QMouseEvent* event)
{
    // A right click makes the cell under the pointer current for the pop-up
    // menu where it is: scrolling it into full view afterwards would move the
    // columns beside it, such as the marks of the roots grid, out of sight.
    const bool autoScrolls = hasAutoScroll();
    if (event->button() == Qt::RightButton)
        setAutoScroll(false);
    QTableView::mousePressEvent(event);
    setAutoScroll(autoScrolls);
}

void StringGridView::ShowGridCurrentCell()
{
    const platform::StringGrid& g = grid();
    const QModelIndex target = model_->index(g.Row() - g.FixedRows(), g.Col() - g.FixedCols());
    if (syncing_ || !target.isValid() || target == currentIndex())
        return;
    syncing_ = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
    syncing_ = false;
}

void StringGridView::TakeViewCurrentCell(const QModelIndex& current)
{
    if (syncing_ || !current.isValid())
        return;
    // The grid passes through a cell of the new row and the old column; the
    // view already shows the new cell and must not follow it there.
    platform::StringGrid& g = grid();
    syncing_ = true;
    g.SetRow(current.row() + g.FixedRows());
    g.SetCol(current.column() + g.FixedCols());
    syncing_ = false;
}
