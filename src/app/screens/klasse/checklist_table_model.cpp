/*
 * Supplies the checklist table with its rows, sizes and colours. rebuild() reads the boxes and
 * computes the new state in local variables, then swaps it in within refresh(); the cell and size
 * methods merely read that state. The selected row and column are kept apart from it and change
 * through their setters, which repaint without a rebuild. Table columns and checklist columns are
 * numbered differently: checklistColumn() converts the first to the second, and field() turns the
 * second into a pupil's date.
 */
#include "screens/klasse/checklist_table_model.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/schueler/pupil_order.h"
#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/pupil_list_colors.h"
#include "ui/line_icons.h"

#include <cmath>

namespace kobrix {

namespace {

// Columns 1 and 2 share the hand-in colour, the rest the list colour.
const QColor& columnTint(int checklistColumn)
{
    return checklistColumn <= 2 ? pupilcolors::handIn : pupilcolors::list;
}

} // namespace

// Abgabe1 becomes 1 and the column after it 2. A column outside Abgabe1 to Liste2 gives -1, which
// callers test with c < 1.
int ChecklistTableModel::checklistColumn(int tableColumn)
{
    return tableColumn >= Abgabe1 && tableColumn <= Liste2 ? tableColumn - Abgabe1 + 1 : -1;
}

// Returns a reference, so the caller can set or clear the tick through it. A number other than 1
// to 3, even -1, ends at check2, so the column must be checked beforehand.
OptDateTime& ChecklistTableModel::field(Pupil& pupil, int checklistColumn)
{
    switch (checklistColumn) {
    case 1:
        return pupil.sa;
    case 2:
        return pupil.ex;
    case 3:
        return pupil.check1;
    default:
        return pupil.check2;
    }
}

const OptDateTime& ChecklistTableModel::field(const Pupil& pupil, int checklistColumn)
{
    // The cast lets both overloads share one switch. The other overload writes nothing, and the
    // result is const again.
    return field(const_cast<Pupil&>(pupil), checklistColumn);
}

void ChecklistTableModel::rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<wisp::Value>& settings, QSize window,
                                  const PupilListOptions& options)
{
    const QString klassenID = read(settings, klassekeys::kKlassenID);
    auto rows = pupilOrder(pupils, klassenID, false);
    QStringList labels;
    for (const TextKey& key : klassekeys::kChecklistLabels)
        labels << read(settings, key);
    const ChecklistSizes sizes = checklistSizes(window, options.fontSize, options.kompakt);
    // The line factors belong to the rows by index and must be computed before the lambda moves
    // rows away. rowHeight() reads them with at(), so both lists need the same length.
    std::vector<int> factors = checklistLineFactors(rows, sizes);
    // The header grows with the unit: at 13.5 the base size stays as it is, at 27 it doubles.
    const double headerSize = adaptiveTextTableBaseSize(QSizeF(window)) * sizes.unit / 13.5;
    refresh(int(rows.size()), ColumnCount, [&] {
        m_rows = std::move(rows);
        m_labels = labels;
        m_sizes = sizes;
        m_lineFactors = std::move(factors);
        m_headerSize = headerSize;
        m_datumZeigen = options.checklisteDatum;
        m_hervorhebung = options.checklisteHervorhebung;
    });
}

int ChecklistTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ChecklistTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A row is marked when a column is selected, the option is on and the pupil has no date in that
// column. Without a selected column no row is marked.
bool ChecklistTableModel::highlighted(int row) const
{
    if (m_selectedColumn < 1 || !m_hervorhebung || row < 0 || row >= rowCount())
        return false;
    return !field(*m_rows[std::size_t(row)], m_selectedColumn).has_value();
}

void ChecklistTableModel::cell(int row, int column, TableCell& cell) const
{
    const Pupil& p = *m_rows.at(std::size_t(row));
    const double fs = m_sizes.unit;
    const bool selectedRow = row == m_selectedRow;
    const bool marked = highlighted(row);
    cell.pixelSize = fs;
    // This is the starting background; the branches below may replace it, so their order decides
    // which colour wins.
    if (selectedRow)
        cell.background = pupilcolors::selection;
    else if (row % 2 == 0)
        cell.background = pupilcolors::stripe;

    if (column == Nr) {
        cell.alignment = Qt::AlignCenter;
        if (selectedRow) {
            cell.icon = lineIcon(LineIcon::Edit, LightTheme::theme().primaryColor, roundedPixels(1.3 * fs));
            cell.iconSize = 1.3 * fs;
        } else {
            cell.add(QString::number(row + 1));
            // An unselected number cell loses its stripe: it gets the missing colour or none. The
            // number counts from 1, so row 0 shows 1.
            cell.background = marked ? pupilcolors::missing : QColor();
        }
        return;
    }
    if (column == Name || column == Vorname) {
        cell.add(column == Name ? p.nachname.value_or(QString()) : p.vorname.value_or(QString()));
        cell.maxLines = kMaxLines;
        cell.padding = QMargins(roundedPixels(kChecklistNameInset + kCellInset), 0, roundedPixels(kCellInset), 0);
        // Here the missing colour also replaces the selection colour, unlike in the number and
        // tick cells.
        if (marked)
            cell.background = pupilcolors::missing;
        return;
    }
    const int c = checklistColumn(column);
    const OptDateTime& datum = field(p, c);
    const QColor& tint = columnTint(c);
    // Outside the selected row the tint replaces the stripe. The missing colour appears just in
    // the selected column, although marked holds for the whole row.
    if (!selectedRow)
        cell.background = marked && c == m_selectedColumn ? pupilcolors::missing : palette::withOpacity(tint, 0.1);
    if (c == m_selectedColumn) {
        const BorderSide strong{2, palette::withOpacity(tint, 0.7)};
        cell.borders.left = strong;
        cell.borders.right = strong;
        // The last row closes the frame that the strong side lines draw around the selected
        // column.
        if (row == rowCount() - 1)
            cell.borders.bottom = strong;
    } else {
        const BorderSide thin{1, palette::black12};
        cell.borders.left = thin;
        cell.borders.right = thin;
    }
    cell.alignment = Qt::AlignCenter;
    if (!datum)
        return;
    cell.icon = lineIcon(LineIcon::Check, pupilcolors::tick, roundedPixels(1.5 * fs));
    cell.iconSize = 1.5 * fs;
    if (m_datumZeigen) {
        TextRun& run = cell.add(datum->date().toString(QStringLiteral("dd.MM.")));
        run.color = pupilcolors::dateText;
        // The date is one pixel smaller than the cell's text size.
        run.pixelSize = fs - 1;
    }
}

void ChecklistTableModel::headerCell(int column, TableCell& cell) const
{
    const int c = checklistColumn(column);
    // The headers of number and names stay empty.
    if (c < 1)
        return;
    cell.pixelSize = m_headerSize;
    cell.alignment = Qt::AlignCenter;
    cell.background = palette::withOpacity(columnTint(c), c == m_selectedColumn ? 0.7 : 0.1);
    // Labels count from 0 and checklist columns from 1. QStringList::value() gives an empty text
    // if the index is out of range.
    TextRun& run = cell.add(m_labels.value(c - 1));
    run.weight = QFont::DemiBold;
    // Without a selected column the labels are black; with one, the others turn pale so that it
    // stands out.
    run.color = m_selectedColumn < 1 || m_selectedColumn == c ? QColor(Qt::black) : pupilcolors::paleLabel;
}

int ChecklistTableModel::columnWidth(int column) const
{
    switch (column) {
    case Nr:
        return roundedPixels(kNrColumnWidth);
    case Name:
        return roundedPixels(m_sizes.name);
    case Vorname:
        return roundedPixels(m_sizes.vorname);
    default:
        return roundedPixels(m_sizes.datum);
    }
}

int ChecklistTableModel::rowHeight(int row) const
{
    // The namespace is needed because this method hides the free function of the same name.
    return roundedPixels(kobrix::rowHeight(m_sizes.row, m_lineFactors.at(std::size_t(row))));
}

int ChecklistTableModel::headerHeight() const
{
    return roundedPixels(kHeaderHeight);
}

// A negative row stands for the header. Double taps are accepted just there, where they ask to
// reset the column.
CellTableModel::Gestures ChecklistTableModel::gestures(int row, int) const
{
    return row < 0 ? Tap | DoubleTap : Tap;
}

std::vector<qint64> ChecklistTableModel::sids() const
{
    return sidsOf(m_rows);
}

// A selection colours cells across a whole row or column and the headers as well, so the entire
// table is reported as changed. An empty table has no last cell to name and reports its headers
// alone.
void ChecklistTableModel::changedAll()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void ChecklistTableModel::setSelectedRow(int row)
{
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    changedAll();
}

// Takes a checklist column, not a table column; values below 1 mean that none is selected. An
// unchanged value returns early and saves a repaint of the table.
void ChecklistTableModel::setSelectedColumn(int checklistColumn)
{
    if (checklistColumn == m_selectedColumn)
        return;
    m_selectedColumn = checklistColumn;
    changedAll();
}

} // namespace kobrix
