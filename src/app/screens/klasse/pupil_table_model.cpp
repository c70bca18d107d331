/*
 * Turns the pupils of one class into table rows with ready texts, column widths and row heights,
 * and keeps which row is marked. rebuild does the costly work once and stores the results; the
 * cell, width and height methods then only look them up, so they give sensible answers only for
 * rows of the latest rebuild. The selection is changed through setSelected, which has just the
 * affected rows redrawn, and gestures tells the table which touches each column takes.
 */
#include "screens/klasse/pupil_table_model.h"

#include "models/schueler/pupil_order.h"
#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/pupil_list_colors.h"
#include "ui/line_icons.h"

#include <QHash>

#include <cmath>

namespace kobrix {

namespace {

const QString kDatumMuster = QStringLiteral("dd.MM.yyyy");

} // namespace

void PupilTableModel::rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<KlasseData>& klassen,
                              const QString& klassenID, QSize window, const PupilListOptions& options)
{
    // This order decides the row numbers, the successors given to the form and, through the
    // option, whether deactivated pupils appear.
    const auto order = pupilOrder(pupils, klassenID, options.zeigeDeaktivierte);
    QHash<QString, QString> klassenNamen;
    // Classes without an ID are skipped, and for a duplicate ID the first one keeps its name. A
    // pupil whose class is not found gets a blank class cell.
    for (const auto& k : klassen.values())
        if (k && k->klassenID && !klassenNamen.contains(*k->klassenID))
            klassenNamen.insert(*k->klassenID, k->klassenname.value_or(QString()));

    std::vector<Row> rows;
    rows.reserve(order.size());
    qsizetype longestRemark = 0;
    std::vector<QString> texte;
    texte.reserve(order.size());
    for (const auto& p : order) {
        Row row;
        row.pupil = p;
        row.klasse = klassenNamen.value(p->klasse.value_or(QString()));
        if (p->geburt)
            row.geburt = p->geburt->date().toString(kDatumMuster);
        row.besonderheit = besonderheitText(*p);
        // Measures the stored remark alone, while the cell shows the text made by
        // besonderheitText. The longest remark goes into the column sizes, the full text into the
        // line factors.
        longestRemark = std::max(longestRemark, p->besonderheit.value_or(QString()).size());
        texte.push_back(row.besonderheit);
        rows.push_back(std::move(row));
    }
    PupilTableOptions sizeOptions;
    sizeOptions.fontSize = options.fontSize;
    sizeOptions.kompakt = options.kompakt;
    sizeOptions.klasseZeigen = options.klasseZeigen;
    sizeOptions.geburtZeigen = options.geburtZeigen;
    sizeOptions.mailZeigen = options.mailZeigen;
    const PupilTableSizes sizes = pupilTableSizes(window, sizeOptions, longestRemark);
    // Needs the widths from the line before, and runs parallel to the rows: factor i belongs to
    // row i, which rowHeight relies on.
    std::vector<int> factors = pupilLineFactors(order, texte, sizes, options.mailZeigen);
    // Scales the header with the table's text: a unit of 13.5 leaves the base size as it is, a
    // unit of 27 doubles it.
    const double headerSize = adaptiveTextTableBaseSize(QSizeF(window)) * sizes.unit / 13.5;

    // The row count is taken before the lambda moves the rows away. The lambda holds references to
    // locals, so it must run before rebuild returns; rows, sizes and factors change together
    // there, so that they never describe different lists.
    refresh(int(rows.size()), ColumnCount, [&] {
        m_rows = std::move(rows);
        m_sizes = sizes;
        m_lineFactors = std::move(factors);
        m_headerSize = headerSize;
    });
}

int PupilTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The count stays the same whatever is switched off in the menu. The switches for class, birthday
// and mail act through the sizes computed in rebuild, not by removing columns.
int PupilTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

void PupilTableModel::cell(int row, int column, TableCell& cell) const
{
    const Row& r = m_rows.at(std::size_t(row));
    const Pupil& p = *r.pupil;
    cell.pixelSize = m_sizes.unit;
    cell.maxLines = kMaxLines;
    cell.padding = QMargins(roundedPixels(kCellInset), 0, roundedPixels(kCellInset), 0);
    // The mark wins over the stripe. Rows 0, 2 and 4 are striped, which are shown as numbers 1, 3
    // and 5.
    if (row == m_selected)
        cell.background = pupilcolors::selection;
    else if (row % 2 == 0)
        cell.background = pupilcolors::stripe;
    switch (column) {
    case Nr:
        cell.alignment = Qt::AlignCenter;
        // The icon replaces the number to show that a tap here now opens the form. At a unit of 20
        // it is 26 pixels in size.
        if (row == m_selected) {
            cell.icon = lineIcon(LineIcon::Edit, LightTheme::theme().primaryColor, roundedPixels(1.3 * m_sizes.unit));
            cell.iconSize = 1.3 * m_sizes.unit;
        } else {
            cell.add(QString::number(row + 1));
        }
        break;
    case Name:
        cell.add(p.nachname.value_or(QString()));
        break;
    case Vorname:
        cell.add(p.vorname.value_or(QString()));
        break;
    case Klasse:
        cell.alignment = Qt::AlignCenter;
        cell.add(r.klasse);
        break;
    case Geburt:
        cell.alignment = Qt::AlignCenter;
        cell.add(r.geburt);
        break;
    case Mail:
        cell.add(p.mail.value_or(QString()));
        break;
    case Besonderheit:
        cell.add(r.besonderheit);
        break;
    default:
        break;
    }
}

void PupilTableModel::headerCell(int column, TableCell& cell) const
{
    // Titles stand in the order of the column enum and are indexed without a check, so a new
    // column needs its title at the same position.
    static const QString kTitles[ColumnCount] = {
        QStringLiteral("Nr."),    QStringLiteral("Name"), QStringLiteral("Vorname"),     QStringLiteral("Klasse"),
        QStringLiteral("Geburt"), QStringLiteral("Mail"), QStringLiteral("Besonderheit")};
    cell.add(kTitles[column]).weight = QFont::DemiBold;
    cell.pixelSize = m_headerSize;
    cell.background = palette::withOpacity(LightTheme::theme().primaryColor, 0.2);
    if (column == Nr)
        cell.alignment = Qt::AlignCenter;
}

int PupilTableModel::columnWidth(int column) const
{
    switch (column) {
    case Nr:
        return roundedPixels(kNrColumnWidth);
    case Name:
        return roundedPixels(m_sizes.name);
    case Vorname:
        return roundedPixels(m_sizes.vorname);
    case Klasse:
        return roundedPixels(m_sizes.klasse);
    case Geburt:
        return roundedPixels(m_sizes.geburt);
    case Mail:
        return roundedPixels(m_sizes.mail);
    case Besonderheit:
        return roundedPixels(m_sizes.besonderheit);
    default:
        return 0;
    }
}

int PupilTableModel::rowHeight(int row) const
{
    // The namespace is spelled out because this method's own name hides the free function of the
    // same name.
    return roundedPixels(kobrix::rowHeight(m_sizes.row, m_lineFactors.at(std::size_t(row))));
}

int PupilTableModel::headerHeight() const
{
    return roundedPixels(kHeaderHeight);
}

// Has to agree with the handlers in PupilScreenNeu: a gesture not offered here has no use there.
// The class column takes only a double tap, since a single one has no effect on it.
CellTableModel::Gestures PupilTableModel::gestures(int row, int column) const
{
    // A negative row is the header, where a tap clears the selection.
    if (row < 0)
        return Tap;
    switch (column) {
    case Nr:
        return Tap;
    case Name:
    case Vorname:
    case Besonderheit:
        return Tap | DoubleTap;
    case Klasse:
        return DoubleTap;
    case Geburt:
        return Tap | DoubleTap | LongPress;
    case Mail:
        return Tap;
    default:
        return {};
    }
}

std::vector<qint64> PupilTableModel::sids() const
{
    std::vector<qint64> sids;
    sids.reserve(m_rows.size());
    for (const Row& r : m_rows)
        sids.push_back(r.pupil->sid);
    return sids;
}

void PupilTableModel::setSelected(int row)
{
    if (row == m_selected)
        return;
    const int old = m_selected;
    // Set before the signal, because a view that redraws in answer asks cell, which compares with
    // m_selected.
    m_selected = row;
    // Going from row 4 to row 7 redraws those two; going from 4 to -1 redraws only row 4. The
    // range check also drops an old mark that lies beyond a list grown shorter.
    for (const int r : {old, row})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
}

// With row 3 marked, a tap on row 3 gives -1 and a tap on row 5 moves the mark to 5.
void PupilTableModel::toggleSelected(int row)
{
    setSelected(row == m_selected ? -1 : row);
}

} // namespace kobrix
