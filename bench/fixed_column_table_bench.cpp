// The fixed-column table against a plain QTableView of the same size and
// texts with Qt's default delegate, in the same run: a full repaint of a
// window showing 35 rows, and one sideways scroll step of a column. The
// table's 35 x 80 cells each carry their own background and text colour and
// lines on two sides; the plain view shows the bare texts. Runs under the
// display the caller gives (DISPLAY or QT_QPA_PLATFORM, offscreen without
// either).

#include "support/widget_bench_main.h"
#include "ui/fixed_column_table.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 35;
constexpr int kColumns = 80;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 60;
constexpr int kHeaderHeight = 26;
const QSize kWindow(1200, kHeaderHeight + kRows * kRowHeight + 8);

QString cellText(int row, int column)
{
    return QStringLiteral("%1.%2").arg(row + 1).arg(column + 1);
}

class ColouredModel final : public kobrix::CellTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return kRows; }
    int columnCount(const QModelIndex& = {}) const override { return kColumns; }
    int columnWidth(int) const override { return kColumnWidth; }
    int rowHeight(int) const override { return kRowHeight; }
    int headerHeight() const override { return kHeaderHeight; }
    void cell(int row, int column, kobrix::TableCell& cell) const override
    {
        cell.add(cellText(row, column));
        cell.color = QColor::fromHsv((row * 7 + column * 3) % 360, 200, 90);
        cell.background = QColor::fromHsv((row * 11 + column * 5) % 360, 40, 250);
        cell.borders.left = {1, QColor(0, 0, 0, 31)};
        cell.borders.bottom = {row % 5 == 4 ? 2.0 : 1.0, QColor(0x21, 0x42, 0x63)};
    }
    void headerCell(int column, kobrix::TableCell& cell) const override
    {
        cell.add(QStringLiteral("Spalte %1").arg(column + 1)).weight = QFont::DemiBold;
        cell.background = QColor(0x21, 0x42, 0x63, 51);
    }
};

class PlainModel final : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return kRows; }
    int columnCount(const QModelIndex& = {}) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(cellText(index.row(), index.column())) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return QStringLiteral("Spalte %1").arg(section + 1);
    }
};

struct FixedSetup {
    FixedSetup()
    {
        table.setModel(&model);
        table.resize(kWindow);
        table.show();
        QApplication::processEvents();
    }
    QScrollBar* across() const { return table.body()->horizontalScrollBar(); }
    ColouredModel model;
    kobrix::FixedColumnTable table;
    QWidget& window() { return table; }
};

struct PlainSetup {
    PlainSetup()
    {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.verticalHeader()->setDefaultSectionSize(kRowHeight);
        view.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
        view.horizontalHeader()->setFixedHeight(kHeaderHeight);
        view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(kWindow);
        view.show();
        QApplication::processEvents();
    }
    QScrollBar* across() const { return view.horizontalScrollBar(); }
    PlainModel model;
    QTableView view;
    QWidget& window() { return view; }
};

template <class Setup> void fullRepaint(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state) {
        // Everything dirty, painted by the next turn of the event loop as a
        // real repaint is.
        setup.window().update();
        for (QWidget* child : setup.window().template findChildren<QWidget*>())
            child->update();
        QApplication::processEvents();
    }
}

// One column sideways per step, back and forth across the whole width.
template <class Setup> void scrollStep(benchmark::State& state)
{
    Setup setup;
    QScrollBar* bar = setup.across();
    int direction = 1;
    for (auto _ : state) {
        int next = bar->value() + direction * kColumnWidth;
        if (next > bar->maximum() || next < 0) {
            direction = -direction;
            next = bar->value() + direction * kColumnWidth;
        }
        bar->setValue(next);
        QApplication::processEvents();
    }
}

BENCHMARK_TEMPLATE(fullRepaint, FixedSetup)->Name("FullRepaint/FixedColumnTable")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(fullRepaint, PlainSetup)->Name("FullRepaint/PlainQTableView")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(scrollStep, FixedSetup)->Name("ScrollStep/FixedColumnTable")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(scrollStep, PlainSetup)->Name("ScrollStep/PlainQTableView")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
