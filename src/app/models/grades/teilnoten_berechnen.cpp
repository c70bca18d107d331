/*
 * Computes partial grades and class means per exam part straight from the stored results. For the
 * means, gezaehlt picks the records of the calculator's assessment and date, raster picks the
 * matching points grid, and zelle reads a cell from it. Content and language cells then go through
 * teilnoteAusZellen, which scales them to hundredths for kombiniere. An empty cell travels as -1.0
 * until it is dropped from a mean or replaced by its neighbour.
 */
#include "models/grades/teilnoten_berechnen.h"

#include "models/box_keys.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

namespace {

// Cell j of row i; -1.0 (empty) where the grid has no such cell.
double zelle(const OptNumberGrid& grid, int i, int j)
{
    // A missing grid, row or column reads like an empty cell, so callers need no bounds checks of
    // their own.
    if (!grid || i < 0 || i >= grid->size() || j < 0 || j >= grid->at(i).size())
        return -1.0;
    return grid->at(i).at(j);
}

} // namespace

TeilnotenBerechnen::TeilnotenBerechnen(Termin termin, QString lnwID)
    : TeilnotenBerechnen(termin, std::move(lnwID), wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox),
                         wisp::Wisp().box<LNW>(boxnames::kLnwbox))
{}

TeilnotenBerechnen::TeilnotenBerechnen(Termin termin, QString lnwID, wisp::Box<NotenSchriftlichEintrag> schriftlichbox,
                                       wisp::Box<LNW> lnwbox)
    : m_termin(termin), m_lnwID(std::move(lnwID)), m_schriftlich(std::move(schriftlichbox)), m_lnw(std::move(lnwbox))
{}

bool TeilnotenBerechnen::gezaehlt(const NotenSchriftlichEintrag& e) const
{
    // A record whose geloescht or nachschrift is unset does not count; only an explicit false
    // passes the first of the two.
    if (e.lnwID != m_lnwID || e.geloescht != std::optional<bool>(false) || !e.nachschrift)
        return false;
    return *e.nachschrift == (m_termin == Termin::Nachtermin);
}

const OptNumberGrid& TeilnotenBerechnen::raster(const NotenSchriftlichEintrag& e) const
{
    return m_termin == Termin::Haupttermin ? e.einzelpunkte : e.einzelpunkteNT;
}

qint64 TeilnotenBerechnen::kombiniere(qint64 inhalt, qint64 sprache, qint64 prozent)
{
    // Hundredths times whole percent: ten-thousandths of a grade.
    return notenzahlen::teileGerundet(inhalt * prozent + sprache * (100 - prozent), 10000);
}

double TeilnotenBerechnen::inhaltprozent(const QString& lnwID) const
{
    const std::shared_ptr<LNW> lnw = m_lnw.get(lnwID.toStdString());
    // An assessment stored before it had a share, or gone, takes the standard.
    if (!lnw || !lnw->inhaltprozent)
        return kStandardInhaltprozent;
    return *lnw->inhaltprozent;
}

std::optional<qint64> TeilnotenBerechnen::teilnote(const NotenSchriftlichEintrag& e, int i, double anteil) const
{
    return teilnoteAusZellen(zelle(raster(e), i, 0), zelle(raster(e), i, 1), anteil);
}

std::optional<qint64> TeilnotenBerechnen::teilnoteAusZellen(double c, double s, double anteil)
{
    // Only exactly -1.0 marks an empty cell.
    const bool ohneInhalt = c == -1.0;
    const bool ohneSprache = s == -1.0;
    if (ohneInhalt && ohneSprache)
        return std::nullopt;
    // With one cell empty the other counts in full; the content share plays no part.
    if (ohneSprache)
        return notenzahlen::rundeGanz(c);
    if (ohneInhalt)
        return notenzahlen::rundeGanz(s);
    // Content 2 and language 3 at a share of 0.4 become 200 * 40 + 300 * 60 = 26000, which is 2.6
    // and rounds to 3.
    return kombiniere(notenzahlen::hundertstel(c), notenzahlen::hundertstel(s), notenzahlen::rundeGanz(anteil * 100));
}

std::optional<qint64> TeilnotenBerechnen::teilnoteBerechnenInhSpr(int i, qint64 sid, const QString& lnwID) const
{
    // The first record of this pupil and assessment decides. Its flags are not asked here, but the
    // grid still follows the calculator's date.
    for (const auto& e : m_schriftlich.values())
        if (e && e->sid == sid && e->lnwID == lnwID)
            return teilnote(*e, i, inhaltprozent(lnwID));
    return std::nullopt;
}

notenzahlen::Schnitt TeilnotenBerechnen::berechneTeilaufgabeBeSchnitt(int i) const
{
    qint64 summe = 0;
    qint64 anzahl = 0;
    for (const auto& e : m_schriftlich.values()) {
        if (!e || !gezaehlt(*e))
            continue;
        const double be = zelle(raster(*e), i, 0);
        // Drops the -1.0 of an empty cell, while 0 achieved points count towards the mean.
        if (be >= 0) {
            summe += notenzahlen::hundertstel(be);
            ++anzahl;
        }
    }
    // The sum is in hundredths already.
    if (anzahl == 0)
        return std::nullopt;
    return notenzahlen::teileGerundet(summe, anzahl);
}

notenzahlen::Schnitt TeilnotenBerechnen::berechneTeilnotenSchnitt(int i) const
{
    // One share holds for the whole assessment, so it is looked up once before the loop.
    const double anteil = inhaltprozent(m_lnwID);
    qint64 summe = 0;
    qint64 anzahl = 0;
    // A pupil has one result per assessment, so each counted result is the
    // pupil's own.
    for (const auto& e : m_schriftlich.values()) {
        if (!e || !gezaehlt(*e))
            continue;
        const std::optional<qint64> note = teilnote(*e, i, anteil);
        if (note && *note >= 0) {
            summe += *note;
            ++anzahl;
        }
    }
    // Whole grades 2, 3 and 3 give 8 * 100 / 3, so 267.
    return notenzahlen::mittel(summe, anzahl);
}

} // namespace kobrix
