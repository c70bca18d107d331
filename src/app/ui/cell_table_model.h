#pragma once

#include "ui/table_cell.h"

#include <QAbstractTableModel>

#include <functional>

namespace kobrix {

// The model behind a FixedColumnTable: it describes each cell (and each
// header cell) for the table's one delegate, and gives the column widths,
// row heights and header height in pixels. Subclasses add rowCount and
// columnCount and fill cells; `refresh` swaps in new data the way the views
// keep their scroll position and selection.
class CellTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Gesture { Tap = 1, DoubleTap = 2, LongPress = 4 };
    Q_DECLARE_FLAGS(Gestures, Gesture)

    using QAbstractTableModel::QAbstractTableModel;

    // Fills `cell`, which comes reset.
    virtual void cell(int row, int column, TableCell& cell) const = 0;
    virtual void headerCell(int column, TableCell& cell) const;
    virtual int columnWidth(int column) const = 0;
    virtual int rowHeight(int row) const;
    // 0 shows no header row.
    virtual int headerHeight() const;
    // A band above the header row (0: none) whose cells span columns of one
    // part: headerBandCell fills the band cell that starts at `column` and
    // returns how many columns it spans (0: none starts there). A tap on the
    // band goes nowhere.
    virtual int headerBandHeight() const;
    virtual int headerBandCell(int column, TableCell& cell) const;
    // What a cell answers (row -1: the header row); the table waits for a
    // double tap, or times a long press, only where one is answered.
    virtual Gestures gestures(int row, int column) const;

    // The runs' text, for Qt::DisplayRole and the header's display role.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Runs `apply` (which swaps in the new data) so that the views follow:
    // with as many rows and columns as before as one dataChanged over all
    // cells (scroll position and selection stay), otherwise as a reset.
    // Sizes are read again either way.
    void refresh(int newRows, int newColumns, const std::function<void()>& apply);

signals:
    // Column widths, row heights or the header height changed.
    void sizesChanged();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CellTableModel::Gestures)

} // namespace kobrix
