#pragma once

// The rows of the pupil table as cells of a FixedColumnTable: the class's
// pupils in their order, their texts, the sizes for the window and the
// options, and the selected row.

#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "screens/klasse/pupil_list_options.h"
#include "screens/klasse/pupil_table_sizes.h"
#include "ui/cell_table_model.h"
#include "wisp/box/box.h"

#include <QSize>

#include <memory>
#include <vector>

namespace kobrix {

class PupilTableModel final : public CellTableModel {
    Q_OBJECT
public:
    enum Column { Nr, Name, Vorname, Klasse, Geburt, Mail, Besonderheit, ColumnCount };

    using CellTableModel::CellTableModel;

    // Makes everything anew from the boxes: the rows of class klassenID in
    // the class's order, their texts, the sizes and the line factors. The
    // selection stays on its position.
    void rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<KlasseData>& klassen, const QString& klassenID,
                 QSize window, const PupilListOptions& options);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

    const std::shared_ptr<Pupil>& pupilAt(int row) const { return m_rows.at(std::size_t(row)).pupil; }
    std::vector<qint64> sids() const;
    const PupilTableSizes& sizes() const { return m_sizes; }
    const std::vector<int>& lineFactors() const { return m_lineFactors; }
    QString besonderheitAt(int row) const { return m_rows.at(std::size_t(row)).besonderheit; }

    // -1: none.
    int selected() const { return m_selected; }
    void setSelected(int row);
    // Selects the row, or clears the selection when it is the selected one.
    void toggleSelected(int row);

private:
    struct Row {
        std::shared_ptr<Pupil> pupil;
        QString klasse;
        QString geburt;
        QString besonderheit;
    };
    std::vector<Row> m_rows;
    PupilTableSizes m_sizes;
    std::vector<int> m_lineFactors;
    double m_headerSize = 13;
    int m_selected = -1;
};

} // namespace kobrix
