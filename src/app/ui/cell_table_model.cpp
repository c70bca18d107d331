/*
 * Supplies defaults for the optional parts of a table model and answers Qt's display role from the
 * same cell descriptions the subclass fills. Replacing data goes through refresh, which picks the
 * mildest notice that fits the change in size.
 */
#include "ui/cell_table_model.h"

namespace kobrix {

void CellTableModel::headerCell(int, TableCell&) const {}

int CellTableModel::rowHeight(int) const
{
    return 24;
}

int CellTableModel::headerHeight() const
{
    return 26;
}

int CellTableModel::headerBandHeight() const
{
    return 0;
}

int CellTableModel::headerBandCell(int, TableCell&) const
{
    return 0;
}

CellTableModel::Gestures CellTableModel::gestures(int, int) const
{
    return Tap | DoubleTap | LongPress;
}

QVariant CellTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    TableCell c;
    cell(index.row(), index.column(), c);
    return c.plainText();
}

QVariant CellTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    TableCell c;
    headerCell(section, c);
    return c.plainText();
}

void CellTableModel::refresh(int newRows, int newColumns, const std::function<void()>& apply)
{
    // The old counts must be read before apply runs, since it may change what rowCount and
    // columnCount return.
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows != newRows || columns != newColumns) {
        // Views must hear of the reset before the data changes, so apply runs between the two
        // calls.
        beginResetModel();
        apply();
        endResetModel();
        emit sizesChanged();
        return;
    }
    apply();
    // An empty table has no valid corner indexes to report.
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    if (columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    emit sizesChanged();
}

} // namespace kobrix
