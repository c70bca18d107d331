/*
 * Computes totals, means and grades for the points grids of one assessment and keeps the stored
 * grades in step with the points. Free functions in the anonymous namespace do the arithmetic on a
 * single grid, and both the model's methods and refreshGrades go through them, so displayed and
 * stored grades follow the same rules. The model works on a snapshot that laden() takes from the
 * boxes; its figures are as old as the last refresh() or lesen(). Writing goes the other way:
 * refreshGrades puts changed entries into the box first, and only then does refresh() reload the
 * snapshot. Points are added as whole hundredths, and a negative cell means "no value" throughout.
 */
#include "models/lnw/einzelpunkte_model.h"

#include "models/box_keys.h"
#include "models/lnw/punkte_raster.h"
#include "models/records/record_keys.h"
#include "models/schueler/pupil_order.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kobrix {

namespace {

using notenzahlen::hundertstel;
using notenzahlen::teileGerundet;

// Zero and negative maxima are left out instead of lowering the total: the rows {2, 3.5} and {-1,
// 4} give 200 + 350 + 400 = 950 hundredths.
qint64 positiveMaxima(const NumberGrid& liste)
{
    qint64 summe = 0;
    for (const NumberList& aufgabe : liste)
        for (double maximum : aufgabe)
            if (maximum > 0)
                summe += hundertstel(maximum);
    return summe;
}

// A cell of 0 is a value, a negative one is not. A pupil who scored 0 everywhere is therefore
// graded, while a grid full of -1 counts as not filled in.
bool hatWert(const OptNumberGrid& raster)
{
    if (!raster)
        return false;
    for (const NumberList& zeile : *raster)
        for (double zelle : zeile)
            if (zelle >= 0)
                return true;
    return false;
}

// The sum of the cells of 0 or more, in hundredths.
qint64 erreichtePunkte(const OptNumberGrid& raster)
{
    // The result is 0 both for an absent grid and for one filled with zeros, so callers ask
    // hatWert first when the difference matters.
    qint64 summe = 0;
    if (raster)
        for (const NumberList& zeile : *raster)
            for (double zelle : zeile)
                if (zelle > 0)
                    summe += hundertstel(zelle);
    return summe;
}

double inhaltprozentVon(const LNW& lnw)
{
    return lnw.inhaltprozent.value_or(TeilnotenBerechnen::kStandardInhaltprozent);
}

// What one date of one assessment grades with.
struct Grundlage {
    // Both pointers are borrowed and may be null when the date has no list or key. Callers hold
    // the LNW for as long as they use the Grundlage.
    const NumberGrid* liste = nullptr;
    const NumberList* schluessel = nullptr;
    bool oberstufe = true;
    double inhalt = TeilnotenBerechnen::kStandardInhaltprozent;
};

Grundlage grundlage(const LNW& lnw, Termin termin, bool oberstufe)
{
    return {terminListe(lnw, termin), terminSchluessel(lnw, termin), oberstufe, inhaltprozentVon(lnw)};
}

// Gives none unless list, key, at least one value and a positive total are all present; the total
// check also keeps a zero divisor away from the grade calculation. With maxima of 24 in all and
// 18.5 reached, the grade is taken from 1850 out of 2400.
std::optional<PunkteNote> aufgabenNote(const Grundlage& g, const OptNumberGrid& raster, const QString& tendenz)
{
    if (!g.liste || !g.schluessel || !hatWert(raster))
        return std::nullopt;
    const qint64 gesamt = positiveMaxima(*g.liste);
    if (gesamt <= 0)
        return std::nullopt;
    return noteAusPunkten(erreichtePunkte(raster), gesamt, *g.schluessel, g.oberstufe, tendenz);
}

// The second number of a part is its maximum. A part with fewer than two numbers yields -1, which
// pruefungsNote and berechneTeilnotenSchnitt take as "graded by content and language".
double maximumVon(const NumberList& teil)
{
    return teil.size() > 1 ? teil[1] : -1.0;
}

// The index is checked before the list is accessed, so callers may pass any part number. An empty
// cell or a maximum of 0 ends in -1, never in a division.
qint64 teilnoteBe(const Grundlage& g, const OptNumberGrid& raster, int i)
{
    if (!g.liste || !g.schluessel || i < 0 || i >= g.liste->size())
        return -1;
    const double be = rasterZelle(raster, i, 0);
    const qint64 maximum = hundertstel(std::abs(maximumVon((*g.liste)[i])));
    if (be < 0 || maximum <= 0)
        return -1;
    return noteAusVerhaeltnis(hundertstel(be), maximum, *g.schluessel, g.oberstufe);
}

// Cell 0 holds the content grade and cell 1 the language grade, weighted by the content
// percentage. List and key are not consulted here, so the index is not checked against the list
// either.
qint64 teilnoteInhSpr(const Grundlage& g, const OptNumberGrid& raster, int i)
{
    return TeilnotenBerechnen::teilnoteAusZellen(rasterZelle(raster, i, 0), rasterZelle(raster, i, 1), g.inhalt)
        .value_or(-1);
}

// Grades each part by its own kind and hands all of them to gesamtNote. A part {40, 20} has the
// maximum 20 and is graded by points; {60, -1} has a negative one and is graded from its two
// grades.
std::optional<GesamtNote> pruefungsNote(const Grundlage& g, const OptNumberGrid& raster)
{
    if (!g.liste || !g.schluessel)
        return std::nullopt;
    std::vector<std::pair<double, qint64>> teile;
    for (int i = 0; i < g.liste->size(); ++i) {
        const NumberList& teil = (*g.liste)[i];
        const qint64 note = maximumVon(teil) >= 0 ? teilnoteBe(g, raster, i) : teilnoteInhSpr(g, raster, i);
        // Parts without a grade are passed on as -1 and not dropped, so gesamtNote sees the full
        // list. An empty part has no first number to read and goes in with 0.
        teile.emplace_back(teil.isEmpty() ? 0.0 : teil[0], note);
    }
    return gesamtNote(teile, g.oberstufe);
}

// The grade and tendency entry `e` should hold; none: it stays as it is.
std::optional<std::pair<qint64, QString>> sollNote(const Grundlage& g, const NotenSchriftlichEintrag& e,
                                                   const EinzelpunkteVariante& v)
{
    const OptNumberGrid& raster = terminRaster(e, v.termin);
    if (!v.pruefungsteile) {
        // The entry's present tendency goes into the calculation, and the resulting one may
        // replace it.
        if (const auto n = aufgabenNote(g, raster, e.tendenz.value_or(QString())))
            return std::pair{n->note, n->tendenz};
        return std::nullopt;
    }
    // Without a list or key nothing can be judged, so this returns before the make-up rule below
    // could clear a grade merely because the key is absent.
    if (!g.liste || !g.schluessel)
        return std::nullopt;
    if (const auto n = pruefungsNote(g, raster))
        return std::pair{n->note, n->tendenz};
    // A make-up grid with values that give no grade clears it; one without any
    // value leaves the entry's grade alone, e.g. one given without points.
    if (v.termin == Termin::Nachtermin && hatWert(raster))
        return std::pair{qint64(-1), QStringLiteral(" ")};
    return std::nullopt;
}

// Read from the settings at each call, because refreshGrades runs without a model and has no
// m_oberstufe to use.
bool oberstufeJetzt()
{
    return read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kOberstufe);
}

} // namespace

// An absent mark compares like false, so for a given entry exactly one of main and make-up date
// matches.
bool wirdBewertet(const NotenSchriftlichEintrag& e, Termin termin)
{
    return e.nachschrift.value_or(false) == (termin == Termin::Nachtermin);
}

// Discarded entries are not excluded here: they still get their grade, and only zaehltAmTermin
// keeps them out of the means.
bool bekommtNote(const NotenSchriftlichEintrag& e, const EinzelpunkteVariante& variante)
{
    return variante.auchMarkierte || wirdBewertet(e, variante.termin);
}

bool zaehltAmTermin(const NotenSchriftlichEintrag& e, Termin termin)
{
    return !e.geloescht.value_or(false) && wirdBewertet(e, termin);
}

// The variant is kept as a reference and must outlive the model. Construction only reads; entries,
// defaults and grades are not written before oeffnen() or refresh().
EinzelpunkteModel::EinzelpunkteModel(const EinzelpunkteVariante& variante, QString lnwID)
    : m_variante(variante), m_lnwID(std::move(lnwID))
{
    laden();
}

// The order matters: missing entries are created first, and refresh() comes last so that grades
// and snapshot include the new entries and the display defaults.
void EinzelpunkteModel::oeffnen()
{
    auto& store = wisp::Wisp();
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    if (m_variante.nachUntenZuruecksetzen || settings.get(klassekeys::kPunkteGeheNachUnten.name).isNull())
        settings.put(klassekeys::kPunkteGeheNachUnten.name, false);
    eintraegeErzeugen();
    // Writes only where the setting is null, so a value already chosen survives every later
    // opening.
    const auto fehlend = [&settings](const char* key, const wisp::Value& value) {
        if (settings.get(key).isNull())
            settings.put(key, value);
    };
    fehlend("notenMenu", true);
    fehlend(klassekeys::kEinzelpunkteFontSize.name, 35.0);
    fehlend(klassekeys::kZeigeDeaktivierte.name, true);
    fehlend(klassekeys::kEinzelpunkteKompakt.name, false);
    refresh();
}

// Reloads first, so that rows and known entries are current when the gaps are determined. The new
// entries reach the box but not m_eintraege; a caller needs refresh() or lesen() afterwards, as
// oeffnen() does.
void EinzelpunkteModel::eintraegeErzeugen()
{
    laden();
    if (!m_variante.erzeugtEintraege || !m_lnw || m_liste.isEmpty())
        return;
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> neu;
    for (const auto& pupil : m_zeilen) {
        // An existing entry is never replaced. On the make-up date the rows come from marked
        // entries in the first place, so this test skips every row and nothing is created.
        if (m_eintraege.count(pupil->sid))
            continue;
        auto e = std::make_shared<NotenSchriftlichEintrag>(m_lnwID, m_lnw->datum, pupil->sid, m_lnw->art, -1);
        // Only the grid of the variant's date is set up, shaped after the current list.
        terminRaster(*e, m_variante.termin) = leeresRaster(m_liste);
        neu.emplace_back(schriftlichKey(m_lnwID, pupil->sid).toStdString(), std::move(e));
    }
    if (!neu.empty())
        wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).putAll(neu);
}

// Grades must be stored before the reload, because notenschnitt() averages the stored grades of
// the loaded entries.
void EinzelpunkteModel::refresh()
{
    refreshGrades(m_lnwID, m_variante);
    laden();
}

void EinzelpunkteModel::lesen()
{
    laden();
}

// Rebuilds the whole snapshot. If the assessment does not exist, list and key end up empty and the
// calculations give none, -1 or empty results.
void EinzelpunkteModel::laden()
{
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    m_oberstufe = read(settings, klassekeys::kOberstufe);
    m_lnw = store.box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
    const NumberGrid* liste = m_lnw ? terminListe(*m_lnw, m_variante.termin) : nullptr;
    m_liste = liste ? *liste : NumberGrid();
    const NumberList* schluessel = m_lnw ? terminSchluessel(*m_lnw, m_variante.termin) : nullptr;
    m_schluessel = schluessel ? std::optional<NumberList>(*schluessel) : std::nullopt;

    // laden() runs many times on the same model; without clearing, removed entries would linger
    // and m_gezaehlt would count entries twice.
    m_eintraege.clear();
    m_gezaehlt.clear();
    std::set<qint64> nachschrift;
    for (const auto& e : store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).values()) {
        if (!e || e->lnwID != m_lnwID || !e->sid)
            continue;
        // The map finds an entry by pupil for the rows, while m_gezaehlt feeds the means and also
        // holds entries of pupils who have no row.
        m_eintraege[*e->sid] = e;
        if (zaehltAmTermin(*e, m_variante.termin))
            m_gezaehlt.push_back(e);
        // Collected whether or not the entry is discarded, so a discarded make-up entry keeps its
        // row although it does not count.
        if (e->nachschrift.value_or(false))
            nachschrift.insert(*e->sid);
    }
    // A missing "zeigeDeaktivierte" counts as true, the default opening writes.
    const wisp::Value zeige = settings.get(klassekeys::kZeigeDeaktivierte.name);
    const bool mitDeaktivierten = zeige.isNull() || boolOf(zeige, true);
    m_zeilen =
        pupilOrder(store.box<Pupil>(boxnames::kPupilbox), read(settings, klassekeys::kKlassenID), mitDeaktivierten);
    // Filtering after pupilOrder keeps the class order for the remaining rows.
    if (m_variante.termin == Termin::Nachtermin)
        std::erase_if(m_zeilen, [&nachschrift](const auto& p) { return !nachschrift.count(p->sid); });
}

std::shared_ptr<NotenSchriftlichEintrag> EinzelpunkteModel::eintrag(qint64 sid) const
{
    const auto it = m_eintraege.find(sid);
    return it == m_eintraege.end() ? nullptr : it->second;
}

// Gate for the grade methods: an entry the variant does not grade is treated like a missing one,
// so no grade is shown that refreshGrades would not store.
std::shared_ptr<NotenSchriftlichEintrag> EinzelpunkteModel::bewertet(qint64 sid) const
{
    auto e = eintrag(sid);
    return e && bekommtNote(*e, m_variante) ? e : nullptr;
}

OptNumberGrid EinzelpunkteModel::raster(qint64 sid) const
{
    const auto e = eintrag(sid);
    return e ? terminRaster(*e, m_variante.termin) : std::nullopt;
}

QString EinzelpunkteModel::gesPunktZahl() const
{
    return punkteText(positiveMaxima(m_liste));
}

// A total of 0 is shown as such once any cell holds a value; only a grid without values gives the
// empty string.
QString EinzelpunkteModel::gesamtpunkteBerechnen(qint64 sid) const
{
    const OptNumberGrid r = raster(sid);
    return hatWert(r) ? punkteText(erreichtePunkte(r)) : QString();
}

int EinzelpunkteModel::getAufgabenAnzahl() const
{
    int anzahl = 0;
    for (const NumberList& aufgabe : m_liste)
        anzahl += int(std::count_if(aufgabe.begin(), aufgabe.end(), [](double m) { return m > 0; }));
    return anzahl;
}

// An entry for which `wert` gives none drops out of both sum and count. The values 350, 400 and
// none give 750 / 2 = 375, that is 3.75. With nothing to count the result is none, which also
// avoids dividing by zero.
Schnitt EinzelpunkteModel::mittelInHundertsteln(
    const std::function<std::optional<qint64>(const NotenSchriftlichEintrag&)>& wert) const
{
    qint64 summe = 0;
    qint64 anzahl = 0;
    for (const auto& e : m_gezaehlt) {
        if (const auto w = wert(*e)) {
            summe += *w;
            ++anzahl;
        }
    }
    return anzahl ? Schnitt(teileGerundet(summe, anzahl)) : std::nullopt;
}

Schnitt EinzelpunkteModel::schnittBerechnen(int aufgabe, int teilaufgabe) const
{
    return mittelInHundertsteln([&](const NotenSchriftlichEintrag& e) -> std::optional<qint64> {
        const double zelle = rasterZelle(terminRaster(e, m_variante.termin), aufgabe, teilaufgabe);
        return zelle >= 0 ? std::optional(hundertstel(zelle)) : std::nullopt;
    });
}

Schnitt EinzelpunkteModel::gesamtPunktSchnitt() const
{
    return mittelInHundertsteln([&](const NotenSchriftlichEintrag& e) -> std::optional<qint64> {
        const OptNumberGrid& r = terminRaster(e, m_variante.termin);
        return hatWert(r) ? std::optional(erreichtePunkte(r)) : std::nullopt;
    });
}

// Uses the stored grades and does not recompute them, so it is only current after refreshGrades
// and a reload. A grade of 0 counts, -1 does not: 2, 3 and -1 go in as sum 5 over 2.
Schnitt EinzelpunkteModel::notenschnitt() const
{
    qint64 summe = 0;
    qint64 anzahl = 0;
    for (const auto& e : m_gezaehlt) {
        if (e->note && *e->note >= 0) {
            summe += *e->note;
            ++anzahl;
        }
    }
    return notenzahlen::mittel(summe, anzahl);
}

// Computes without storing, along the same path that refreshGrades takes through sollNote.
std::optional<PunkteNote> EinzelpunkteModel::noteBerechnen(qint64 sid) const
{
    const auto e = bewertet(sid);
    if (!e || !m_lnw)
        return std::nullopt;
    return aufgabenNote(grundlage(*m_lnw, m_variante.termin, m_oberstufe), terminRaster(*e, m_variante.termin),
                        e->tendenz.value_or(QString()));
}

// Uses eintrag() and not bewertet(), so the ratio is also available for an entry this grid does
// not grade.
Schnitt EinzelpunkteModel::loesungsGradBerechnen(int teil, qint64 sid) const
{
    const auto e = eintrag(sid);
    if (!e || teil < 0 || teil >= m_liste.size())
        return std::nullopt;
    const double be = rasterZelle(terminRaster(*e, m_variante.termin), teil, 0);
    const qint64 maximum = hundertstel(std::abs(maximumVon(m_liste[teil])));
    if (be < 0 || maximum <= 0)
        return std::nullopt;
    // Multiplying by 100 before dividing keeps the ratio in integers: 15 of 20 gives 1500 * 100 /
    // 2000 = 75, that is 0.75.
    return teileGerundet(hundertstel(be) * 100, maximum);
}

qint64 EinzelpunkteModel::teilnoteBerechnenBe(int teil, qint64 sid) const
{
    const auto e = bewertet(sid);
    if (!e || !m_lnw)
        return -1;
    return teilnoteBe(grundlage(*m_lnw, m_variante.termin, m_oberstufe), terminRaster(*e, m_variante.termin), teil);
}

qint64 EinzelpunkteModel::teilnoteBerechnenInhSpr(int teil, qint64 sid) const
{
    const auto e = bewertet(sid);
    // The index is checked here because teilnoteInhSpr does not do it, unlike teilnoteBe.
    if (!e || !m_lnw || teil < 0 || teil >= m_liste.size())
        return -1;
    return teilnoteInhSpr(grundlage(*m_lnw, m_variante.termin, m_oberstufe), terminRaster(*e, m_variante.termin), teil);
}

std::optional<GesamtNote> EinzelpunkteModel::gesamtNoteBerechnen(qint64 sid) const
{
    const auto e = bewertet(sid);
    if (!e || !m_lnw)
        return std::nullopt;
    return pruefungsNote(grundlage(*m_lnw, m_variante.termin, m_oberstufe), terminRaster(*e, m_variante.termin));
}

Schnitt EinzelpunkteModel::berechneTeilaufgabeBeSchnitt(int teil, bool verhaeltnis) const
{
    if (teil < 0 || teil >= m_liste.size())
        return std::nullopt;
    const auto [summe, anzahl] = beSumme(teil);
    if (anzahl == 0)
        return std::nullopt;
    if (!verhaeltnis)
        return teileGerundet(summe, anzahl);
    const qint64 maximum = hundertstel(maximumVon(m_liste[teil]));
    if (maximum <= 0)
        return std::nullopt;
    // All entries share the same maximum, so the mean ratio follows from the sum with a single
    // rounding: 15 and 9 of 20 give 2400 * 100 / (2 * 2000) = 60, that is 0.60.
    return teileGerundet(summe * 100, anzahl * maximum);
}

// Sum and count are returned unrounded, so the caller can form either the mean or the ratio from
// them: 15, 9 and an empty cell give {2400, 2}.
std::pair<qint64, qint64> EinzelpunkteModel::beSumme(int teil) const
{
    qint64 summe = 0;
    qint64 anzahl = 0;
    for (const auto& e : m_gezaehlt) {
        const double be = rasterZelle(terminRaster(*e, m_variante.termin), teil, 0);
        if (be >= 0) {
            summe += hundertstel(be);
            ++anzahl;
        }
    }
    return {summe, anzahl};
}

Schnitt EinzelpunkteModel::berechneTeilaufgabeTeilpunkteSchnitt(int teil, int zelle) const
{
    return mittelInHundertsteln([&](const NotenSchriftlichEintrag& e) -> std::optional<qint64> {
        const double wert = rasterZelle(terminRaster(e, m_variante.termin), teil, zelle);
        return wert >= 0 ? std::optional(hundertstel(wert)) : std::nullopt;
    });
}

// Partial grades are not stored, so they are computed anew for each counted entry. The factor 100
// brings whole grades to the unit of the mean: 2 and 3 become 200 and 300, mean 250.
Schnitt EinzelpunkteModel::berechneTeilnotenSchnitt(int teil) const
{
    if (!m_lnw || teil < 0 || teil >= m_liste.size())
        return std::nullopt;
    const Grundlage g = grundlage(*m_lnw, m_variante.termin, m_oberstufe);
    const bool be = maximumVon(m_liste[teil]) >= 0;
    return mittelInHundertsteln([&](const NotenSchriftlichEintrag& e) -> std::optional<qint64> {
        const OptNumberGrid& r = terminRaster(e, m_variante.termin);
        const qint64 note = be ? teilnoteBe(g, r, teil) : teilnoteInhSpr(g, r, teil);
        return note >= 0 ? std::optional(note * 100) : std::nullopt;
    });
}

// Works on the box directly and leaves any model's snapshot untouched; the model reloads
// afterwards in refresh().
int refreshGrades(const QString& lnwID, const EinzelpunkteVariante& variante)
{
    auto& store = wisp::Wisp();
    const auto lnw = store.box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
    if (!lnw)
        return 0;
    const Grundlage g = grundlage(*lnw, variante.termin, oberstufeJetzt());
    auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> geaendert;
    // Keys and values walk the same index in step: no copy of the whole box.
    auto schluessel = schriftlich.keys().begin();
    for (const auto& e : schriftlich.values()) {
        // The key iterator must advance before any `continue`; otherwise the first skipped entry
        // would shift the keys, and later grades would be written under the wrong one.
        const auto keyIt = schluessel++;
        if (!e || e->lnwID != lnwID || !bekommtNote(*e, variante))
            continue;
        const wisp::Key key = *keyIt;
        const auto soll = sollNote(g, *e, variante);
        // Unchanged entries are skipped, so a repeated call with the same data writes nothing and
        // returns 0.
        if (!soll || (e->note == soll->first && e->tendenz == soll->second))
            continue;
        // The entry is shared with other holders, such as a model's m_eintraege, so the new grade
        // goes into a copy.
        auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
        kopie->note = soll->first;
        kopie->tendenz = soll->second;
        geaendert.emplace_back(key, std::move(kopie));
    }
    // Written after the loop, so the box does not change while its keys and values are being
    // walked.
    if (!geaendert.empty())
        schriftlich.putAll(geaendert);
    return int(geaendert.size());
}

// Complements refreshGrades, which leaves an entry without values alone and would keep the old
// grade after the last points are deleted. Only the grade is reset; the tendency stays. An unset
// grade also becomes -1, while one that is already -1 causes no write.
bool clearGradeWhenEmpty(const QString& lnwID, const EinzelpunkteVariante& variante, qint64 sid)
{
    auto schriftlich = wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    const std::string key = schriftlichKey(lnwID, sid).toStdString();
    const auto e = schriftlich.get(key);
    if (!e || hatWert(terminRaster(*e, variante.termin)) || e->note == -1)
        return false;
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
    kopie->note = -1;
    schriftlich.put(key, kopie);
    return true;
}

} // namespace kobrix
