/*
 * Computes the averages of one pupil at a time from records that NotenIndex has grouped by pupil
 * beforehand. Halbjahre decides which dates count, the zaehlt overloads decide which records
 * count, and notenzahlen does the arithmetic. getSchnittKLN and getSchnittGLN leave their results
 * in members that getSchnittGes combines, so both must run for the same pupil before it.
 * NotenSchnitte holds the index by reference, so the index must outlive it, while the half-year
 * data is copied.
 */
#include "models/grades/noten_schnitte.h"

#include "models/box_keys.h"
#include "platform/app_clock.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

namespace {

constexpr qint64 kEinTagMicros = qint64(86'400) * 1'000'000;

bool nichtGeloescht(const OptBool& geloescht)
{
    // A record whose deleted flag is missing does not count either; only an explicit false lets it
    // in.
    return geloescht.has_value() && !*geloescht;
}

// A binding grade or an impression that counts: not deleted, of this kind.
bool zaehlt(const NotenEintrag& e, qint64 art)
{
    // For oral entries art 1 is a binding grade and 2 an impression. The sign of the note is not
    // tested here, unlike in the written overload; getSchnittKLN does that itself.
    return e.art == art && nichtGeloescht(e.geloescht);
}

// A written result that counts: of this size class, not discarded, graded.
bool zaehlt(const NotenSchriftlichEintrag& e, qint64 art)
{
    // For written results art 1 is large and 2 small. A missing or negative note means there is no
    // grade to count, and callers may dereference note after this test.
    return e.art == art && nichtGeloescht(e.geloescht) && e.note && *e.note >= 0;
}

} // namespace

Halbjahre Halbjahre::aus(const wisp::Box<wisp::Value>& settings)
{
    Halbjahre h;
    h.hj1 = read(settings, klassekeys::kHj1);
    h.hj2 = read(settings, klassekeys::kHj2);
    h.starthj2 = read(settings, klassekeys::kStartHj2);
    h.hjZeigen = read(settings, klassekeys::kHjZeigen);
    return h;
}

std::optional<RecordDateTime> Halbjahre::grenze() const
{
    return starthj2 ? starthj2 : hj2;
}

// Both comparisons are strict. With the boundary at 1 February 00:00, 31 January 08:00 belongs to
// both halves, 31 January 00:00 to the first only, and the boundary itself to the second only.
bool Halbjahre::isNowHj(int typ, const RecordDateTime& t) const
{
    if (typ != 1 && typ != 2)
        return true;
    const std::optional<RecordDateTime> g = grenze();
    if (!g)
        return typ == 1;
    // Instants compared in microseconds: a day is 86 400 s here, whatever
    // the clocks do on that day.
    if (typ == 2)
        return t.micros() + kEinTagMicros > g->micros();
    return t.micros() < g->micros();
}

bool Halbjahre::isNowHj(int typ) const
{
    return isNowHj(typ, RecordDateTime(appNow()));
}

NotenIndex::NotenIndex(const wisp::Box<NotenEintrag>& notenbox,
                       const wisp::Box<NotenSchriftlichEintrag>& schriftlichbox)
{
    // Empty pointers are skipped here, so every later loop over the index can dereference its
    // entries without a test.
    for (const auto& e : notenbox.values())
        if (e)
            add(std::shared_ptr<const NotenEintrag>(e));
    for (const auto& e : schriftlichbox.values())
        if (e)
            add(std::shared_ptr<const NotenSchriftlichEintrag>(e));
}

NotenIndex NotenIndex::ausKlasse()
{
    auto& store = wisp::Wisp();
    return NotenIndex(store.box<NotenEintrag>(boxnames::kNotenbox),
                      store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox));
}

void NotenIndex::add(std::shared_ptr<const NotenEintrag> eintrag)
{
    const qint64 sid = eintrag->sid;
    m_nachSid[sid].muendlich.push_back(std::move(eintrag));
}

void NotenIndex::add(std::shared_ptr<const NotenSchriftlichEintrag> eintrag)
{
    // A result without a pupil belongs to nobody's row.
    if (!eintrag->sid)
        return;
    const qint64 sid = *eintrag->sid;
    m_nachSid[sid].schriftlich.push_back(std::move(eintrag));
}

const NotenIndex::Eintraege& NotenIndex::von(qint64 sid) const
{
    // One shared empty entry lets the function return a reference for an unknown pupil too,
    // without inserting anything into the map.
    static const Eintraege keine;
    const auto it = m_nachSid.find(sid);
    return it == m_nachSid.end() ? keine : it->second;
}

KlasseData klasseFuer(const wisp::Box<KlasseData>& klassenbox, const QString& klassenID)
{
    std::shared_ptr<KlasseData> gefunden;
    // The loop runs to the end on purpose of the rule that the last match wins; stopping at the
    // first would pick another record when an id occurs twice.
    for (const auto& k : klassenbox.values())
        if (k && k->klassenID == klassenID)
            gefunden = k;
    if (gefunden)
        return *gefunden;
    KlasseData standard;
    standard.gewichtungKLN = 1;
    standard.gewichtungGLN = 1;
    standard.oberstufe = false;
    return standard;
}

NotenSchnitte::NotenSchnitte(const NotenIndex& index, const Halbjahre& halbjahre, Ansicht ansicht)
    : m_index(index), m_halbjahre(halbjahre), m_ansicht(ansicht)
{}

bool NotenSchnitte::imGezeigtenHalbjahr(const std::optional<RecordDateTime>& datum) const
{
    // With the whole year shown an undated record counts; once a half is shown it drops out,
    // because it cannot be placed.
    if (m_halbjahre.hjZeigen != 1 && m_halbjahre.hjZeigen != 2)
        return true;
    return datum && m_halbjahre.isNowHj(int(m_halbjahre.hjZeigen), *datum);
}

Schnitt NotenSchnitte::getSchnittKLN(qint64 sid)
{
    const NotenIndex::Eintraege& e = m_index.von(sid);
    // One oral grade of weight 1 weighs as much as one small assessment of
    // gewichtung 1: both go into one sum.
    notenzahlen::GewichteteSumme summe;
    // Negative notes are kept out here, as they would lower the average like a very good grade.
    for (const auto& n : e.muendlich)
        if (zaehlt(*n, 1) && n->note >= 0 && imGezeigtenHalbjahr(n->datum))
            summe.add(n->note, n->gewichtung);
    for (const auto& s : e.schriftlich)
        if (zaehlt(*s, 2) && imGezeigtenHalbjahr(s->datum))
            summe.add(*s->note, s->gewichtung.value_or(1.0));
    // Stored even when nothing was added, so the value of the previous pupil cannot leak into
    // getSchnittGes.
    m_kln = summe.schnitt();
    return m_kln;
}

Schnitt NotenSchnitte::getSchnittGLN(qint64 sid)
{
    notenzahlen::GewichteteSumme summe;
    for (const auto& s : m_index.von(sid).schriftlich)
        if (zaehlt(*s, 1) && imGezeigtenHalbjahr(s->datum))
            summe.add(*s->note, s->gewichtung.value_or(1.0));
    m_gln = summe.schnitt();
    return m_gln;
}

Schnitt NotenSchnitte::getSchnittGes(const KlasseData& klasse) const
{
    return notenzahlen::gesamt(m_gln, klasse.gewichtungGLN.value_or(1), m_kln, klasse.gewichtungKLN.value_or(1));
}

Schnitt NotenSchnitte::eindruckSchnitt(int halbjahr, qint64 kategorie, qint64 sid, bool gewichtet) const
{
    const auto& muendlich = m_index.von(sid).muendlich;
    auto inKategorie = [&](const NotenEintrag& n, qint64 art) {
        // The half-year is the one asked for, not the one shown, and an undated entry never counts
        // here, unlike in the two averages above.
        return zaehlt(n, art) && n.kategorie == kategorie && n.datum && m_halbjahre.isNowHj(halbjahr, *n.datum);
    };
    // Only the impressions after the last binding grade of the category count.
    std::optional<RecordDateTime> letzte = m_halbjahre.hj1;
    // A full pass of its own, because the entries come in box key order and not by date: a later
    // binding grade may stand behind an impression it cancels. The search starts from hj1 for
    // either half; with neither hj1 nor a binding grade there is no lower limit.
    for (const auto& n : muendlich)
        if (inKategorie(*n, 1) && (!letzte || n->datum->micros() > letzte->micros()))
            letzte = n->datum;
    notenzahlen::GewichteteSumme summe;
    qint64 noten = 0;
    qint64 anzahl = 0;
    for (const auto& n : muendlich) {
        // An impression at the very instant of the last binding grade is left out. With a binding
        // grade on 10 October, impressions of 3 October drop out and those of 12 October count.
        if (!inKategorie(*n, 2) || (letzte && n->datum->micros() <= letzte->micros()))
            continue;
        // The weighted and the plain sum are built side by side over the same entries, so the two
        // views can differ in the weights but never in the selection.
        summe.add(n->note, n->gewichtung);
        noten += n->note;
        ++anzahl;
    }
    return gewichtet ? summe.schnitt() : notenzahlen::mittel(noten, anzahl);
}

Schnitt NotenSchnitte::getEindruckSchnittHJ1(qint64 kategorie, qint64 sid) const
{
    return eindruckSchnitt(1, kategorie, sid, m_ansicht == Ansicht::Notenuebersicht);
}

Schnitt NotenSchnitte::getEindruckSchnittHJ2(qint64 kategorie, qint64 sid) const
{
    return eindruckSchnitt(2, kategorie, sid, false);
}

QString NotenSchnitte::getGewichtText(qint64 sid, qint64 kategorie, int n) const
{
    int gefunden = 0;
    for (const auto& e : m_index.von(sid).muendlich) {
        if (!zaehlt(*e, 1) || e->kategorie != kategorie || !e->datum || !m_halbjahre.isNowHj(1, *e->datum))
            continue;
        // The count goes up for every matching grade, also the skipped ones, so n is a place among
        // the matching grades in box key order. A negative or too large n ends with the empty
        // label.
        if (gefunden++ != n)
            continue;
        // Whole ten-thousandths make the tests below exact: weight 1 is 10000, 3 is 30000 and 0.25
        // is 2500.
        const qint64 w = notenzahlen::gewichtZehntausendstel(e->gewichtung);
        if (w == 10000)
            return QString();
        // A remainder means decimals: 2500 gives "0.25" without a blank, while 30000 has none and
        // gets the leading blank below.
        if (w % 10000 != 0)
            return notenzahlen::gewichtAnzeige(w);
        return QLatin1Char(' ') + notenzahlen::gewichtAnzeige(w);
    }
    return QString();
}

} // namespace kobrix
