#pragma once

// The grade overview's table as cells of a FixedColumnTable: the data of
// one build (NotenTabelle) and the marks of hover and taps, which change
// only the backgrounds and so only repaint.

#include "screens/noten/noten_tabelle.h"
#include "ui/cell_table_model.h"

namespace kobrix {

class NotenTableModel : public CellTableModel {
    Q_OBJECT
public:
    // The fixed part: "Nr.", "Name", "Vorname".
    static constexpr int kFesteSpalten = 3;

    using CellTableModel::CellTableModel;

    // Swaps in a new build; the marks stay where they name a row or cell
    // that is still there.
    void setTabelle(noten::Tabelle tabelle);
    const noten::Tabelle& tabelle() const { return m_tabelle; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

    // The highlighted row (-1: none) and grade cell (none: typ Nr).
    int selectedRow() const { return m_row; }
    const noten::Spalte& selectedCell() const { return m_cell; }
    // Toggles the row's highlight: off when it is this row, else this row.
    void toggleRow(int row, bool repaint = true);
    // The pointer entered (`entered`) or left a cell: entering highlights
    // its row, and a grade cell itself; leaving takes what it showed away.
    // Repaints only when that changes anything.
    void hover(int row, int column, bool entered);

    // The text shown in a cell (both lines), for tests.
    QString text(int row, int column) const;

private:
    void repaintAll();

    noten::Tabelle m_tabelle;
    int m_row = -1;
    noten::Spalte m_cell;
};

} // namespace kobrix
