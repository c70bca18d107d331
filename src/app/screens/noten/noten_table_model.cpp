/*
 * Answers the views' questions about cells, heads and sizes from one prebuilt table, which
 * setTabelle swaps in whole. Cells are not laid out in advance: cell and headerCell hand out a
 * paint closure that measures and draws the text runs when it is called. The only state besides
 * the table is two marks, a row index and a column, which hover and toggleRow move and cell turns
 * into backgrounds. A change of marks goes out through repaintAll, while new data goes through
 * refresh.
 */
#include "screens/noten/noten_table_model.h"

#include "styles/light_theme.h"
#include "styles/noten_colors.h"
#include "ui/line_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <memory>

namespace kobrix {

namespace {

using noten::Lauf;
using noten::Schrift;
using noten::Spalte;
using noten::Zelle;

// Inner space above and below the content of every cell.
constexpr double kInnenVertikal = 2;
// Left inset of names and the fixed heads.
constexpr double kInnenLinks = 10;

const Schrift& schriftFor(const Lauf& l)
{
    return noten::schrift(l.groesse, l.gewicht, l.kursiv);
}

// A run's font and width, kept so that painting need not measure again. The pointer stays good
// because noten::schrift keeps its fonts for the life of the process.
struct Gemessen {
    const Schrift* schrift;
    double breite;
};

// The runs of one line measured; returns the line's width and height.
QSizeF miss(const std::vector<Lauf>& line, std::vector<Gemessen>& out)
{
    double w = 0;
    double h = 0;
    for (const Lauf& l : line) {
        const Schrift& s = schriftFor(l);
        const double b = s.metrics.horizontalAdvance(l.text);
        out.push_back({&s, b});
        w += b;
        h = std::max(h, s.metrics.height());
    }
    return {w, h};
}

// Paints a cell's runs with drawText: each line's runs side by side, the
// lines one under the other, the block centred (names: left-aligned and
// wrapped).
void paintZelle(QPainter& painter, const QRectF& rect, const Zelle& z)
{
    const QRectF inner = rect.adjusted(z.links ? kInnenLinks : 0, kInnenVertikal, 0, -kInnenVertikal);
    if (z.umbrechen && z.zeile1.size() == 1 && z.zeile2.empty()) {
        const Lauf& l = z.zeile1.front();
        painter.setFont(schriftFor(l).font);
        painter.setPen(l.farbe);
        painter.drawText(inner, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), l.text);
        return;
    }
    std::vector<Gemessen> gemessen;
    gemessen.reserve(z.zeile1.size() + z.zeile2.size());
    const QSizeF s1 = miss(z.zeile1, gemessen);
    const QSizeF s2 = miss(z.zeile2, gemessen);
    // Centres both lines as one block: 40 high inside with lines of 14 and 10 starts 8 below the
    // top. A block that is too tall gets a negative offset and sticks out equally at both ends.
    double y = inner.top() + (inner.height() - s1.height() - s2.height()) / 2;
    // Only excess width switches clipping on, so cells that fit are spared the save and restore.
    const bool zuBreit = std::max(s1.width(), s2.width()) > inner.width();
    if (zuBreit) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // Runs on across both lines, in step with the order in which miss filled `gemessen`.
    std::size_t i = 0;
    for (const auto* line : {&z.zeile1, &z.zeile2}) {
        const QSizeF size = line == &z.zeile1 ? s1 : s2;
        double x = z.links ? inner.left() : inner.left() + (inner.width() - size.width()) / 2;
        for (const Lauf& l : *line) {
            const Gemessen& g = gemessen[i++];
            const QFontMetricsF& m = g.schrift->metrics;
            // A smaller run sits in the middle of its line, not on a shared baseline: 12 high in a
            // line of 20 starts 4 lower.
            const double top = y + (size.height() - m.height()) / 2;
            if (l.grund.isValid())
                painter.fillRect(QRectF(x, top, g.breite, m.height()), l.grund);
            painter.setFont(g.schrift->font);
            painter.setPen(l.farbe);
            // Drawing at a point takes the baseline, hence the ascent on top of the upper edge.
            painter.drawText(QPointF(x, top + m.ascent()), l.text);
            x += g.breite;
        }
        y += size.height();
    }
    if (zuBreit)
        painter.restore();
}

} // namespace

void NotenTableModel::setTabelle(noten::Tabelle tabelle)
{
    // The counts are read before the lambda moves the table away.
    const int rows = int(tabelle.zeilen.size());
    const int columns = int(tabelle.spalten.size());
    refresh(rows, columns, [&] {
        m_tabelle = std::move(tabelle);
        if (m_row >= rows)
            m_row = -1;
        // Columns compare by type, half-year, kind and number, so the mark survives a rebuild that
        // changes widths. A default Spalte is of type Nr and stands for no mark.
        if (std::find(m_tabelle.spalten.begin(), m_tabelle.spalten.end(), m_cell) == m_tabelle.spalten.end())
            m_cell = Spalte();
    });
}

int NotenTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabelle.zeilen.size());
}

int NotenTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabelle.spalten.size());
}

void NotenTableModel::cell(int row, int column, TableCell& cell) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    const Zelle& z = m_tabelle.zeilen[std::size_t(row)].zellen[std::size_t(column)];
    const Spalte& s = m_tabelle.spalten[std::size_t(column)];
    // The row mark wins over the column mark. As m_cell names no row, the second branch tints that
    // grade column in every other row, which gives a cross under the pointer.
    cell.borders = z.linien;
    // The marks of hover and taps, over the cell's own ground.
    if (row == m_row)
        cell.background = notencolors::zeilenMarke();
    else if (s.typ == Spalte::Gruppe && s == m_cell)
        cell.background = notencolors::zellenMarke();
    else
        cell.background = z.grund;
    if (s.typ == Spalte::Nr && row == m_row) {
        // The selected row's number is the info button.
        cell.icon = lineIcon(LineIcon::Info, LightTheme::theme().primaryColor, 64);
        cell.iconSize = 1.3 * m_tabelle.masse.fs;
        cell.alignment = Qt::AlignCenter;
        return;
    }
    // The closure refers to the cell inside m_tabelle, so it must run before setTabelle replaces
    // the table.
    cell.paint = [&z](QPainter& painter, const QRectF& rect) { paintZelle(painter, rect, z); };
}

void NotenTableModel::headerCell(int column, TableCell& cell) const
{
    if (column < 0 || column >= columnCount())
        return;
    const Zelle& z = m_tabelle.kopf[std::size_t(column)];
    cell.borders = z.linien;
    cell.background = z.grund;
    cell.paint = [&z](QPainter& painter, const QRectF& rect) { paintZelle(painter, rect, z); };
}

int NotenTableModel::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return int(std::lround(m_tabelle.spalten[std::size_t(column)].breite));
}

int NotenTableModel::rowHeight(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return int(std::lround(m_tabelle.zeilen[std::size_t(row)].hoehe));
}

int NotenTableModel::headerHeight() const
{
    return int(std::lround(m_tabelle.masse.kopf));
}

CellTableModel::Gestures NotenTableModel::gestures(int, int) const
{
    // Single taps only: nothing waits for a double tap.
    return Tap;
}

void NotenTableModel::toggleRow(int row, bool repaint)
{
    // With row 3 marked, 3 clears the mark and 5 moves it. Without `repaint` the views are not
    // told.
    m_row = m_row == row ? -1 : row;
    if (repaint)
        repaintAll();
}

void NotenTableModel::hover(int row, int column, bool entered)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    const Spalte& s = m_tabelle.spalten[std::size_t(column)];
    const int oldRow = m_row;
    const Spalte oldCell = m_cell;
    // Each mark follows the pointer, whatever a tap or a dialog did to it
    // meanwhile: toggling on both events would invert it after one missed.
    if (entered) {
        m_row = row;
        m_cell = s.typ == Spalte::Gruppe ? s : Spalte();
    } else {
        // Leaving clears a mark only if it is still this cell's, so entering row 5 before leaving
        // row 4 keeps 5.
        if (m_row == row)
            m_row = -1;
        if (s.typ == Spalte::Gruppe && m_cell == s)
            m_cell = Spalte();
    }
    if (m_row != oldRow || !(m_cell == oldCell))
        repaintAll();
}

void NotenTableModel::repaintAll()
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    // Only the backgrounds change; the views repaint what they show.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QString NotenTableModel::text(int row, int column) const
{
    // Any negative row means the head; otherwise row and column must be in range, as nothing
    // checks them here.
    const Zelle& z =
        row < 0 ? m_tabelle.kopf[std::size_t(column)] : m_tabelle.zeilen[std::size_t(row)].zellen[std::size_t(column)];
    QString out;
    for (const Lauf& l : z.zeile1)
        out += l.text;
    if (!z.zeile2.empty()) {
        out += u'\n';
        for (const Lauf& l : z.zeile2)
            out += l.text;
    }
    return out;
}

} // namespace kobrix
