/*
 * Gathers what the oral-grade dialog shows from the open class's boxes and turns stored ratings
 * into label and value text. aktualisiereListe settles category and date first, because the
 * half-year, the impressions and the lesson topic all depend on them. When a category comes
 * without a stored record it stops early, and mdlNeueNoteListen can fill the three lists instead.
 * getTitle and getNotenDetails pick the criteria rows by category, and their ratings are formatted
 * by mdlWert. The boxes are only read here.
 */
#include "screens/noten/mdl_einzelnote_liste.h"

#include "models/box_keys.h"
#include "models/grades/noten_schnitte.h"
#include "models/grades/noten_zahlen.h"
#include "models/muendl_kategorien_texte.h"
#include "models/records/record_keys.h"
#include "models/records/stundenthema.h"
#include "models/schueler/pupil_order.h"
#include "models/shortest_decimal.h"
#include "platform/app_clock.h"
#include "wisp/wisp_impl.h"

#include <cmath>

namespace kobrix {

namespace {

constexpr qint64 kEinTagMicros = qint64(86'400) * 1'000'000;

// Only a stored false passes. A record whose flag is unset is treated like a deleted one and drops
// out of the impressions and of the search for the last grade.
bool nichtGeloescht(const NotenEintrag& e)
{
    return e.geloescht == OptBool(false);
}

// The impressions of the pupil and category after the last binding grade
// (only those before `bis` when editing) and up to the end of the dialog's
// day.
std::vector<std::shared_ptr<NotenEintrag>> einschaetzungen(const wisp::Box<NotenEintrag>& noten,
                                                           const wisp::Box<wisp::Value>& settings, qint64 sid,
                                                           std::optional<qint64> kategorie, const RecordDateTime& datum,
                                                           bool bearbeitet)
{
    // Each match overwrites the bound, so the last one in the box's order counts. An edited grade
    // must not bound itself, hence the strict comparison with its own date; for a new grade no
    // date limit applies to this search.
    std::optional<qint64> untergrenze;
    for (const auto& e : noten.values())
        if (e && e->sid == sid && e->art == 1 && e->kategorie == kategorie && nichtGeloescht(*e) && e->datum &&
            (!bearbeitet || e->datum->micros() < datum.micros()))
            untergrenze = e->datum->micros();
    // Without an earlier grade the impressions count from the start of the half-year that holds
    // `datum`. If that start is not set either, the bound stays empty and every earlier impression
    // of the category qualifies.
    if (!untergrenze) {
        const auto hj1 = read(settings, klassekeys::kHj1);
        const auto hj2 = read(settings, klassekeys::kHj2);
        const bool erstes = !hj2 || datum.micros() < hj2->micros();
        if (const auto anfang = erstes ? hj1 : hj2)
            untergrenze = anfang->micros();
    }
    std::vector<std::shared_ptr<NotenEintrag>> out;
    // The lower bound is exclusive. The upper one is 24 hours after `datum`, so with a date at
    // midnight the impressions entered during that day are still included.
    for (const auto& e : noten.values())
        if (e && e->sid == sid && e->art == 2 && e->kategorie == kategorie && nichtGeloescht(*e) && e->datum &&
            (!untergrenze || e->datum->micros() > *untergrenze) && e->datum->micros() < datum.micros() + kEinTagMicros)
            out.push_back(e);
    return out;
}

// Comparing whole ten-thousandths avoids testing doubles for equality: 0.25 arrives as 2500. A
// weight of 1.0 and any value without its own case get the default text.
QString gewichtTitel(double gewicht)
{
    switch (notenzahlen::gewichtZehntausendstel(gewicht)) {
    case 2500:
        return QStringLiteral("Gewichtung: 1/4");
    case 5000:
        return QStringLiteral("Gewichtung: 1/2");
    case 7500:
        return QStringLiteral("Gewichtung: 3/4");
    default:
        return QStringLiteral("einfache Note");
    }
}

// Returns a reference into `e`, which must outlive it. Any k outside 1 to 5 yields the sixth
// value, so callers keep k within 1 to 6.
const OptNumber& wert(const NotenEintrag& e, int k)
{
    switch (k) {
    case 1:
        return e.wert1;
    case 2:
        return e.wert2;
    case 3:
        return e.wert3;
    case 4:
        return e.wert4;
    case 5:
        return e.wert5;
    default:
        return e.wert6;
    }
}

const OptNumber& maximum(const NotenEintrag& e, int k)
{
    switch (k) {
    case 1:
        return e.max1;
    case 2:
        return e.max2;
    case 3:
        return e.max3;
    case 4:
        return e.max4;
    case 5:
        return e.max5;
    default:
        return e.max6;
    }
}

// The ten cells of an oral test, a presentation or a product.
std::vector<MdlDetail> fuenfZeilen(const NotenEintrag& e, qint64 kategorie, const QString& trenner)
{
    std::vector<MdlDetail> out;
    const MuendlKatTexte texte;
    // An unset variant counts as 0. The two text sets differ for other values: here anything but 0
    // selects the language texts, while the observation texts below switch only for exactly 1.
    const auto& abfrage = e.variante.value_or(0) == 0 ? texte.abfrageTexte : texte.abfrageSpracheTexte;
    const auto& beobachtung = e.variante.value_or(0) == 1 ? texte.beobachtungSpracheTexte : texte.beobachtungTexte;
    static const char* const referat[] = {"Inhalt", "Struktur", "Darbietung", "Visualisierung", "Eindruck"};
    static const char* const produkt[] = {"Kriterien", "Umsetzung", "Kreativität", "Zeitplanung", "Eindruck"};
    for (int k = 1; k <= 5; ++k) {
        MdlDetail d;
        const QString abk = u'u' + QString::number(k) + QStringLiteral("abk");
        if (kategorie == 2)
            d.label = beobachtung.value(abk);
        else if (kategorie == 3)
            d.label = abfrage.value(abk);
        else
            d.label = QString::fromUtf8(kategorie == 4 ? referat[k - 1] : produkt[k - 1]);
        if (kategorie == 3 && k == 1) {
            // The weighting of the two kinds of achievement, in percent.
            const OptNumber& r = e.wert1;
            const OptNumber& m = e.max1;
            if (!r || !m || !(*m > 0) || !std::isfinite(*r)) {
                d.wert = QStringLiteral("-");
            } else {
                // The rating sets the second share, which reaches 50 at the maximum. A rating of 4
                // out of 5 gives 4 / 5 * 50 = 40 and so " 60 : 40 ".
                const qint64 s = notenzahlen::rundeGanz(*r / *m * 50);
                d.wert = u' ' + QString::number(100 - s) + QStringLiteral(" : ") + QString::number(s) + u' ';
            }
        } else {
            d.wert = mdlWert(wert(e, k), maximum(e, k), trenner);
        }
        out.push_back(d);
    }
    return out;
}

} // namespace

// Three chips per grade, in the order minus, plain, plus. Index 4 gives 4 / 3 + 1 = grade 2 and 4
// % 3 = column 1, hence a plain "2".
std::array<MdlChip, 18> mdlChips(bool oberstufe)
{
    std::array<MdlChip, 18> chips;
    for (int i = 0; i < 18; ++i) {
        const int note = i / 3 + 1;
        const int spalte = i % 3;
        MdlChip& c = chips[std::size_t(i)];
        if (!oberstufe) {
            static const char* const tendenzen[] = {"-", "", "+"};
            c.tendenz = QString::fromLatin1(tendenzen[spalte]);
            c.note = note;
            c.label = QString::number(note) + c.tendenz;
            continue;
        }
        // Points beside their grade: 1- is 13, 1 is 14, 1+ is 15 … 6 is 0.
        const int punkte = 13 - 3 * (note - 1) + spalte;
        // The formula would give -2, -1 and 0 for grade 6, so its three chips all carry 0 points
        // and only the middle one has a label. Grade 5 still fits, with 1, 2 and 3.
        if (note == 6) {
            c.note = 0;
            c.label = spalte == 1 ? QStringLiteral("0") : QString();
        } else {
            c.note = punkte;
            c.label = QString::number(punkte);
        }
    }
    return chips;
}

bool mdlIsNowHj(const RecordDateTime& t)
{
    const std::optional<RecordDateTime> grenze =
        Halbjahre::aus(wisp::Wisp().box(boxnames::kSettingsboxKlasse)).grenze();
    return !grenze || t.micros() < grenze->micros();
}

MdlListe aktualisiereListe(const MdlArgumente& a)
{
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    const auto noten = store.box<NotenEintrag>(boxnames::kNotenbox);
    MdlListe l;
    l.datum = a.newDate.value_or(RecordDateTime::startOfDay(appNow().date()));
    l.istOberstufe = read(settings, BoolKey{"oberstufe", false});
    l.chips = mdlChips(l.istOberstufe);
    l.kategorie = a.kategorie;
    l.halbjahr = mdlIsNowHj(l.datum) ? 1 : 2;
    // Without a category `notenID` is ignored, and the impressions are those that have no category
    // themselves. With one, the record's own category and date replace the arguments before the
    // impressions are searched.
    if (!a.kategorie) {
        l.einschaetzungen = einschaetzungen(noten, settings, a.sid, l.kategorie, l.datum, false);
    } else if (a.notenID && (l.eintrag = noten.get(a.notenID->toStdString()))) {
        const NotenEintrag& e = *l.eintrag;
        l.kategorie = e.kategorie;
        if (e.datum)
            l.datum = *e.datum;
        l.halbjahr = mdlIsNowHj(l.datum) ? 1 : 2;
        l.gewichtung = e.gewichtung;
        l.notenText = QString::number(e.note) + e.tendenz.value_or(QString());
        // An unset flag counts as a direct grade here, whereas getTitle treats it as
        // criteria-rated.
        l.direkteNote = e.direkt.value_or(true);
        l.einschaetzungen = einschaetzungen(noten, settings, a.sid, l.kategorie, l.datum, true);
    } else {
        l.vollstaendig = false;
        return l;
    }
    const QString klassenID = read(settings, klassekeys::kKlassenID);
    l.pupilSorted =
        pupilOrder(store.box<Pupil>(boxnames::kPupilbox), klassenID, read(settings, klassekeys::kZeigeDeaktivierte));
    const auto thema = store.box<Stundenthema>(boxnames::kStundenthemabox)
                           .get(stundenthemaKey(klassenID, l.datum.date()).toStdString());
    l.stundenthema = thema ? thema->content.value_or(QString()) : QString();
    return l;
}

QString mdlWert(const std::optional<double>& r, const std::optional<double>& m, const QString& trenner)
{
    if (!r || !m || !(*m > 0))
        return QStringLiteral("-");
    // A whole number gets ".0" so that ratings look alike, as in "4.0"; text with an exponent is
    // left alone because the suffix would spoil it. The maximum is rounded to a whole number.
    QString text = shortestDecimal(*r);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text + trenner + QString::number(notenzahlen::rundeGanz(*m)) + u' ';
}

MdlTitel getTitle(const NotenEintrag& e, std::optional<qint64> kategorie)
{
    MdlTitel t;
    if (!kategorie || *kategorie < 2 || *kategorie > 5)
        return t;
    if (e.direkt.value_or(false)) {
        t.kursiv = gewichtTitel(e.gewichtung);
        return t;
    }
    t.zeilen = fuenfZeilen(e, *kategorie, QStringLiteral(" / "));
    return t;
}

std::vector<MdlDetail> getNotenDetails(const NotenEintrag& e, std::optional<qint64> kategorie)
{
    if (kategorie == 2)
        return getKategorienTexte(e.variante.value_or(0), e);
    if (kategorie && *kategorie >= 3 && *kategorie <= 5)
        return fuenfZeilen(e, *kategorie, QStringLiteral("  /"));
    return {};
}

std::vector<MdlDetail> getKategorienTexte(qint64 sprache, const NotenEintrag& e)
{
    const MuendlKatTexte texte;
    const auto& map = sprache == 1 ? texte.beobachtungSpracheTexte : texte.beobachtungTexte;
    const std::vector<int> reihe = sprache == 1 ? std::vector<int>{1, 6, 2, 3, 4, 5} : std::vector<int>{1, 2, 3, 4, 5};
    std::vector<MdlDetail> out;
    // Skipping criteria without a positive maximum means that "-" appears here only for a missing
    // rating, unlike in fuenfZeilen, which keeps all five rows.
    for (const int k : reihe) {
        const OptNumber& m = maximum(e, k);
        if (!m || !(*m > 0))
            continue;
        out.push_back({map.value(u'u' + QString::number(k) + QStringLiteral("abk")),
                       mdlWert(wert(e, k), m, QStringLiteral("  /"))});
    }
    return out;
}

} // namespace kobrix

namespace kobrix {

// Reads `l.kategorie`, so that must be set before the call. Date, chips and the other fields of
// `l` stay untouched.
void mdlNeueNoteListen(MdlListe& l, qint64 sid, const RecordDateTime& bezugstag)
{
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    l.einschaetzungen =
        einschaetzungen(store.box<NotenEintrag>(boxnames::kNotenbox), settings, sid, l.kategorie, bezugstag, false);
    const QString klassenID = read(settings, klassekeys::kKlassenID);
    l.pupilSorted =
        pupilOrder(store.box<Pupil>(boxnames::kPupilbox), klassenID, read(settings, klassekeys::kZeigeDeaktivierte));
    const auto thema = store.box<Stundenthema>(boxnames::kStundenthemabox)
                           .get(stundenthemaKey(klassenID, bezugstag.date()).toStdString());
    l.stundenthema = thema ? thema->content.value_or(QString()) : QString();
}

} // namespace kobrix
