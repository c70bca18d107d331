/*
 * Gathers the register entries of one week into table rows and draws them. wochenBloecke walks the
 * whole entry box, keeps what falls into the week and the chosen kinds, and splits it into open
 * and ticked-off rows, each block sorted for itself. WochenauswertungModel takes these blocks over
 * in rebuild and treats them as one run of rows, open ones first; its cell and gesture methods
 * work from that state. wochenauswertungStart has to run earlier, since the kind labels are read
 * from the settings it fills.
 */
#include "screens/klassenbuch/wochenauswertung_model.h"

#include "models/box_keys.h"
#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "styles/klassenbuch_border.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/line_icons.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kobrix {

using namespace wochenkeys;

// Indexed by the enum Spalte. The titles double as sort keys: a tapped header's title reaches
// wochenBloecke, which compares it with "Datum", "Art des Eintrags" and "Name", so a title changed
// here must be changed there too.
const std::array<const char*, WochenauswertungModel::SpaltenZahl> WochenauswertungModel::kTitel{
    "ok?", "Klasse", "Name", "Vorname", "Art des Eintrags", "Tag", "Datum", "Details", "Folge"};

namespace {

// Widths in font units, in the order of the enum Spalte. The first is 0 because that column has
// the fixed pixel width kOkBreite; the others add up to 80, the factor used for rightSideWidth.
constexpr std::array<double, 9> kBreiten{0, 5, 8, 8, 11, 4, 6, 33, 5};
constexpr double kOkBreite = 44;

const QLocale& deutsch()
{
    static const QLocale locale(QLocale::German);
    return locale;
}

// Gives an empty text without an appointment, which the caller uses to leave out the separator.
QString terminText(const OptDateTime& termin)
{
    if (!termin)
        return {};
    const QDateTime t = termin->toQDateTime().toLocalTime();
    QString text = QStringLiteral("Termin:   ") + deutsch().toString(t.date(), QStringLiteral("ddd dd.MM."));
    // Hour 0 stands for an appointment without a time, so just the date is shown.
    if (t.time().hour() != 0)
        text += QStringLiteral(" um ") + klassenbuch::terminZeitText(t.time()) + QStringLiteral(" Uhr");
    return text;
}

} // namespace

void wochenauswertungStart(const wisp::Box<wisp::Value>& settings)
{
    // Writes a default only where nothing is stored, so choices already made survive the next
    // start.
    const auto missing = [&](const auto& key) {
        if (!holds(settings, key))
            write(settings, key, key.fallback);
    };
    missing(kMenu);
    missing(kFontSize);
    missing(kKompakt);
    for (const ArtSchalter& a : kArten)
        missing(a.key);
    // The labels are always the built-in ones; one already stored is not
    // written again.
    for (const auto& art : klassenbuch::arten())
        if (art.labelKey && settings.get(art.labelKey) != wisp::Value(art.defaultLabel))
            settings.put(art.labelKey, art.defaultLabel);
}

namespace {

// The same window as two instants, so that a walk over the whole box
// compares numbers: after anfang − 1 day and before ende + 1 day.
struct WochenFenster {
    // Both bounds are exclusive. For a week start of Monday the 10th at 08:00 they are Saturday
    // the 8th and Sunday the 16th, both at 08:00, so an entry of Sunday the 9th is inside.
    qint64 nach;
    qint64 vor;
    explicit WochenFenster(const QDateTime& weekStart)
        : nach(RecordDateTime(weekStart.addDays(-2)).micros()), vor(RecordDateTime(weekStart.addDays(6)).micros())
    {}
    bool enthaelt(const RecordDateTime& datum) const { return datum.micros() > nach && datum.micros() < vor; }
};

} // namespace

// Goes through the same window as wochenBloecke, so both agree on what belongs to a week.
bool inWoche(const QDateTime& datum, const QDateTime& weekStart)
{
    return WochenFenster(weekStart).enthaelt(RecordDateTime(datum));
}

WochenGroessen wochenGroessen(const QSize& fenster, double fontSize, bool kompakt)
{
    WochenGroessen g;
    // Grows with the window up to a limit: 1200 pixels of width give 13, and from 1600 on it stays
    // at 17.
    g.menuFontSize = std::min(fenster.width() / 100.0, 16.0) + 1;
    const double base = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    // The shorter window side, held between 455 and 555, sets the scale. A 1200 x 800 window with
    // font size 35 gives 555 * 35 / 1600, about 12.1; a normal row is then about 23 high, a
    // compact one about 18.
    g.fontUnit = base * fontSize / 1600;
    g.rowHeight = g.fontUnit * (kompakt ? 1.5 : 1.9);
    for (std::size_t i = 0; i < kBreiten.size(); ++i)
        g.breiten[i] = i == 0 ? kOkBreite : kBreiten[i] * g.fontUnit;
    g.rightSideWidth = 80 * g.fontUnit;
    g.menuHeight = std::min(0.05 * fenster.height(), 30.0);
    return g;
}

WochenBloecke wochenBloecke(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<Pupil>& pupils,
                            const wisp::Box<wisp::Value>& settings, const QDateTime& weekStart,
                            const QString& sortColumn)
{
    // Consequences and measures are listed whatever the switches say; the loop adds the kinds
    // switched on.
    std::vector<qint64> arten{KlassenbuchEintrag::kKonsequenz, KlassenbuchEintrag::kMassnahme};
    for (const ArtSchalter& a : kArten)
        if (read(settings, a.key))
            arten.push_back(a.art);
    std::unordered_map<qint64, QString> labels;
    // The label key is built from the kind's code, for example "text18" for kind 18.
    for (const qint64 art : arten)
        labels[art] = textOf(settings.get("text" + std::to_string(art)));

    // The entry each follow-up came from: its label, by the follow-up's key.
    std::unordered_map<std::string, qint64> herkunft;
    const WochenFenster fenster(weekStart);
    WochenBloecke bloecke;
    for (const auto& e : box.values()) {
        if (!e)
            continue;
        // Comes before the filter below, because the origin of a listed follow-up may lie in
        // another week or be of a kind that is switched off. If two entries name the same
        // follow-up, emplace keeps the first.
        if (e->folgeID && e->art)
            herkunft.emplace(e->folgeID->toStdString(), *e->art);
        // An entry without a count, or with a negative one, is left out just like one without date
        // or kind.
        if (!e->datum || !e->art || e->anzahl.value_or(-1) < 0 || !fenster.enthaelt(*e->datum) ||
            std::find(arten.begin(), arten.end(), *e->art) == arten.end())
            continue;
        WochenZeile z;
        const wisp::Key pupilKey{std::int64_t(e->sid.value_or(-1))};
        // An entry whose pupil is missing still gets its row, with class and names empty.
        if (const auto p = e->sid && pupils.containsKey(pupilKey) ? pupils.get(pupilKey) : nullptr) {
            const QString klasse = p->klasse.value_or(QString());
            // Shows the part before the separator: "5a§x" becomes "5a". Without a separator
            // indexOf gives -1, and left(-1) returns the whole text.
            z.klasse = klasse.left(klasse.indexOf(u'§'));
            z.name = p->nachname.value_or(QString());
            z.vorname = p->vorname.value_or(QString());
        }
        // Consequences and measures carry their own wording in the entry; the other kinds share
        // one label per kind.
        const bool folgeArt = *e->art == KlassenbuchEintrag::kKonsequenz || *e->art == KlassenbuchEintrag::kMassnahme;
        z.label = folgeArt ? e->bezeichnung.value_or(QString()) : labels[*e->art];
        const QDateTime d = e->datum->toQDateTime().toLocalTime();
        z.tag = deutsch().toString(d.date(), QStringLiteral("ddd"));
        z.datum = deutsch().toString(d.date(), QStringLiteral("dd.MM."));
        z.termin = terminText(e->termin);
        z.eintrag = e;
        (e->erledigt.value_or(false) ? bloecke.erledigt : bloecke.offen).push_back(std::move(z));
    }

    // A second pass is needed because herkunft is complete only after the whole box was walked: an
    // origin may come later in the box than its follow-up.
    for (const bool erledigt : {false, true}) {
        auto& block = erledigt ? bloecke.erledigt : bloecke.offen;
        for (WochenZeile& z : block) {
            const QString bemerkung = z.eintrag->bemerkung.value_or(QString());
            // Very short remarks are dropped: an open row needs at least 3 characters, a
            // ticked-off one at least 4.
            z.bemerkung = bemerkung.size() >= (erledigt ? 4 : 3) ? bemerkung + QStringLiteral("; ") : QString();
            const QString trenner = erledigt ? QStringLiteral("  ") : QStringLiteral(" - ");
            z.details = z.termin.isEmpty()      ? z.bemerkung
                        : z.bemerkung.isEmpty() ? z.termin
                                                : z.termin + trenner + z.bemerkung;
            // The link text is kept apart from details so that cell can underline it. Open rows
            // name the kind of the origin entry, ticked-off ones show a plain "Link"; an open row
            // without a known origin gets none.
            if (z.eintrag->folge.value_or(false)) {
                z.details +=
                    erledigt ? QStringLiteral("  Folgekonsequenz aus") : QStringLiteral("  Folgekonsequenz aus ");
                if (erledigt) {
                    z.link = QStringLiteral("Link");
                } else if (z.eintrag->eintragID) {
                    const auto it = herkunft.find(z.eintrag->eintragID->toStdString());
                    if (it != herkunft.end())
                        z.link = textOf(settings.get("text" + std::to_string(it->second)));
                }
            }
        }
        // Returns a reference, so sorting copies no strings. A title not named here sorts by
        // class.
        const auto text = [&sortColumn](const WochenZeile& z) -> const QString& {
            if (sortColumn == QStringLiteral("Datum"))
                return z.datum;
            if (sortColumn == QStringLiteral("Art des Eintrags"))
                return z.label;
            if (sortColumn == QStringLiteral("Name"))
                return z.name;
            return z.klasse;
        };
        // Rows with equal text keep the order they had in the box.
        std::stable_sort(block.begin(), block.end(),
                         [&](const WochenZeile& a, const WochenZeile& b) { return text(a) < text(b); });
    }
    return bloecke;
}

void WochenauswertungModel::rebuild(WochenBloecke bloecke, const WochenGroessen& groessen, bool dunkel,
                                    const QString& marked)
{
    // Counted before the blocks are moved away inside the lambda.
    const int rows = int(bloecke.offen.size() + bloecke.erledigt.size());
    refresh(rows, SpaltenZahl, [&] {
        m_bloecke = std::move(bloecke);
        m_groessen = groessen;
        m_dunkel = dunkel;
        // Must follow the assignment of m_bloecke, since zeile reads the new rows. If no row
        // matches, m_highlighted is not touched here.
        if (!marked.isEmpty())
            for (int r = 0; r < rows; ++r)
                if (zeile(r).eintrag->eintragID == marked)
                    m_highlighted = r;
    });
}

// Maps a table row to its block: with 3 open rows, row 2 is the last open one and row 5 is
// erledigt[2]. A row outside both blocks makes at() throw.
const WochenZeile& WochenauswertungModel::zeile(int row) const
{
    const std::size_t offen = m_bloecke.offen.size();
    return std::size_t(row) < offen ? m_bloecke.offen.at(std::size_t(row))
                                    : m_bloecke.erledigt.at(std::size_t(row) - offen);
}

void WochenauswertungModel::setHighlightedRow(int row)
{
    m_highlighted = row;
    // Repaints the whole table, which covers both the row that loses the highlight and the one
    // that gets it. An empty table has no valid last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, SpaltenZahl - 1));
}

int WochenauswertungModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_bloecke.offen.size() + m_bloecke.erledigt.size());
}

int WochenauswertungModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SpaltenZahl;
}

int WochenauswertungModel::columnWidth(int column) const
{
    return int(std::lround(m_groessen.breiten.at(std::size_t(column))));
}

int WochenauswertungModel::rowHeight(int) const
{
    // Before the first rebuild the sizes are all 0; the minimum keeps the height at 1.
    return std::max(1, int(std::lround(m_groessen.rowHeight)));
}

int WochenauswertungModel::headerHeight() const
{
    return 26;
}

void WochenauswertungModel::headerCell(int column, TableCell& cell) const
{
    cell.add(QString::fromUtf8(kTitel.at(std::size_t(column)))).weight = QFont::DemiBold;
    cell.pixelSize = m_groessen.fontUnit + 1;
    cell.alignment = (column <= Vorname ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    QColor ground = LightTheme::theme().primaryColor;
    ground.setAlphaF(m_dunkel ? 0.7f : 0.2f);
    cell.background = ground;
    const bool links = column == Name || column == Vorname || column == Tag || column == Datum || column == Folge ||
                       column == Art || column == Details;
    cell.borders =
        klassenbuchBorder(links, {.top = true, .bottom = true, .leftdouble = column == Art || column == Details});
}

void WochenauswertungModel::cell(int row, int column, TableCell& cell) const
{
    const WochenZeile& z = zeile(row);
    const bool erledigt = istErledigt(row);
    const bool mitFolge = z.eintrag->folgeID.has_value();
    // The highlight wins over the theme's ground, and the dark theme's over the light stripes; odd
    // rows of the light theme keep the default.
    if (row == m_highlighted)
        cell.background = palette::withAlpha(palette::orangeAccent, 51);
    else if (m_dunkel)
        cell.background = palette::white(row % 2 == 0 ? 219 : 204);
    else if (row % 2 == 0)
        cell.background = palette::withAlpha(palette::grey, 23);
    cell.pixelSize = m_groessen.fontUnit;
    cell.color = !erledigt ? QColor(Qt::black) : mitFolge ? palette::black(138) : palette::grey;
    // Struck through means ticked off with nothing following. A ticked-off row with a follow-up
    // stays unstruck and in a darker tone than grey.
    const bool durch = erledigt && !mitFolge;
    const bool links = column == Name || column == Vorname || column == Tag || column == Datum || column == Folge ||
                       column == Art || column == Details;
    cell.borders = klassenbuchBorder(links, {.leftdouble = column == Art || column == Details});
    // The rows are light in both themes (white at 86 % and 80 % in the dark
    // one), so the buttons stay black: white ones would not show.
    const QColor iconFarbe = Qt::black;
    switch (column) {
    case Ok:
        cell.icon = lineIcon(erledigt ? LineIcon::Check : LineIcon::CheckBoxBlank, iconFarbe, 15);
        cell.iconSize = 15;
        cell.alignment = Qt::AlignCenter;
        return;
    case Klasse:
        // In the highlighted row the pencil replaces the class name; a tap on this cell then opens
        // the entry's dialog instead of toggling the highlight.
        if (row == m_highlighted) {
            cell.icon = lineIcon(LineIcon::Edit, palette::green, int(std::lround(1.6 * m_groessen.fontUnit)));
            cell.iconSize = 1.6 * m_groessen.fontUnit;
            return;
        }
        cell.add(z.klasse).strikeOut = durch;
        return;
    case Name:
        cell.add(z.name).strikeOut = durch;
        return;
    case Vorname:
        cell.add(z.vorname).strikeOut = durch;
        return;
    case Art:
        cell.alignment = Qt::AlignCenter;
        cell.add(z.label).strikeOut = durch;
        return;
    case Tag:
        cell.alignment = Qt::AlignCenter;
        cell.add(z.tag).strikeOut = durch;
        return;
    case Datum:
        cell.alignment = Qt::AlignCenter;
        cell.add(z.datum).strikeOut = durch;
        return;
    case Details: {
        cell.alignment = Qt::AlignCenter;
        cell.maxLines = 2;
        cell.minPixelSize = 4;
        cell.add(z.details).strikeOut = durch;
        // A run of its own after the details, underlined as a link unless the row is struck
        // through.
        if (!z.link.isEmpty()) {
            TextRun& link = cell.add(z.link);
            link.strikeOut = durch;
            link.underline = !durch;
        }
        return;
    }
    case Folge:
        cell.alignment = Qt::AlignCenter;
        cell.iconSize = 14;
        // The play icon marks an existing follow-up to jump to, the plus one that can still be
        // created.
        cell.icon = mitFolge ? lineIcon(LineIcon::Play, erledigt ? palette::black38 : iconFarbe, 14)
                             : lineIcon(LineIcon::Add, palette::black38, 14);
        return;
    default:
        return;
    }
}

// Has to match the handlers of WochenauswertungScreen: its double tap ignores Ok and Folge, its
// long press ignores Art as well. A negative row is the header, which takes taps for sorting.
CellTableModel::Gestures WochenauswertungModel::gestures(int row, int column) const
{
    if (row < 0 || column == Ok || column == Folge)
        return Tap;
    if (column == Art)
        return Gestures(Tap) | DoubleTap;
    return Gestures(Tap) | DoubleTap | LongPress;
}

} // namespace kobrix
