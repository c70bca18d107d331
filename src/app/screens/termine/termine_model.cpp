/*
 * Turns the records of four boxes into the finished rows of an appointment list, with no widget
 * involved. termineZeilen() looks up the class taught at `now` once, walks the appointments, drops
 * those outside the week if asked to, and gives the rest two texts and a colour. The settings
 * functions keep the choice that a caller passes back in as `dieseWoche`. Nothing is cached, so
 * the list must be asked for again when a box or the clock has moved on.
 */
#include "screens/termine/termine_model.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/klassen/class_form_rules.h"
#include "models/timetable/get_akt_class.h"
#include "styles/palette.h"

namespace kobrix {

namespace {

QString text(const OptText& value)
{
    return value.value_or(QString());
}

// Red shade 50 at alpha 177.
QColor terminHeute()
{
    QColor c = palette::red50;
    c.setAlpha(177);
    return c;
}

bool hasKlasse(const QString& klasse)
{
    return !klasse.isEmpty() && klasse != QStringLiteral(" ") && klasse != QStringLiteral("  ");
}

// The class taught now: the class of the slot under actualClass's key, or null.
std::shared_ptr<KlasseData> laufendeKlasse(const wisp::Box<KlasseData>& klassen, const wisp::Box<StundenplanData>& plan,
                                           const wisp::Box<StundentafelEintrag>& tafel, const QDateTime& now)
{
    QList<StundentafelEintrag> rows;
    rows.reserve(static_cast<qsizetype>(tafel.length()));
    // A missing record becomes an empty row instead of being left out, so the rows handed to
    // actualClass() keep their number and positions.
    for (const auto& row : tafel.values())
        rows.append(row ? *row : StundentafelEintrag());
    const auto slot = plan.get(actualClass(now, rows));
    // A slot without a class ID ends here; otherwise the comparison below could match a class
    // whose own ID is missing too.
    if (!slot || !slot->klassenID)
        return nullptr;
    for (const auto& k : klassen.values()) {
        if (k && k->klassenID == slot->klassenID)
            return k;
    }
    return nullptr;
}

} // namespace

bool dateOnlyCompare(const QDateTime& a, const QDateTime& b)
{
    return a.date() == b.date();
}

std::optional<bool> readTerminArt(const wisp::Box<wisp::Value>& settings)
{
    if (!holds(settings, settingskeys::kTerminArt))
        return std::nullopt;
    return read(settings, settingskeys::kTerminArt);
}

void writeTerminArt(const wisp::Box<wisp::Value>& settings, bool dieseWoche)
{
    write(settings, settingskeys::kTerminFirstTime, false);
    write(settings, settingskeys::kTerminArt, dieseWoche);
}

bool inDieserWoche(const QDate& datum, const QDate& today)
{
    // On a Wednesday w is 3, so the bounds are last Sunday and next Sunday, both excluded. On a
    // Sunday w is 7 and today itself is the upper bound: the six days just past still count.
    const int w = today.dayOfWeek();
    return datum > today.addDays(-w) && datum < today.addDays(7 - w);
}

QString terminTitel(const TerminData& termin)
{
    const QString klasse = text(termin.klasse);
    if (!hasKlasse(klasse))
        return text(termin.content);
    // klasse "7b Mathe" and content "Test" give "7b Test".
    return klasse.section(u' ', 0, 0) + u' ' + text(termin.content);
}

QString terminUntertitel(const TerminData& termin)
{
    if (!termin.datum)
        return {};
    QString line = german_dates::monthDayWeekday(termin.datum->date());
    const QString begin = text(termin.begin);
    const QString end = text(termin.end);
    // An end without a begin is left out: the line stays at the date alone.
    if (begin.isEmpty())
        return line;
    if (end.isEmpty())
        return line + QStringLiteral(" um ") + begin + QStringLiteral(" Uhr");
    return line + QStringLiteral(" von ") + begin + QStringLiteral(" - ") + end + QStringLiteral(" Uhr");
}

QList<TerminZeile> termineZeilen(const wisp::Box<TerminData>& termine, const wisp::Box<KlasseData>& klassen,
                                 const wisp::Box<StundenplanData>& plan, const wisp::Box<StundentafelEintrag>& tafel,
                                 bool dieseWoche, const QDateTime& now, const QColor& panel)
{
    const QDate today = now.date();
    const auto laufend = laufendeKlasse(klassen, plan, tafel, now);
    QList<TerminZeile> zeilen;
    for (const auto& [key, termin] : termine.toMap()) {
        if (!termin)
            continue;
        if (dieseWoche && termin->datum && !inDieserWoche(termin->datum->date(), today))
            continue;
        TerminZeile z{key, termin, terminTitel(*termin), terminUntertitel(*termin), panel};
        const QString klasse = text(termin->klasse);
        // Tested first, so an appointment of today keeps this colour even while its class is being
        // taught.
        if (termin->datum && dateOnlyCompare(termin->datum->toQDateTime(), now)) {
            z.farbe = terminHeute();
        } else if (laufend && !klasse.isEmpty() && klasse.section(u' ', 0, 0) == text(laufend->klassenname) &&
                   klasse.section(u' ', 1, 1) == text(laufend->fach)) {
            // The colour of the first class of that name and subject.
            for (const auto& k : klassen.values()) {
                if (k && k->klassenname == laufend->klassenname && k->fach == laufend->fach) {
                    z.farbe = farbeAus(k->farbe);
                    break;
                }
            }
            // The alpha goes on last, as the assignment above replaces the whole colour.
            z.farbe.setAlpha(55);
        }
        zeilen.append(std::move(z));
    }
    return zeilen;
}

} // namespace kobrix
