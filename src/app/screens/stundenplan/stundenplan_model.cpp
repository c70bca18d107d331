/*
 * Turns the bell schedule, the stored slots and the classes into finished cells for the weekly
 * grid. load comes first: it fills the rows, slots and classes and works out today, the running
 * row and the running colour, and the cell methods read only that state and the theme.
 * firstColumnCell and dayCell put the texts together, taking the background from stdColor and the
 * borders from lines. Row arguments index the row list directly, so callers must stay within 0 and
 * rowCount() - 1.
 */
#include "screens/stundenplan/stundenplan_model.h"

#include "models/box_keys.h"
#include "models/klassen/class_form_rules.h"
#include "models/timetable/get_akt_class.h"
#include "styles/adaptive_sizes.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

QString text(const OptText& value)
{
    return value.value_or(QString());
}

// The colour at `opacity`, whatever its alpha was (255 x opacity, rounded).
QColor withOpacity(QColor color, double opacity)
{
    color.setAlpha(static_cast<int>(std::lround(255.0 * opacity)));
    return color;
}

// The hour of a time text "H:M"; 0 when it has none.
int hourOf(const OptText& time)
{
    return text(time).section(u':', 0, 0).toInt();
}

bool isKind(const StundentafelEintrag& row, const char16_t* kind)
{
    return text(row.art) == QStringView(kind);
}

// The first letter of the row's kind ("P", "M", "S").
QString kindLetter(const StundentafelEintrag& row)
{
    return text(row.art).left(1);
}

BorderSide line(double width, const QColor& color)
{
    return {width, color};
}

} // namespace

StundenplanOptionen readStundenplanOptionen(const wisp::Box<wisp::Value>& settings)
{
    StundenplanOptionen o;
    o.zeitZeigen = read(settings, settingskeys::kZeitZeigen);
    o.raumeZeigen = read(settings, settingskeys::kRaumeZeigen);
    o.pauseZeigen = read(settings, settingskeys::kPauseZeigen);
    o.stundenplanFarbe = read(settings, settingskeys::kStundenplanFarbe);
    return o;
}

// A value already stored is kept, even false. Because a missing option reads as on, the two false
// entries have to be written for rooms and times to start hidden.
void writeStundenplanDefaults(const wisp::Box<wisp::Value>& settings)
{
    const std::pair<BoolKey, bool> defaults[] = {{settingskeys::kRaumeZeigen, false},
                                                 {settingskeys::kZeitZeigen, false},
                                                 {settingskeys::kStundenplanFarbe, true}};
    for (const auto& [key, value] : defaults) {
        if (!holds(settings, key))
            write(settings, key, value);
    }
}

QString wochentagName(int weekday)
{
    static const char16_t* names[] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag"};
    // Keeps Saturday, Sunday and column 0 from reaching past the array; they get an empty name.
    if (weekday < 1 || weekday > 5)
        return {};
    return QString::fromUtf16(names[weekday - 1]);
}

bool isBreakRow(const StundentafelEintrag& row)
{
    return isKind(row, u"Pause") || isKind(row, u"Mittagspause");
}

StundenplanGroessen stundenplanGroessen(QSizeF window, double width, const StundenplanOptionen& options,
                                        const QList<StundentafelEintrag>& rows)
{
    const double h = window.height();
    StundenplanGroessen s;
    // Heights grow with the window from a base of 600. At 600 a plain row is 22 and a lesson with
    // rooms 34, as the floor beats 24; at 900 they are 33 and 36. Below about 491 the plain floor
    // of 18 takes over.
    const double plain = std::max(22.0 * h / 600.0, 18.0);
    s.lessonRow = options.raumeZeigen ? std::max(24.0 * h / 600.0, 34.0) : plain;
    if (!options.pauseZeigen)
        s.breakRow = 2;
    else
        s.breakRow = options.raumeZeigen ? std::max(24.0 * h / 600.0, 33.0) : plain;
    s.header = 1.2 * plain;
    s.firstColumn = std::min(window.width() / 13.0, 40.0);
    // A grid 800 wide gives (800 - 77) / 5 = 144.6 a day; from 337 downwards the columns stay at
    // 52.
    s.dayColumn = std::max(width - 77.0, 260.0) / 5.0;
    // R rows counted at the plain height (lunch breaks among them), P breaks at theirs.
    const double r = options.raumeZeigen ? std::max(24.0 * h / 600.0, 33.0) : plain;
    const auto pausen = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return isKind(row, u"Pause"); });
    const auto andere = rows.size() - pausen;
    // Eight rows with two "Pause" among them, in a window 600 high without rooms, ask for 6 x 22 +
    // 2 x 22 + 26.4 + 15 = 217.4. With breaks hidden the two count 2 each and the sum is 177.4.
    s.tableHeight = static_cast<double>(andere) * r + static_cast<double>(pausen) * s.breakRow + 1.2 * r + 15.0;
    return s;
}

void StundenplanModel::load(const wisp::Box<StundentafelEintrag>& tafel, const wisp::Box<StundenplanData>& plan,
                            const wisp::Box<KlasseData>& klassen, const StundenplanOptionen& options,
                            const QDateTime& now, QSizeF window, const QString& theme)
{
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(tafel.length()));
    // A row without a value keeps its position; it never runs.
    for (const auto& row : tafel.values())
        m_rows.append(row ? *row : StundentafelEintrag());
    m_slots.clear();
    // A cleared slot is a key without a value. Leaving it out makes it look the same to slot() as
    // one never filled, and lets the code below use a found slot without a null check.
    for (const auto& [key, value] : plan.toMap()) {
        if (key.isInt() && value)
            m_slots.emplace(static_cast<int>(key.asInt()), value);
    }
    m_klassen.clear();
    // klasseOf reads each entry without a null check, so empty ones must stay out.
    for (const auto& k : klassen.values()) {
        if (k)
            m_klassen.append(k);
    }
    m_options = options;
    m_window = window;
    m_theme = theme;

    const QDateTime local = now.toLocalTime();
    // On a weekend this is 6 or 7, which matches no day column, so no day is highlighted.
    m_today = local.date().dayOfWeek();
    m_running = firstRunningRow(local, m_rows);
    // The result is looked up as a slot key. Slots and classes have to be filled by now, because
    // klassenColor searches m_klassen.
    const auto running = m_slots.find(actualClass(local, m_rows));
    m_k = running == m_slots.end() ? palette::yellow : klassenColor(running->second->klassenID);
}

std::shared_ptr<StundenplanData> StundenplanModel::slot(int row, int weekday) const
{
    // Row 3 on Tuesday is key 203. Positions must stay below 100, or the keys of one weekday would
    // run into the next.
    const auto it = m_slots.find(weekday * 100 + row);
    return it == m_slots.end() ? nullptr : it->second;
}

std::shared_ptr<KlasseData> StundenplanModel::klasseOf(const OptText& klassenID) const
{
    // Without this check an unset id would equal the unset id of a class that has none.
    if (!klassenID)
        return nullptr;
    for (const auto& k : m_klassen) {
        if (k->klassenID == klassenID)
            return k;
    }
    return nullptr;
}

QColor StundenplanModel::klassenColor(const OptText& klassenID) const
{
    const auto k = klasseOf(klassenID);
    return k ? farbeAus(k->farbe) : palette::stundeOhneKlasse;
}

std::shared_ptr<KlasseData> StundenplanModel::klasseToOpen(int row, int weekday) const
{
    const auto s = slot(row, weekday);
    return s ? klasseOf(s->klassenID) : nullptr;
}

// The order of the tests decides. The running row comes first: full running colour in today's and
// the first column, and a 9 % tint on the other days only when class colours are off; when they
// are on, those cells go on to the rules below. Then come "Pause" rows, linked slots at 15 % and
// last the stripes. "Mittagspause" is not caught by the break test and ends in the stripes.
QColor StundenplanModel::stdColor(int row, int column, const StundenplanData* s) const
{
    const StundentafelEintrag& r = m_rows[row];
    const bool running = row == m_running;
    if (running && column != 0 && column != m_today && !m_options.stundenplanFarbe)
        return withOpacity(m_k, 0.09);
    if (running && (column == m_today || column == 0))
        return m_k;
    if (isKind(r, u"Pause")) {
        if (m_options.pauseZeigen)
            return palette::pausenZeile;
        QColor focus = LightTheme::theme().focusColor;
        focus.setRed(200);
        return darken(focus, 0.1);
    }
    if (m_options.stundenplanFarbe && s && s->klassenID)
        return withOpacity(klassenColor(s->klassenID), 0.15);
    // A missing number counts as 0 and gives white. Row 3 beginning at 12:15 still gets the
    // morning colour, at 13:05 the afternoon one.
    if (r.nummer.value_or(0) % 2 == 0)
        return Qt::white;
    return hourOf(r.begin) <= 12 ? palette::ungeradeVormittag : palette::ungeradeNachmittag;
}

double StundenplanModel::rowHeight(int row) const
{
    // Width and rows can be left at 0 and empty here, since the two row heights depend only on the
    // window's height and the options.
    const StundenplanGroessen s = stundenplanGroessen(m_window, 0, m_options, {});
    return isBreakRow(m_rows[row]) ? s.breakRow : s.lessonRow;
}

bool StundenplanModel::showsText(int row) const
{
    return m_options.pauseZeigen || !isBreakRow(m_rows[row]);
}

GridHeaderCell StundenplanModel::headerCell(int column) const
{
    GridHeaderCell cell;
    const double factor = m_window.height() <= 500 ? 0.9 : 1.0;
    cell.text.text = column == 0 ? QStringLiteral("Std") : wochentagName(column);
    cell.text.bold = column != 0 && column == m_today;
    cell.text.pixelSize = factor * adaptiveTextTableBaseSize(m_window);
    cell.text.color = Qt::white;
    // Thin lines between the cells.
    const QColor between = withOpacity(Qt::white, 0.54);
    if (column > 0)
        cell.lines.left = line(0.4, between);
    return cell;
}

GridFirstColumnCell StundenplanModel::firstColumnCell(int row) const
{
    const StundentafelEintrag& r = m_rows[row];
    GridFirstColumnCell cell;
    cell.lines = lines(row, 0);
    // With class colours on, a lesson's number cell stays unpainted even while it runs; the frame
    // from lines() marks the row instead.
    cell.background =
        m_options.stundenplanFarbe && isKind(r, u"Stunde") ? QColor(Qt::transparent) : stdColor(row, 0, nullptr);
    if (!showsText(row))
        return cell;
    const qint64 nummer = r.nummer.value_or(0);
    const int hour = hourOf(r.begin);
    cell.text.pixelSize = adaptiveTextTableBaseSize(m_window);
    // A "Pause" numbered below 0 shows "P", one numbered 2 shows "2. P". A "Mittagspause" numbered
    // 0 or more falls to the last branch and shows its bare number.
    if (nummer < 0) {
        cell.text.text = kindLetter(r);
        cell.text.color = palette::blueGrey;
    } else if (isKind(r, u"Pause")) {
        cell.text.text = QString::number(nummer) + QStringLiteral(". ") + kindLetter(r);
        cell.text.color = palette::blueGrey;
    } else {
        cell.text.text = QString::number(nummer);
        cell.text.bold = hour <= 12;
        cell.shrink = true;
        if (row == m_running)
            cell.text.color = fontColorFor(m_theme, QColor(Qt::transparent));
        else
            cell.text.color = hour >= 13 ? palette::grey : QColor(Qt::black);
    }
    // Comes after the branches above because the time takes over the colour they picked.
    if (m_options.zeitZeigen && !isBreakRow(r)) {
        cell.begin.text = text(r.begin);
        cell.begin.pixelSize = 8;
        cell.begin.color = cell.text.color;
    }
    return cell;
}

GridDayCell StundenplanModel::dayCell(int row, int weekday) const
{
    const StundentafelEintrag& r = m_rows[row];
    const auto s = slot(row, weekday);
    GridDayCell cell;
    cell.background = stdColor(row, weekday, s.get());
    cell.lines = lines(row, weekday);
    // Background and lines are already set, so empty slots and shrunk breaks still get theirs.
    if (!s || !showsText(row))
        return cell;
    const double base = adaptiveTextTableBaseSize(m_window);
    const bool small = m_window.height() <= 500;
    QColor color = Qt::black;
    if (row == m_running && weekday == m_today)
        color = fontColorFor(m_theme, QColor(Qt::transparent));
    else if (isKind(r, u"Pause"))
        color = Qt::white;

    const QString label = text(s->inhalt);
    cell.first.bold = true;
    cell.first.pixelSize = (small ? 0.85 : 1.0) * base;
    cell.first.color = color;
    cell.second.pixelSize = (small ? 0.9 : 1.0) * base;
    cell.second.color = color;
    // A duty or free entry goes whole into the italic second run. A linked "9c Physik" splits into
    // bold "9c" and "Physik"; without a blank everything lands in the first run. Only the id is
    // tested, so a link to a deleted class still splits.
    if (!s->klassenID) {
        cell.second.text = label;
        cell.second.italic = true;
    } else {
        const qsizetype blank = label.indexOf(u' ');
        cell.first.text = blank < 0 ? label : label.left(blank);
        cell.second.text = blank < 0 ? QString() : label.mid(blank + 1);
    }
    if (m_options.raumeZeigen) {
        cell.room.text = text(s->raum);
        cell.room.pixelSize = 10;
        cell.room.color = color;
    }
    return cell;
}

// Today's column is edged by its own left line and that of the next column: on Wednesday columns 3
// and 4. On Friday the outer right line closes it. The table's bottom edge and the lunch break's
// top line take precedence over the black frame of the running row.
CellBorders StundenplanModel::lines(int row, int column) const
{
    const QColor primary = LightTheme::theme().primaryColor;
    const bool framed = m_options.stundenplanFarbe && row == m_running;
    CellBorders l;
    if (column == 0)
        l.left = line(2, primary);
    else
        l.left = line(1, column == m_today || column == m_today + 1 ? primary : palette::black12);
    if (column == 5)
        l.right = line(2, primary);
    if (row == rowCount() - 1)
        l.bottom = line(2, primary);
    else if (framed)
        l.bottom = line(2, Qt::black);
    if (isKind(m_rows[row], u"Mittagspause"))
        l.top = line(2, palette::black45);
    else if (framed)
        l.top = line(2, Qt::black);
    return l;
}

} // namespace kobrix
