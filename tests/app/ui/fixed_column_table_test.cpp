/*
 * Checks a table split into a fixed block of left columns and a scrolling body, fed by a model
 * whose callable members set row heights, bands, gestures and cell decoration. The fixture tests
 * share one setup, a 40 by 80 model with two fixed columns, and compare geometry, selection and
 * signals across the two parts. Two later tests build their own tables to measure the effect of
 * scroll bar thickness and to read painted pixels. The last one needs no table: it counts the
 * lines a text takes at a given width.
 */
#include "app/ui/grid_model.h"
#include "app/ui/mouse.h"
#include "ui/fixed_column_table.h"
#include "ui/text_metrics.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class FixedColumnTableTest : public ::testing::Test {
protected:
    // Row heights run 20, 34, 2 and repeat, so 40 rows come to 13 * 56 + 20 = 748 pixels. That is
    // well over the table's 420, which leaves the tests room to scroll down.
    FixedColumnTableTest() : model(40, 80)
    {
        // Rows of three heights.
        model.heightOf = [](int row) { return row % 3 == 0 ? 20 : row % 3 == 1 ? 34 : 2; };
        table.setFixedColumnCount(2);
        table.setModel(&model);
        table.resize(700, 420);
        table.show();
        // EXPECT, not ASSERT: the ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }

    // Where the table shows a cell, in the table's own coordinates.
    QRect onTable(int row, int column) const
    {
        // cellRect() answers in the viewport of the part that shows the column. Rectangles from
        // the two parts can be compared once both are mapped to the table.
        const QTableView* part = table.partFor(column);
        return table.cellRect(row, column).translated(part->viewport()->mapTo(&table, QPoint()));
    }

    // Declared before the table, so it is destroyed after it; the table holds a pointer to it.
    GridModel model;
    FixedColumnTable table;
};

TEST_F(FixedColumnTableTest, ScrolledRightTheFixedBlockStaysAndRowsLineUpInBothParts)
{
    // Columns 0 and 1 are fixed, so column 1 stands for the block that must stay and column 10 for
    // the body that must move.
    const QRect fixedBefore = onTable(5, 1);
    const QRect bodyBefore = onTable(5, 10);
    table.setScrollPosition({900, 0});
    QTest::qWait(10);
    EXPECT_EQ(table.scrollPosition().x(), 900);
    EXPECT_EQ(onTable(5, 1), fixedBefore);
    EXPECT_EQ(onTable(5, 10).left(), bodyBefore.left() - 900);
    // The first body column now lies under nothing: it scrolled away.
    EXPECT_LT(onTable(5, 2).right(), table.fixedPart()->width());

    // 250 is no row boundary: four groups of 56 end at 224 and row 12 at 244, so the top edge cuts
    // through row 13. The parts must agree on pixels, not just on whole rows.
    table.setScrollPosition({900, 250});
    QTest::qWait(10);
    for (int row = 0; row < 40; ++row) {
        const QRect fixed = onTable(row, 0);
        const QRect body = onTable(row, 20);
        EXPECT_EQ(fixed.top(), body.top()) << "row " << row;
        EXPECT_EQ(fixed.height(), model.rowHeight(row)) << "row " << row;
        EXPECT_EQ(body.height(), model.rowHeight(row)) << "row " << row;
    }
    // Both parts scroll vertically together, also to the very end.
    table.setScrollPosition({900, 100000});
    // The position asked for lies far past the end. Both bars must come to rest at the same value,
    // or the last rows would stand apart.
    EXPECT_EQ(table.fixedPart()->verticalScrollBar()->value(), table.body()->verticalScrollBar()->value());
    EXPECT_EQ(onTable(39, 0).top(), onTable(39, 30).top());
}

TEST_F(FixedColumnTableTest, ARefreshOfTheSameSizeKeepsScrollPositionAndSelection)
{
    table.setScrollPosition({640, 120});
    table.selectionModel()->select(model.index(7, 12), QItemSelectionModel::Select);
    // The spy has to exist before the refresh, since it records just what is emitted after its
    // creation.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.refreshTo(40, 80);
    QTest::qWait(10);
    EXPECT_EQ(resets.size(), 0);
    // Shows that the refresh did take place; without it, the missing reset would prove nothing.
    EXPECT_EQ(model.edition, 1);
    EXPECT_EQ(table.scrollPosition(), QPoint(640, 120));
    EXPECT_TRUE(table.selectionModel()->isSelected(model.index(7, 12)));
    // Two QTableViews get separate selection models by default. Sharing one is what lets a
    // selected row run through both parts.
    EXPECT_EQ(table.fixedPart()->selectionModel(), table.body()->selectionModel());

    // Rows that come or go reset the views.
    model.refreshTo(41, 80);
    EXPECT_EQ(resets.size(), 1);
    // Row 40 is the new last row. 40 % 3 is 1, so heightOf gives it 34 pixels, and the body's
    // header must have picked that up.
    EXPECT_EQ(table.body()->verticalHeader()->sectionSize(40), model.rowHeight(40));
}

TEST_F(FixedColumnTableTest, ScrollToShowsACellOfTheBodyAndOfTheFixedBlock)
{
    // Row 38 and column 70 lie outside the first view in both directions, so this has to scroll
    // down and sideways.
    table.scrollTo(38, 70);
    QTest::qWait(10);
    const QRect body = table.cellRect(38, 70);
    EXPECT_TRUE(table.body()->viewport()->rect().contains(body)) << body.x() << "," << body.y();
    // Starts from a sideways offset other than 0, so that a scroll to the fixed column that
    // wrongly touched x would show.
    table.setScrollPosition({300, 0});
    table.scrollTo(30, 0);
    EXPECT_EQ(table.scrollPosition().x(), 300); // a fixed column: only vertically
    EXPECT_TRUE(table.fixedPart()->viewport()->rect().contains(table.cellRect(30, 0)));
}

TEST_F(FixedColumnTableTest, HoverLeavesOneCellBeforeEnteringTheNextAcrossBothParts)
{
    QSignalSpy entered(&table, &FixedColumnTable::cellEntered);
    QSignalSpy left(&table, &FixedColumnTable::cellLeft);
    // The parts have separate viewports, so the move goes to the one that owns the column. No
    // button is held, which makes it a hover and not a drag.
    const auto moveTo = [&](int row, int column) {
        QWidget* viewport = table.partFor(column)->viewport();
        mouse::send(viewport, QEvent::MouseMove, table.cellRect(row, column).center(), Qt::NoButton);
    };
    // The second move stays on the same cell and must add no signal. The third crosses from the
    // fixed block into the body, and no Leave event is sent to the fixed viewport: the move itself
    // has to end the hover on (0, 1).
    moveTo(0, 1);
    moveTo(0, 1);
    moveTo(0, 3);
    // The pointer leaves the table altogether, which must end the hover on (0, 3). sendEvent()
    // delivers at once, so the counts can be read right after it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table.body()->viewport(), &leave);
    ASSERT_EQ(entered.count(), 2);
    EXPECT_EQ(entered.at(0), (QVariantList{0, 1}));
    EXPECT_EQ(entered.at(1), (QVariantList{0, 3}));
    ASSERT_EQ(left.count(), 2);
    EXPECT_EQ(left.at(0), (QVariantList{0, 1}));
    EXPECT_EQ(left.at(1), (QVariantList{0, 3}));
}

TEST_F(FixedColumnTableTest, ABandOverTheHeaderSpansColumnsAndTakesNoTaps)
{
    model.bandHeightPx = 20;
    // One band cell over each pair of body columns.
    model.bandOf = [](int column, TableCell& cell) {
        // 0 means that no band cell starts at this column: the fixed columns have none, and an odd
        // column is covered by the pair begun before it.
        if (column < 2 || column % 2 != 0)
            return 0;
        cell.add(QStringLiteral("B%1").arg(column));
        cell.background = Qt::red;
        // The number of columns the cell spans, so the one begun at column 4 covers 4 and 5.
        return 2;
    };
    model.gesturesOf = [](int, int) { return CellTableModel::Gestures(CellTableModel::Tap); };
    model.refreshTo(40, 80);
    QTest::qWait(10);
    // The band adds its 20 pixels above the 26 of the column heads, and headerRect() leaves it
    // out: the head of column 4 starts at y = 20.
    EXPECT_EQ(table.body()->horizontalHeader()->height(), 26 + 20);
    EXPECT_EQ(table.headerRect(4), QRect(table.body()->horizontalHeader()->sectionViewportPosition(4), 20, 60, 26));

    QSignalSpy heads(&table, &FixedColumnTable::headerTapped);
    QSignalSpy taps(&table, &FixedColumnTable::cellTappedAt);
    QWidget* header = table.headerViewportFor(4);
    mouse::click(header, QPoint(table.headerRect(4).center().x(), 5)); // in the band
    mouse::click(header, table.headerRect(4).center());
    const QRect cell = table.cellRect(3, 5);
    // The click lands 7 pixels right of and 9 below the cell's corner, and cellTappedAt must
    // report that offset, not the viewport position.
    mouse::click(table.body()->viewport(), cell.topLeft() + QPoint(7, 9));
    // Waits out the double click interval, so that a tap reported late would still be counted.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    ASSERT_EQ(heads.count(), 1);
    EXPECT_EQ(heads.at(0).at(0).toInt(), 4);
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.at(0), (QVariantList{3, 5, QPoint(7, 9)}));

    // The band paints its cell across both columns; the fixed block has none.
    QImage image(header->size(), QImage::Format_ARGB32);
    header->render(&image);
    // 50 pixels into column 5, the second one under the band cell begun at column 4. Red here
    // shows that the span is painted, and y = 30 below lies past the 20 pixel band.
    const int x = table.body()->horizontalHeader()->sectionViewportPosition(5) + 50;
    EXPECT_EQ(image.pixelColor(x, 3), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(x, 30), QColor(Qt::red));
    QImage fixed(table.headerViewportFor(0)->size(), QImage::Format_ARGB32);
    table.headerViewportFor(0)->render(&fixed);
    EXPECT_NE(fixed.pixelColor(10, 3), QColor(Qt::red));
}

TEST(FixedColumnTableBars, BothPartsShowTheLastRowWholeAtTheEndWhateverTheBars)
{
    // 0 stands for no bars at all; the other two must take exactly their own thickness from the
    // view.
    for (int thickness : {0, 6, 14}) {
        GridModel model(30, 20);
        model.columnWidthPx = 60;
        model.heightOf = [](int) { return 25; };
        FixedColumnTable table;
        table.setFixedColumnCount(2);
        table.setModel(&model);
        table.setScrollBarThickness(thickness, 5);
        table.resize(500, 300);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        table.setScrollPosition({0, 100000});
        QTest::qWait(10);
        for (const QTableView* part : {table.fixedPart(), table.body()}) {
            // The fixed part must give up the bar's height as well. Were its viewport taller than
            // the body's, the two would end their vertical scroll at different rows.
            EXPECT_EQ(part->viewport()->height(), table.height() - model.headerHeight() - thickness) << thickness;
            // QRect::bottom() is top + height - 1, so a row flush with the viewport's end has its
            // bottom at height - 1.
            EXPECT_EQ(table.cellRect(29, part == table.body() ? 5 : 0).bottom(), part->viewport()->height() - 1)
                << thickness;
        }
        if (thickness > 0) {
            EXPECT_EQ(table.body()->horizontalScrollBar()->height(), thickness);
        }
        // Wide enough for every column and the vertical bar, nothing to scroll sideways.
        table.resize(table.fullWidth(), 300);
        QTest::qWait(10);
        // The full width counts the vertical bar too: 20 * 60 + 14 = 1214 at a thickness of 14.
        EXPECT_EQ(table.fullWidth(), 20 * 60 + thickness);
        EXPECT_EQ(table.body()->horizontalScrollBar()->maximum(), 0) << thickness;
    }
}

TEST(FixedColumnTablePixels, ACellsBackgroundAndBordersArePaintedInsideIt)
{
    GridModel model(5, 6);
    model.columnWidthPx = 50;
    model.heightOf = [](int) { return 30; };
    model.decorate = [](int row, int column, TableCell& cell) {
        if (row != 2 || column != 3)
            return;
        // Text could cover the pixels read below.
        cell.runs.clear(); // background and lines only
        cell.background = QColor(0xFF, 0xEB, 0xEE);
        cell.borders.left = {2, QColor(0x00, 0x80, 0x00)};
        cell.borders.bottom = {3, QColor(0x00, 0x00, 0xC0)};
    };
    FixedColumnTable table;
    table.setModel(&model);
    // Without bars, the 6 * 50 by 5 * 30 pixels of cells fit the view, so nothing is scrolled away
    // when it is grabbed.
    table.setScrollBarThickness(0);
    table.resize(320, 220);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    QTableView* part = table.partFor(3);
    const QImage image = part->viewport()->grab().toImage();
    const QRect cell = table.cellRect(2, 3);
    ASSERT_EQ(cell.size(), QSize(50, 30));
    // Takes x and y from the cell's corner. Widget coordinates match image pixels at a device
    // pixel ratio of 1.
    auto at = [&](int x, int y) { return image.pixelColor(cell.left() + x, cell.top() + y).rgb(); };
    // The cell is 50 by 30: the left line takes x = 0 and 1, the bottom line y = 27 to 29. The
    // points read lie on both sides of each edge.
    EXPECT_EQ(at(0, 10), QColor(0x00, 0x80, 0x00).rgb());
    EXPECT_EQ(at(1, 10), QColor(0x00, 0x80, 0x00).rgb());
    EXPECT_EQ(at(2, 10), QColor(0xFF, 0xEB, 0xEE).rgb());
    EXPECT_EQ(at(25, 26), QColor(0xFF, 0xEB, 0xEE).rgb());
    EXPECT_EQ(at(25, 27), QColor(0x00, 0x00, 0xC0).rgb());
    EXPECT_EQ(at(0, 29), QColor(0x00, 0x00, 0xC0).rgb()); // the bottom line runs the full width
    EXPECT_EQ(at(49, 29), QColor(0x00, 0x00, 0xC0).rgb());
    // The neighbours keep their own (white) ground.
    EXPECT_EQ(image.pixelColor(cell.right() + 2, cell.top() + 10).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixelColor(cell.left() + 10, cell.bottom() + 2).rgb(), QColor(Qt::white).rgb());
}

TEST(TextMetrics, LinesATextNeedsAreCountedAndCapped)
{
    QFont font;
    font.setPixelSize(12);
    const QString name = QStringLiteral("Jürgen Jürgen Jürgen Jürgen");
    const QFontMetricsF fm(font);
    // Room for one word and its space, with a pixel to spare against rounding, so each of the four
    // words gets its own line.
    const double oneWord = fm.horizontalAdvance(QStringLiteral("Jürgen ")) + 1;
    EXPECT_EQ(textLineCount(name, font, 10000, 3), 1);
    // A cap of 0 means no cap: four lines here, three under the cap of the next check.
    EXPECT_EQ(textLineCount(name, font, oneWord, 0), 4);
    EXPECT_EQ(textLineCount(name, font, oneWord, 3), 3);
    EXPECT_EQ(textLineCount(name, font, oneWord * 2, 3), 2);
    // A word wider than the line is broken.
    EXPECT_EQ(textLineCount(QStringLiteral("Jürgen"), font, fm.horizontalAdvance(QStringLiteral("Jürg")) + 1, 3), 2);
    // An empty text still counts as one line, and a line break starts a new one however wide the
    // line is.
    EXPECT_EQ(textLineCount(QString(), font, 50, 3), 1);
    EXPECT_EQ(textLineCount(QStringLiteral("a\nb"), font, 1000, 3), 2);
}

} // namespace
