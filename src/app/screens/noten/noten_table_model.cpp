#include "screens/noten/noten_table_model.h"

#include "styles/light_theme.h"
#include "styles/noten_colors.h"
#include "ui/line_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kobrix {

namespace {

using noten::Lauf;
using noten::Spalte;
using noten::Zelle;

// Inner space above and below the content of every cell.
constexpr double kInnenVertikal = 2;
// Left inset of names and the fixed heads.
constexpr double kInnenLinks = 10;

QFont fontFor(const Lauf& l)
{
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(std::max(1, int(std::lround(l.groesse))));
    f.setWeight(l.gewicht);
    f.setItalic(l.kursiv);
    return f;
}

double lineWidth(const std::vector<Lauf>& line, std::vector<QFont>& fonts)
{
    double w = 0;
    for (const Lauf& l : line) {
        fonts.push_back(fontFor(l));
        w += QFontMetricsF(fonts.back()).horizontalAdvance(l.text);
    }
    return w;
}

double lineHeight(const std::vector<QFont>& fonts, std::size_t from, std::size_t to)
{
    double h = 0;
    for (std::size_t i = from; i < to; ++i)
        h = std::max(h, QFontMetricsF(fonts[i]).height());
    return h;
}

// Paints a cell's runs with drawText: each line's runs side by side, the
// lines one under the other, the block centred (names: left-aligned and
// wrapped).
void paintZelle(QPainter& painter, const QRectF& rect, const Zelle& z)
{
    const QRectF inner = rect.adjusted(z.links ? kInnenLinks : 0, kInnenVertikal, 0, -kInnenVertikal);
    if (z.umbrechen && z.zeile1.size() == 1 && z.zeile2.empty()) {
        const Lauf& l = z.zeile1.front();
        painter.setFont(fontFor(l));
        painter.setPen(l.farbe);
        painter.drawText(inner, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), l.text);
        return;
    }
    std::vector<QFont> fonts;
    fonts.reserve(z.zeile1.size() + z.zeile2.size());
    const double w1 = lineWidth(z.zeile1, fonts);
    const std::size_t n1 = fonts.size();
    const double w2 = lineWidth(z.zeile2, fonts);
    const double h1 = lineHeight(fonts, 0, n1);
    const double h2 = lineHeight(fonts, n1, fonts.size());
    double y = inner.top() + (inner.height() - h1 - h2) / 2;
    auto draw = [&](const std::vector<Lauf>& line, double width, double height, std::size_t first) {
        double x = z.links ? inner.left() : inner.left() + (inner.width() - width) / 2;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Lauf& l = line[i];
            const QFont& f = fonts[first + i];
            const QFontMetricsF m(f);
            const double w = m.horizontalAdvance(l.text);
            const QRectF box(x, y + (height - m.height()) / 2, w, m.height());
            if (l.grund.isValid())
                painter.fillRect(box, l.grund);
            painter.setFont(f);
            painter.setPen(l.farbe);
            painter.drawText(QPointF(x, box.top() + m.ascent()), l.text);
            x += w;
        }
        y += height;
    };
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    draw(z.zeile1, w1, h1, 0);
    draw(z.zeile2, w2, h2, n1);
    painter.restore();
}

} // namespace

void NotenTableModel::setTabelle(noten::Tabelle tabelle)
{
    const int rows = int(tabelle.zeilen.size());
    const int columns = int(tabelle.spalten.size());
    refresh(rows, columns, [&] {
        m_tabelle = std::move(tabelle);
        if (m_row >= rows)
            m_row = -1;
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
    m_row = m_row == row ? -1 : row;
    if (repaint)
        repaintAll();
}

void NotenTableModel::toggleCell(int row, int column)
{
    if (column < 0 || column >= columnCount())
        return;
    const Spalte& s = m_tabelle.spalten[std::size_t(column)];
    m_row = m_row == row ? -1 : row;
    m_cell = m_cell == s ? Spalte() : s;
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
