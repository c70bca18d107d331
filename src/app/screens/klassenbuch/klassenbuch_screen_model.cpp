/*
 * Turns pupils and register entries into the rows, sizes and cells of the class table. The options
 * are read first; free functions then list the pupils, count entries and derive sizes, and
 * rebuild() stores their results in the model. The cell and size methods answer from that stored
 * state without touching the boxes, so a change in a box shows after the next rebuild(). Column
 * table, counts and widths share the same eleven positions. The marked row is kept separately, as
 * a row number, and outlives a rebuild while that row exists.
 */
#include "screens/klassenbuch/klassenbuch_screen_model.h"

#include "models/box_keys.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "models/text_fold.h"
#include "styles/klassenbuch_border.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bundled_image.h"
#include "ui/line_icons.h"
#include "ui/text_metrics.h"

#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kobrix {

using namespace klassenbuchkeys;

// The position in this list is the column number used throughout, also by kNr, kJoker and kLetzte
// below and by the tap handling of the screen, so a reordering has to change those as well. The
// width 0 of the first column is not used, as kNrBreite replaces it.
const std::array<KlassenbuchSpalte, 11> kKlassenbuchSpalten{{
    {"Nr.", 0, 0, 0, false, false},
    {"Name", 0, 8, 0, false, false},
    {"Vorname", 0, 8, 0, true, false},
    {"Fehltage", 1, 7, 1, true, true},
    {"zu spät", 2, 7, 1, true, false},
    {"Joker", 3, 7, 1, true, false},
    {"HA fehlt", 4, 7, 4, true, true},
    {"Material", 5, 7, 4, true, false},
    {"Störung", 18, 6, 6, true, true},
    {"Konsequenz", 6, 7.5, 6, true, false},
    {"Maßnahme", 7, 7.5, 6, true, false},
}};

namespace {

constexpr int kNr = 0;
constexpr int kJoker = 5;
constexpr int kLetzte = 10;
// In pixels, independent of the font size, unlike the other widths, which are multiples of u.
constexpr double kNrBreite = 33;

template <class Key> void writeMissing(const wisp::Box<wisp::Value>& settings, const Key& key)
{
    if (!holds(settings, key))
        write(settings, key, key.fallback);
}

// From which count a column's number is black, red, and on a light red
// ground; below the first it is grey.
struct Schwellen {
    qint64 art;
    int schwarz;
    int rot;
    int grund;
};
// For kind 1 a count of 2 is grey, 3 is black, 11 is red, and 16 is red on the light red ground.
// INT_MAX keeps kind 18 from turning red at ordinary counts.
constexpr std::array<Schwellen, 8> kSchwellen{{
    {1, 3, 11, 16},
    {2, 3, 6, 11},
    {3, 3, 6, 8},
    {4, 3, 6, 8},
    {5, 3, 4, 8},
    {6, 1, 4, 6},
    {7, 1, 4, 5},
    {18, 1, INT_MAX, INT_MAX},
}};

QColor headerFarbe(const KlassenbuchSpalte& s, const KlassenbuchOptionen& o)
{
    QColor c = s.farbe == 1 ? o.farben[0] : s.farbe == 4 ? o.farben[1] : s.farbe == 6 ? o.farben[2] : palette::pureRed;
    c.setAlphaF(0.2f);
    return c;
}

// The tally picture of `count` (1 to 10) in `color`, `width` wide.
QPixmap strich(int count, const QColor& color, int width)
{
    // Count, colour and width each change the picture, so all three are in the key. A hit saves
    // the scaling and recolouring.
    const QString key = QStringLiteral("strich%1_%2_%3").arg(count).arg(color.rgba()).arg(width);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QPixmap source = bundledPixmap(QStringLiteral(":/images/strich%1.png").arg(count));
    if (source.isNull())
        return {};
    // A width of 0 would give a null image, hence the minimum of 1. The format needs an alpha
    // channel for the recolouring that follows.
    QImage img = source.scaledToWidth(std::max(1, width), Qt::SmoothTransformation)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    // SourceIn keeps the picture's alpha and replaces its colour, so the fill tints the strokes
    // and leaves the transparent parts clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), color);
    p.end();
    cached = QPixmap::fromImage(img);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

KlassenbuchOptionen klassenbuchOptionen(const wisp::Box<wisp::Value>& settings)
{
    writeMissing(settings, kStriche);
    writeMissing(settings, kKompakt);
    writeMissing(settings, kFontSize);
    writeMissing(settings, kJokerZeigen);
    writeMissing(settings, kMenu);
    // The start date has no fixed fallback; it begins as a copy of the hj1 value.
    if (!holds(settings, kAbDatum))
        settings.put(kAbDatum.name, settings.get(klassekeys::kHj1.name));
    KlassenbuchOptionen o;
    o.striche = read(settings, kStriche);
    o.kompakt = read(settings, kKompakt);
    o.fontSize = read(settings, kFontSize);
    o.jokerZeigen = read(settings, kJokerZeigen);
    const auto ab = read(settings, kAbDatum);
    // The conversion to local time comes before the date is taken, since a UTC time late in the
    // evening can already belong to the next local day. Without a stored date the result is
    // invalid, which sorts before valid dates, so dated entries then pass the date test.
    o.abDatum = ab ? ab->toQDateTime().toLocalTime().date() : QDate();
    o.zeigeDeaktivierte = read(settings, klassekeys::kZeigeDeaktivierte);
    o.klassenID = read(settings, klassekeys::kKlassenID);
    const char* keys[] = {"color1", "color4", "color6"};
    // Opaque grey stands in for a colour that is not set.
    for (std::size_t i = 0; i < 3; ++i)
        o.farben[i] = QColor::fromRgba(QRgb(intOf(settings.get(keys[i]), 0xFF9E9E9E)));
    return o;
}

ZahlFarbe zahlFarbe(qint64 art, int count)
{
    for (const Schwellen& s : kSchwellen) {
        if (s.art != art)
            continue;
        // The higher threshold is tested first. A count of 7 for kind 2 is red, as 7 is at least
        // 6, but gets no ground, which starts at 11.
        const QColor text = count >= s.rot ? palette::red : count >= s.schwarz ? QColor(Qt::black) : palette::grey;
        return {text, count >= s.grund ? palette::red50 : QColor()};
    }
    // A kind without thresholds is plain black.
    return {Qt::black, {}};
}

KlassenbuchGroessen klassenbuchGroessen(const QSize& fenster, const KlassenbuchOptionen& o)
{
    KlassenbuchGroessen g;
    // The shorter window side counts, held between 455 and 555. A window of 1200 by 800 at font
    // size 35 gives u = 555 * 35 / 1600, about 12.14, and a row height h of about 23.07, or 18.21
    // when compact.
    const double m = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    g.u = m * o.fontSize / 1600;
    g.h = g.u * (o.kompakt ? 1.5 : 1.9);
    for (std::size_t i = 0; i < g.breiten.size(); ++i) {
        g.breiten[i] = i == kNr ? kNrBreite : kKlassenbuchSpalten[i].breite * g.u;
        // The hidden column stays in place with width 0, so column numbers do not shift. This
        // happens before the sum below, which therefore leaves it out.
        if (i == kJoker && !o.jokerZeigen)
            g.breiten[i] = 0;
        if (i != kNr)
            g.rightSideWidth += g.breiten[i];
    }
    return g;
}

int anzahlEintraege(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art, const QDate& abDatum)
{
    int n = 0;
    // An entry adds one whatever its anzahl is; a missing or negative anzahl excludes it, as does
    // a missing date.
    for (const auto& e : klassenbuch::eintraegeVon(box, sid))
        if (e->art == art && e->ausgeblendet == false && e->anzahl.value_or(-1) >= 0 && e->datum &&
            e->datum->date() > abDatum)
            ++n;
    return n;
}

std::vector<std::shared_ptr<Pupil>> klassenbuchSchueler(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                                        bool zeigeDeaktivierte)
{
    std::vector<std::pair<QString, std::shared_ptr<Pupil>>> list;
    for (const auto& p : pupils.values())
        if (p && p->klasse == klassenID && (zeigeDeaktivierte || p->aktiv.value_or(false)))
            list.emplace_back(foldForSort(p->nachname.value_or(QString())), p);
    // Stable, so pupils with equal folded surnames keep the order in which the box lists them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Pupil>> result;
    result.reserve(list.size());
    for (auto& [key, p] : list)
        result.push_back(std::move(p));
    return result;
}

void KlassenbuchTableModel::rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<KlassenbuchEintrag>& klassenbuch,
                                    QSize fenster, const KlassenbuchOptionen& optionen)
{
    // Rows, line counts and sizes are prepared in locals first and moved into the members together
    // in the callback at the end.
    const std::vector<std::shared_ptr<Pupil>> schueler =
        klassenbuchSchueler(pupils, optionen.klassenID, optionen.zeigeDeaktivierte);
    std::vector<Row> rows;
    rows.reserve(schueler.size());
    for (const auto& p : schueler) {
        Row r{p, {}};
        for (std::size_t c = 0; c < kKlassenbuchSpalten.size(); ++c)
            if (kKlassenbuchSpalten[c].art)
                r.counts[c] = anzahlEintraege(klassenbuch, p->sid, kKlassenbuchSpalten[c].art, optionen.abDatum);
        rows.push_back(std::move(r));
    }
    const KlassenbuchGroessen g = klassenbuchGroessen(fenster, optionen);
    std::vector<int> lines;
    lines.reserve(rows.size());
    const double nameBreite = g.breiten[1] - 8; // the cell's padding
    for (const Row& r : rows)
        lines.push_back(std::max({1, textLineCount(r.pupil->nachname.value_or(QString()), g.u, nameBreite, 3),
                                  textLineCount(r.pupil->vorname.value_or(QString()), g.u, nameBreite, 3)}));
    // The mark is a row number: with 24 rows left, row 24 no longer exists and the mark is
    // dropped.
    if (m_highlighted >= int(rows.size()))
        m_highlighted = -1;
    refresh(int(rows.size()), columnCount(), [&] {
        m_rows = std::move(rows);
        m_lineCounts = std::move(lines);
        m_groessen = g;
        m_optionen = optionen;
    });
}

int KlassenbuchTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int KlassenbuchTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kKlassenbuchSpalten.size());
}

int KlassenbuchTableModel::columnWidth(int column) const
{
    return int(std::lround(m_groessen.breiten.at(std::size_t(column))));
}

int KlassenbuchTableModel::rowHeight(int row) const
{
    // Further lines add 0.7 of h: two lines at h = 23.07 make 39.2, rounded to 39. The minimum
    // keeps a row at least one pixel high.
    return std::max(1, int(std::lround(m_groessen.zeilenHoehe(m_lineCounts.at(std::size_t(row))))));
}

int KlassenbuchTableModel::headerHeight() const
{
    return 26;
}

void KlassenbuchTableModel::headerCell(int column, TableCell& cell) const
{
    const KlassenbuchSpalte& s = kKlassenbuchSpalten.at(std::size_t(column));
    cell.add(QString::fromUtf8(s.titel)).weight = QFont::DemiBold;
    cell.pixelSize = m_groessen.u + 1;
    cell.alignment = (column <= 2 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    cell.background = headerFarbe(s, m_optionen);
    cell.borders =
        klassenbuchBorder(s.links, {.top = true, .right = column == kLetzte, .bottom = true, .leftdouble = s.doppelt});
}

void KlassenbuchTableModel::cell(int row, int column, TableCell& cell) const
{
    const Row& r = m_rows.at(std::size_t(row));
    const KlassenbuchSpalte& s = kKlassenbuchSpalten.at(std::size_t(column));
    const double u = m_groessen.u;
    // The mark takes the place of the stripe. A count's light red ground is set further down and
    // covers both.
    if (row == m_highlighted)
        cell.background = palette::yellow;
    else if (row % 2 == 0)
        cell.background = palette::withAlpha(palette::grey, 23); // grey at 9 %
    cell.pixelSize = u;
    if (column == kNr) {
        if (row == m_highlighted) {
            cell.icon = lineIcon(LineIcon::Info, LightTheme::theme().primaryColor, int(std::lround(1.3 * u)));
            cell.iconSize = 1.3 * u;
        } else {
            cell.add(QString::number(row + 1));
        }
        return;
    }
    if (column <= 2) {
        cell.add((column == 1 ? r.pupil->nachname : r.pupil->vorname).value_or(QString()));
        cell.maxLines = 3;
        cell.borders = klassenbuchBorder(s.links);
        return;
    }
    cell.borders = klassenbuchBorder(s.links, {.right = column == kLetzte, .leftdouble = s.doppelt});
    cell.alignment = Qt::AlignCenter;
    const int count = r.counts.at(std::size_t(column));
    // A zero leaves the cell blank, but its borders and background are already set by now.
    if (count == 0)
        return;
    const ZahlFarbe farbe = zahlFarbe(s.art, count);
    if (farbe.grund.isValid())
        cell.background = farbe.grund;
    // Tally pictures exist for 1 to 10; larger counts are written as numbers even with tally marks
    // switched on.
    if (count <= 10 && m_optionen.striche) {
        const QPixmap bild = strich(count, farbe.text, int(std::lround(3 * u)));
        // The picture is captured by value, so the cell can still paint it after the pixmap cache
        // has dropped its entry. A picture that failed to load leaves the cell without a mark.
        cell.paint = [bild](QPainter& p, const QRectF& rect) {
            if (bild.isNull())
                return;
            const QSizeF size = bild.size();
            p.drawPixmap(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), bild);
        };
        return;
    }
    TextRun& run = cell.add(QString::number(count));
    run.weight = QFont::DemiBold;
    run.color = farbe.text;
    // Numbers are enlarged outside compact mode: u = 12.14 gives about 14.57.
    cell.pixelSize = m_optionen.kompakt ? u : 1.2 * u;
}

void KlassenbuchTableModel::toggleHighlight(int row)
{
    m_highlighted = m_highlighted == row ? -1 : row;
    // The whole table is reported as changed, since the old and the new marked row both look
    // different. An empty table has no valid corner cells to report.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void KlassenbuchTableModel::clearHighlight()
{
    // With nothing marked, no change is signalled and the views are spared a repaint.
    if (m_highlighted < 0)
        return;
    m_highlighted = -1;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace kobrix
