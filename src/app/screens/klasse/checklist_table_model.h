#pragma once

// The rows of the checklist as cells of a FixedColumnTable: the active pupils
// of the class in their order, with the four hand-in and checklist dates, the
// selected row and column and the highlight of who is still missing.

#include "models/records/pupil.h"
#include "screens/klasse/pupil_list_options.h"
#include "screens/klasse/pupil_table_sizes.h"
#include "ui/cell_table_model.h"
#include "wisp/box/box.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

namespace kobrix {

class ChecklistTableModel final : public CellTableModel {
    Q_OBJECT
public:
    enum Column { Nr, Name, Vorname, Abgabe1, Abgabe2, Liste1, Liste2, ColumnCount };

    using CellTableModel::CellTableModel;

    void rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<wisp::Value>& settings, QSize window,
                 const PupilListOptions& options);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

    const std::shared_ptr<Pupil>& pupilAt(int row) const { return m_rows.at(std::size_t(row)); }
    std::vector<qint64> sids() const;
    const ChecklistSizes& sizes() const { return m_sizes; }
    const std::vector<int>& lineFactors() const { return m_lineFactors; }

    // The table column of checklist column 1 to 4, and back (-1 for a name column).
    static int tableColumn(int checklistColumn) { return Abgabe1 + checklistColumn - 1; }
    static int checklistColumn(int tableColumn);
    // The pupil's date of checklist column 1 to 4.
    static OptDateTime& field(Pupil& pupil, int checklistColumn);
    static const OptDateTime& field(const Pupil& pupil, int checklistColumn);

    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    void setSelectedRow(int row);
    void setSelectedColumn(int checklistColumn);
    // Whether row is marked as missing in the selected column.
    bool highlighted(int row) const;

private:
    void changedAll();

    std::vector<std::shared_ptr<Pupil>> m_rows;
    QStringList m_labels;
    ChecklistSizes m_sizes;
    std::vector<int> m_lineFactors;
    double m_headerSize = 13;
    bool m_datumZeigen = false;
    bool m_hervorhebung = true;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
};

} // namespace kobrix
