/*
 * Derives the sizes of a key page from the window and a font factor, and serves the pupil table
 * drawn with them. schluesselGroessen turns both into one font size from which the other measures
 * follow. schuelerZeilen measures how far a pupil's names wrap, and rowHeight turns the line count
 * kept in each row into a height. setDaten takes sizes, rows, mean and head together and signals
 * single cells where the shape is unchanged, else it goes through refresh. The mean has no entry
 * in m_zeilen: it is the row whose index equals the number of pupils.
 */
#include "screens/schluessel/schluessel_tabelle.h"

#include "styles/adaptive_sizes.h"
#include "styles/noten_border.h"
#include "styles/palette.h"
#include "ui/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

const QColor kGeradeZeile = palette::black(5);                     // black at 2 %
const QColor kGewaehlt = palette::withAlpha(palette::teal, 36);    // teal at 14 %
const QColor kNachschrift = palette::withAlpha(palette::grey, 13); // grey at 5 %
const QColor kGedimmt = palette::black(138);                       // black at 54 %

// Surnames and first names stand this far from their cell's left edge.
constexpr int kNamenRand = 10;

} // namespace

SchluesselGroessen schluesselGroessen(QSize fenster, double faktor)
{
    SchluesselGroessen g;
    // The smaller side counts, so turning the window changes nothing: 1280 × 720 gives 555, 400 ×
    // 800 gives 455. With a factor of 32 the font sizes are 11.1 and 9.1.
    const double c = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    g.fontSize = c * faktor / 1600.0;
    g.pad = 2;
    g.h = 1.7 * g.fontSize;
    g.nameWidth = g.vornameWidth = 8 * g.fontSize;
    g.noteWidth = 4.4 * g.fontSize;
    // The three text columns without the row number's fixed 16 pixels, which breite() includes.
    g.rightSideWidth = g.nameWidth + g.vornameWidth + g.noteWidth;
    g.kopfHoehe = 22 * g.fontSize / 9.5;
    g.zellenAbstand = g.fontSize / 10;
    return g;
}

// The limit of 3 must match maxLines in cell(), and the margin taken off here is the left padding
// set there; otherwise a row's height no longer fits its wrapped names.
int schuelerZeilen(const QString& name, const QString& vorname, const SchluesselGroessen& g)
{
    // Measured in the width the cell leaves its text, so that a name which
    // only just fits the whole column gets the line it wraps into.
    return std::max(textLineCount(name, g.fontSize, toPixels(g.nameWidth) - kNamenRand, 3),
                    textLineCount(vorname, g.fontSize, toPixels(g.vornameWidth) - kNamenRand, 3));
}

void SchluesselTabelle::setDaten(const SchluesselGroessen& groessen, std::vector<SchuelerZeile> zeilen,
                                 const QString& schnitt, const QString& kopf)
{
    // Handled ahead of the row comparison, whose early return would otherwise leave a new head
    // unannounced when the rows are the same.
    if (kopf != m_kopf) {
        m_kopf = kopf;
        emit headerDataChanged(Qt::Horizontal, 3, 3);
    }
    // With the same sizes and rows only the changed rows repaint (a key change
    // moves a few grades); unchanged data repaints nothing.
    if (groessen == m_g && zeilen.size() == m_zeilen.size()) {
        std::vector<int> geaendert;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (!(zeilen[i] == m_zeilen[i]))
                geaendert.push_back(int(i));
        // The mean row follows the last pupil. Its index must be read before zeilen is moved from
        // below.
        if (schnitt != m_schnitt)
            geaendert.push_back(int(zeilen.size()));
        // Stored before the signals go out, so that a view asking cell() in response gets the new
        // values.
        m_zeilen = std::move(zeilen);
        m_schnitt = schnitt;
        // Cell by cell: a view repaints a single cell, but all of itself for a range.
        for (int row : geaendert)
            for (int column = 0; column < columnCount(); ++column)
                emit dataChanged(index(row, column), index(row, column));
        return;
    }
    // Pupils plus the mean row, counted here because the lambda empties zeilen.
    const int neueZeilen = int(zeilen.size()) + 1;
    refresh(neueZeilen, 4, [&] {
        m_g = groessen;
        m_zeilen = std::move(zeilen);
        m_schnitt = schnitt;
    });
}

void SchluesselTabelle::setSelectedRow(int row)
{
    // A row number, not a pupil: setDaten leaves it as it is. With -1 no row matches in cell(),
    // and the mean row is not highlighted either.
    m_selected = row;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SchluesselTabelle::breite() const
{
    return columnWidth(0) + columnWidth(1) + columnWidth(2) + columnWidth(3);
}

int SchluesselTabelle::rowCount(const QModelIndex& parent) const
{
    // The mean row is there even without pupils, so an empty table has one row.
    return parent.isValid() ? 0 : int(m_zeilen.size()) + 1;
}

int SchluesselTabelle::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

int SchluesselTabelle::columnWidth(int column) const
{
    switch (column) {
    case 0:
        return 16;
    case 1:
        return toPixels(m_g.nameWidth);
    case 2:
        return toPixels(m_g.vornameWidth);
    default:
        return toPixels(m_g.noteWidth);
    }
}

int SchluesselTabelle::rowHeight(int row) const
{
    const int k = row < int(m_zeilen.size()) ? m_zeilen[std::size_t(row)].zeilen : 1;
    // Each further line adds only 0.7 of the row unit: one line gives 1 × h, two 1.7 × h, three
    // 2.4 × h.
    return toPixels(m_g.h * (k - (k - 1) * 0.3));
}

int SchluesselTabelle::headerHeight() const
{
    return toPixels(m_g.kopfHoehe);
}

CellTableModel::Gestures SchluesselTabelle::gestures(int row, int column) const
{
    // Pupil cells and the mean row's name cells take a tap; nothing waits for a double tap.
    if (row < 0 || column == 0 || (row == int(m_zeilen.size()) && column == 3))
        return {};
    return Tap;
}

void SchluesselTabelle::headerCell(int column, TableCell& cell) const
{
    static const char* const kTexte[] = {"", "  Name", "  Vorname", ""};
    const QString text = column == 3 ? m_kopf : QString::fromUtf8(kTexte[column]);
    // Heads of up to two characters are drawn larger, longer ones such as "Note" smaller. The
    // leading spaces of the name heads count too; they stand in for the padding, which is zero
    // here.
    const bool kurz = text.size() < 3;
    cell.pixelSize = kurz ? m_g.fontSize + 1 : m_g.fontSize - 1;
    cell.add(text).weight = QFont::DemiBold;
    cell.alignment = (column == 3 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    cell.padding = {0, 0, 0, 0};
    NotenBorderFlags f;
    f.top = true;
    if (column == 3)
        f.left = f.right = f.rightdouble = true;
    cell.borders = notenBorder(true, f);
}

void SchluesselTabelle::cell(int row, int column, TableCell& cell) const
{
    const int n = int(m_zeilen.size());
    const bool schnittZeile = row == n;
    const bool letzte = row == n - 1;
    cell.pixelSize = m_g.fontSize;
    cell.padding = {0, int(m_g.pad), 0, int(m_g.pad)};
    // Only the names wrap.
    cell.maxLines = column == 1 || column == 2 ? 3 : 1;
    if (!schnittZeile) {
        // Later grounds replace earlier ones: stripe, then selection, then the make-up grey, so a
        // selected make-up row stays grey.
        if (row % 2 == 0)
            cell.background = kGeradeZeile;
        if (row == m_selected)
            cell.background = kGewaehlt;
    }
    // Must return before m_zeilen is indexed, as the mean row has no entry there. Its first three
    // cells stay empty.
    if (schnittZeile) {
        if (column == 3) {
            NotenBorderFlags f;
            f.left = f.right = f.rightdouble = true;
            cell.borders = notenBorder(false, f);
            cell.alignment = Qt::AlignCenter;
            cell.add(m_schnitt).weight = QFont::Bold;
        }
        return;
    }
    const SchuelerZeile& z = m_zeilen[std::size_t(row)];
    // A make-up writer's row on the main date: grey ground, dimmed names, "-".
    if (z.nachschrift) {
        cell.background = kNachschrift;
        cell.color = kGedimmt;
    }
    switch (column) {
    case 0:
        cell.alignment = Qt::AlignCenter;
        cell.padding = {0, 0, 0, 0};
        cell.add(QString::number(row + 1));
        cell.borders = notenBorder(letzte);
        break;
    case 1:
    case 2:
        // Only the left side changes; the vertical padding set above stays.
        cell.padding.setLeft(kNamenRand);
        cell.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        cell.add(column == 1 ? z.name : z.vorname);
        cell.borders = notenBorder(letzte);
        break;
    default: {
        NotenBorderFlags f;
        f.left = f.right = f.rightdouble = true;
        cell.borders = notenBorder(letzte, f);
        cell.alignment = Qt::AlignCenter;
        TextRun& run = cell.add(z.nachschrift ? QStringLiteral("-") : z.note);
        // The two flags differ in form: a make-up dash alone is grey but large and semi-bold,
        // while a grade that does not count is also smaller and of normal weight. With both set,
        // the dash takes the smaller form.
        if (z.nachschrift || z.geloescht)
            run.color = palette::grey;
        if (z.geloescht) {
            run.pixelSize = m_g.fontSize - 1;
        } else {
            run.pixelSize = m_g.fontSize + 1;
            run.weight = QFont::DemiBold;
        }
    }
    }
}

} // namespace kobrix
