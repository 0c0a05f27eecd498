#include <cmath>
#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "complex/ComplexOp.h"
#include "grids/ESetGridService.h"
#include "ui/StringGridView.h"
#include "tests/support/TestEnvironment.h"

namespace {

TESetCTRL SystemOf(int n)
{
    TESetCTRL set;
    set.NRows = n;
    set.NCols = n + 1;
    set.A.resize(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        set.A[std::size_t(k)].resize(std::size_t(n + 1));
        for (int i = 0; i <= n; ++i)
            set.A[std::size_t(k)][std::size_t(i)] = TComplex{static_cast<long double>(k), static_cast<long double>(i), 0, 0};
    }
    return set;
}

// A shown 800 x 500 view over the grid of a 1000-equation system.
class ThousandEquationView : public ::testing::Test {
protected:
    ThousandEquationView() : view(grid), set(SystemOf(1000))
    {
        view.resize(800, 500);
        view.show();
        EXPECT_TRUE(InitESetGrid(grid, 1000, 1001));
    }

    testing_support::TestEnvironment env;
    platform::StringGrid grid;
    StringGridView view;
    const TESetCTRL set;
};

TEST_F(ThousandEquationView, ShowsAThousandEquationGrid)
{
    ShowESetToGrid(set.A, TShowCTRL{}, grid);
    QApplication::processEvents();

    EXPECT_EQ(view.model()->rowCount(), 1000);
    EXPECT_EQ(view.model()->columnCount(), 1001);
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "X0   ( i = 0 )");
    EXPECT_EQ(view.model()->headerData(1000, Qt::Horizontal, Qt::DisplayRole).toString(),
              " b [ k ] = Свободный член");
    EXPECT_EQ(view.model()->headerData(999, Qt::Vertical, Qt::DisplayRole).toString(), "A [ 999, i ]");
    EXPECT_EQ(view.model()->index(999, 1000).data().toString(), "999.000000 + J 1000.000000");
    EXPECT_EQ(view.horizontalHeader()->sectionSize(1000), 250);
    EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(view.verticalHeader()->sectionSize(500), 18);
    // The fixed column is 60 wide, or wider where its longest text needs it.
    const int margin = view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view.verticalHeader());
    EXPECT_EQ(view.verticalHeader()->width(),
              std::max(60, view.verticalHeader()->fontMetrics().horizontalAdvance("A [ 999, i ]") + 2 * margin));
    const QImage picture = view.grab().toImage();
    EXPECT_EQ(picture.width(), 800);
}

TEST(StringGridViewTest, CurrentCellMovesBothWays)
{
    platform::StringGrid grid;
    StringGridView view(grid);
    ASSERT_TRUE(InitRootGrid(grid, 5));
    int selects = 0;
    grid.SetOnSelectCell([&] { ++selects; });

    grid.SetRow(4);
    EXPECT_EQ(view.currentIndex().row(), 3);
    view.setCurrentIndex(view.model()->index(1, 4));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_GE(selects, 2);

    grid.SetCell(2, 3, "value");
    EXPECT_EQ(view.model()->index(2, 1).data().toString(), "value");

    view.show();
    const int before = selects;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.currentIndex()).center());
    EXPECT_GT(selects, before) << "a click on the current cell is still a click";
}

// The roots page shows less than one value column: scrolled to its last
// column, the balances, the view shows that column from its left edge, where
// its texts begin, not its right end with the sign and first digits cut off.
TEST(StringGridViewTest, ALastColumnWiderThanTheViewShowsWhereItsTextsBegin)
{
    testing_support::TestEnvironment env;
    platform::StringGrid grid;
    StringGridView view(grid);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(InitRootGrid(grid, 5));
    grid.SetCell(5, 5, "-0.000001 - J 0.000002");
    ASSERT_LT(view.viewport()->width(), view.columnWidth(4));
    const struct {
        const char* road;
        std::function<void()> scroll;
    } roads[] = {
        {"scroll bar at its end", [&] { view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum()); }},
        {"current cell", [&] { grid.SetRow(5); grid.SetCol(5); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        grid.SetCol(1);
        view.horizontalScrollBar()->setValue(0);
        road.scroll();
        QApplication::processEvents();
        EXPECT_EQ(view.visualRect(view.model()->index(4, 4)).left(), 0);
        EXPECT_EQ(view.columnAt(0), 4);
    }
}

}  // namespace

namespace {

// The first pixel row, from the top of the area, holding a dark pixel.
int FirstDarkRow(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                return y;
    return -1;
}

}  // namespace

// The same text in a row's fixed cell and in one of its cells stands on the
// same line, in the grids' own font.
TEST(StringGridViewTest, RowNumbersStandOnTheirRowsLine)
{
    testing_support::TestEnvironment env;
    platform::StringGrid grid;
    grid.SetRowCount(4);
    grid.SetColCount(3);
    StringGridView view(grid);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    view.setFont(arial);
    view.resize(300, 200);
    view.show();
    for (int row = 1; row < 4; ++row) {
        grid.SetCell(0, row, "47");
        grid.SetCell(2, row, "47");  // away from the current cell's highlight
    }
    QApplication::processEvents();
    const QImage picture = view.grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const int top = view.viewport()->mapTo(&view, QPoint(0, view.rowViewportPosition(row))).y();
        const int height = view.rowHeight(row) - 1;  // less the grid line
        const QRect header(view.verticalHeader()->mapTo(&view, QPoint(0, 0)).x() + 1, top + 1,
                           view.verticalHeader()->width() - 2, height - 1);
        const int left = view.viewport()->mapTo(&view, QPoint(view.columnViewportPosition(1), 0)).x();
        const QRect cell(left + 1, top + 1, view.columnWidth(1) - 2, height - 1);
        const int headerLine = FirstDarkRow(picture, header);
        ASSERT_GE(headerLine, 0) << "row " << row;
        EXPECT_EQ(headerLine, FirstDarkRow(picture, cell)) << "row " << row;
    }
}

// Cell texts are never cut short: with 16 decimals the value columns widen
// until their texts fit, and an edited cell widens its column too; with the
// six decimals they were drawn for they keep their width.
TEST_F(ThousandEquationView, ColumnsWidenUntilTheirCellTextsFit)
{
    const auto fits = [&](int row, int column) {
        const QString text = view.model()->index(row, column).data().toString();
        return view.fontMetrics().horizontalAdvance(text) < view.columnWidth(column);
    };

    ShowESetToGrid(set.A, TShowCTRL{}, grid);
    QApplication::processEvents();
    EXPECT_EQ(view.columnWidth(500), 250);
    ShowESetToGrid(set.A, TShowCTRL{0, 0, 4, false}, grid);
    QApplication::processEvents();
    for (const auto& [row, column] : {std::pair{0, 0}, {999, 1000}, {500, 500}, {123, 7}})
        EXPECT_TRUE(fits(row, column)) << row << ", " << column;

    grid.SetCell(3, 2, "-123456789012345678,0000000000000000 + J 1,0000000000000000");
    QApplication::processEvents();
    EXPECT_TRUE(fits(1, 2));
}

// Widening the columns left of the shown ones must not carry the view away:
// after the 16 decimals come, the columns shown are still those the scroll
// bar names, and a view scrolled to its end still shows the last column with
// the current cell.
TEST_F(ThousandEquationView, WidenedColumnsKeepTheViewWhereItWas)
{
    const struct {
        int column;            // of the current cell
        int firstColumnShown;  // -1: the view is scrolled to its end
    } cases[] = {{1000, -1}, {400, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        platform::StringGrid equations;
        StringGridView shown(equations);
        shown.resize(800, 500);
        shown.show();
        ASSERT_TRUE(InitESetGrid(equations, 1000, 1001));
        ShowESetToGrid(set.A, TShowCTRL{}, equations);
        equations.SetRow(1000);
        equations.SetCol(c.column + 1);
        QScrollBar& bar = *shown.horizontalScrollBar();
        bar.setValue(c.firstColumnShown < 0 ? bar.maximum() : c.firstColumnShown);
        QApplication::processEvents();
        const auto currentCellShown = [&] {
            return shown.viewport()->rect().contains(shown.visualRect(shown.currentIndex()));
        };
        ASSERT_TRUE(currentCellShown());
        const int firstShown = shown.columnAt(0);

        ShowESetToGrid(set.A, TShowCTRL{0, 0, 4, false}, equations);
        QApplication::processEvents();
        ASSERT_GT(shown.columnWidth(0), 250) << "the 16 decimals widened the columns";
        EXPECT_TRUE(currentCellShown());
        if (c.firstColumnShown < 0)
            EXPECT_EQ(shown.columnAt(shown.viewport()->width() - 1), 1000) << "the last column at the right edge";
        else
            EXPECT_EQ(shown.columnAt(0), firstShown);
    }
}

// The widths are judged from a few rows, yet a row between them may need
// more room: a minus sign, a wider sign, a larger magnitude. Every row that
// is shown gets the room its texts need.
TEST_F(ThousandEquationView, EveryShownRowFitsNotOnlyTheMeasuredOnes)
{
    // Every value -1/3 - j/7, as long as a text of its form gets, but for a
    // few rows the measuring skips.
    TESetCTRL varied = SystemOf(1000);
    for (std::size_t k = 0; k < 1000; ++k)
        for (std::size_t i = 0; i <= 1000; ++i) {
            varied.A[k][i] = TComplex{-1.0L / 3, -1.0L / 7, 0, 0};
            CartToPolar(varied.A[k][i]);
        }
    varied.A[7][1] = TComplex{-123456789.5L, -987654321.25L, 0, 0};
    varied.A[9][0] = TComplex{-1.0L / 3, 1.0L / 7, 0, 0};
    varied.A[991][1] = TComplex{-1.0L / 3, 1.0L / 7, 0, 0};
    CartToPolar(varied.A[9][0]);
    CartToPolar(varied.A[991][1]);
    // The item delegate's text margins on both sides, and the grid line.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const auto shownRowsFit = [&](const char* settings) {
        SCOPED_TRACE(settings);
        view.grab();
        const int top = view.rowAt(0);
        const int bottom = view.rowAt(view.viewport()->height() - 1);
        ASSERT_GE(top, 0);
        ASSERT_GT(bottom, top);
        const int right = view.columnAt(view.viewport()->width() - 1);
        ASSERT_GE(right, 1);
        for (int row = top; row <= bottom; ++row)
            for (int column = view.columnAt(0); column <= right; ++column) {
                const QString text = view.model()->index(row, column).data().toString();
                // Painted texts take fractions of a pixel.
                EXPECT_LE(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(text)) + margins,
                          view.columnWidth(column))
                    << row << ", " << column << ": " << text.toStdString();
            }
    };

    for (const auto& [settings, name] : {std::pair{TShowCTRL{0, 0, 4, false}, "16 decimals"},
                                         {TShowCTRL{0, 0, 5, false}, "17 digits"},
                                         {TShowCTRL{1, 0, 5, true}, "17 digits, polar"}}) {
        ShowESetToGrid(varied.A, settings, grid);
        QApplication::processEvents();
        view.scrollToTop();
        shownRowsFit(name);
        view.scrollToBottom();
        shownRowsFit(name);
    }
}
