/*
 * Turns box contents and a caller-supplied time into what the home screen stores and shows. The
 * two default writers fill gaps in the settings box, and the other functions only read their
 * arguments and return a number text, date, label, colour or flags. Nothing is kept between calls,
 * so results are current only as of the call. The week functions share one shown date: its Monday,
 * time of day included, is the kind of value the register search expects, and that search's answer
 * can feed the hint rules.
 */
#include "screens/home/home_screen_model.h"

#include "models/box_keys.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/record_date_time.h"
#include "models/records/vertretung_data.h"
#include "styles/palette.h"

#include <array>

namespace kobrix {

namespace {

bool hasValue(const wisp::Box<wisp::Value>& box, const char* key)
{
    // A key stored with a null value counts as missing too, so its default gets written.
    return !box.get(key).isNull();
}

void putMissing(const wisp::Box<wisp::Value>& box, const char* key, const wisp::Value& value)
{
    if (!hasValue(box, key))
        box.put(key, value);
}

} // namespace

void writeHomeDefaults(const wisp::Box<wisp::Value>& settings, const QDateTime& now)
{
    putMissing(settings, settingskeys::kMehrarbeitfreibetrag.name, wisp::Value(homedefaults::kMehrarbeitfreibetrag));
    putMissing(settings, settingskeys::kMehrarbeitfreizeitausgleich.name,
               wisp::Value(homedefaults::kMehrarbeitfreizeitausgleich));
    // The weekly backup rule counts its weeks from here.
    putMissing(settings, settingskeys::kLastSicherung.name, wisp::Value(RecordDateTime(now).toWisp()));
    putMissing(settings, settingskeys::kTheme.name, wisp::Value("hell"));
    static const std::array<const char*, settingskeys::kTerminOptionen> kOptionen{
        "Abgabe SA", "Abgabe Test", "Geld einsammeln", "Zettel einsammeln", "Aufsicht", "Vertretungsstunde"};
    for (std::size_t i = 0; i < kOptionen.size(); ++i) {
        // Key numbers start at 1 while the array starts at 0: i = 0 puts "Abgabe SA" under option
        // 1.
        const std::string key = settingskeys::terminOption(int(i) + 1);
        if (settings.get(key).isNull())
            settings.put(key, wisp::Value(kOptionen[i]));
    }
}

void writeKlassenScreenDefaults(const wisp::Box<wisp::Value>& settings)
{
    putMissing(settings, settingskeys::kInfobox.name, wisp::Value("analog"));
    putMissing(settings, settingskeys::kKlassenZeigen.name, wisp::Value(true));
}

QString calcVertretungZahl(const wisp::Box<VertretungData>& vertretungen, const QDate& today)
{
    qint64 summe = 0;
    for (const auto& v : vertretungen.values()) {
        if (!v || !v->datum)
            continue;
        const QDate tag = v->datum->date();
        // The year is compared as well, so March of last year does not count towards this March. A
        // record without wert adds 0.
        if (tag.year() == today.year() && tag.month() == today.month())
            summe += v->wert.value_or(0);
    }
    return QString::number(summe);
}

QDateTime wochenMontag(const QDateTime& wochenDatum)
{
    return wochenDatum.addDays(1 - wochenDatum.date().dayOfWeek());
}

QString wochenText(const QDateTime& wochenDatum)
{
    const QDate tag = wochenDatum.date();
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday). Wednesday (3) gives -2 and +2 days, Sunday
    // (7) gives -6 and -2.
    const QDate montag = tag.addDays(1 - tag.dayOfWeek());
    const QDate freitag = tag.addDays(5 - tag.dayOfWeek());
    return montag.toString(QStringLiteral("dd.MM.")) + QStringLiteral(" - ") +
           freitag.toString(QStringLiteral("dd.MM."));
}

QColor wochenFarbe(const QDateTime& wochenDatum, const QDateTime& now)
{
    // This test must precede the wider one below, which would also catch older dates and turn them
    // white. Both compare time of day, not just dates.
    if (wochenDatum < now.addDays(-1))
        return palette::red100;
    if (wochenDatum < now)
        return Qt::white;
    return palette::green100;
}

QString neuerUnterrichtLabel(int windowWidth)
{
    return windowWidth >= 800 ? QStringLiteral("neuer Unterricht") : QStringLiteral("Unterrichte");
}

QString einstellungenLabel(int windowWidth)
{
    return windowWidth >= 788 ? QStringLiteral("Einstellungen") : QStringLiteral("Einstellung");
}

bool hasKlassenbuchEintragAb(const wisp::Box<KlassenbuchEintrag>& klassenbuch, const QDateTime& montag)
{
    // datum + 1 day > montag, compared as instants against the day before
    // the Monday, so the entries need no conversion of their own.
    const qint64 schwelle = RecordDateTime(montag.addDays(-1)).micros();
    for (const auto& e : klassenbuch.values()) {
        // With montag at Monday 10:00 the threshold is Sunday 10:00, so an entry dated Monday
        // 00:00 still counts.
        if (e && e->datum && e->datum->micros() > schwelle)
            return true;
    }
    return false;
}

HomeHints homeHints(const HomeHintInput& in)
{
    HomeHints h;
    const bool page0 = in.currentIndex == 0;
    h.a = page0 && in.klassenLeer;
    // Not tied to a page, unlike the others, and exclusive with a through klassenLeer.
    h.b = in.stundentafelLeer && !in.klassenLeer;
    // Shared precondition of c and d, which stundenplanLeer then keeps apart.
    const bool eingerichtet = !in.klassenLeer && !in.stundentafelLeer && in.istErstesSchuljahr;
    h.c = page0 && eingerichtet && in.stundenplanLeer;
    h.d = page0 && eingerichtet && !in.stundenplanLeer && !in.terminGewaehlt;
    h.e = in.currentIndex == 2 && !in.eintragAbMontag;
    return h;
}

} // namespace kobrix
