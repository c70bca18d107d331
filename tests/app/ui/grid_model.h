#pragma once

// A table model of plain texts "row.column" for the table tests, with row
// heights of its own and an edition number that a refresh raises.

#include "ui/cell_table_model.h"

#include <functional>

namespace kobrix::test {

class GridModel : public CellTableModel {
public:
    GridModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}

    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return m_columns; }
    int columnWidth(int) const override { return columnWidthPx; }
    int rowHeight(int row) const override { return heightOf ? heightOf(row) : 24; }
    void cell(int row, int column, TableCell& cell) const override
    {
        cell.add(QStringLiteral("%1.%2").arg(row).arg(column));
        if (decorate)
            decorate(row, column, cell);
    }
    void headerCell(int column, TableCell& cell) const override { cell.add(QStringLiteral("S%1").arg(column)); }
    int headerBandHeight() const override { return bandHeightPx; }
    int headerBandCell(int column, TableCell& cell) const override { return bandOf ? bandOf(column, cell) : 0; }
    Gestures gestures(int row, int column) const override
    {
        return gesturesOf ? gesturesOf(row, column) : CellTableModel::gestures(row, column);
    }

    // New data of the same (or another) size, as a screen's refresh brings it.
    void refreshTo(int rows, int columns)
    {
        refresh(rows, columns, [&] {
            m_rows = rows;
            m_columns = columns;
            ++edition;
        });
    }

    int columnWidthPx = 60;
    int bandHeightPx = 0;
    std::function<int(int, TableCell&)> bandOf;
    int edition = 0;
    std::function<int(int)> heightOf;
    std::function<void(int, int, TableCell&)> decorate;
    std::function<Gestures(int, int)> gesturesOf;

private:
    int m_rows;
    int m_columns;
};

} // namespace kobrix::test
