/*
 * Decides from the stored points which entries of an assessment are written at the make-up date,
 * and keeps the make-up list, key and grids in step with that. The checks only read and stop at
 * the first entry that fits. The writing steps collect altered copies and store them with one
 * putAll, which is left out when no entry changed. seitenwahl fixes the order: marking comes first
 * because the preparation reads the marks, and the grades of both dates come last because they
 * rest on marks and grids.
 */
#include "models/lnw/lnw_nachschrift.h"

#include "models/box_keys.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/punkte_raster.h"
#include "wisp/wisp_impl.h"

#include <memory>
#include <utility>
#include <vector>

namespace kobrix {

namespace {

using Geaendert = std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>>;

wisp::Box<NotenSchriftlichEintrag> schriftlichbox()
{
    return wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
}

template <class Pruefung> bool einEintrag(const QString& lnwID, bool geloeschteMit, Pruefung pruefung)
{
    for (const auto& e : schriftlichbox().values())
        if (e && e->lnwID == lnwID && (geloeschteMit || e->geloescht == false) && pruefung(*e))
            return true;
    return false;
}

} // namespace

bool hatEinzelpunkte(const NotenSchriftlichEintrag& eintrag)
{
    if (!eintrag.einzelpunkte)
        return false;
    // A single 0 is enough, since 0 is a scored result and only negative cells are empty: [[-1,
    // -1], [0]] gives true, [[-1], []] gives false.
    for (const NumberList& aufgabe : *eintrag.einzelpunkte)
        for (double p : aufgabe)
            if (p >= 0)
                return true;
    return false;
}

bool einzelpunkteVorhanden(const QString& lnwID)
{
    return einEintrag(lnwID, false, [](const NotenSchriftlichEintrag& e) { return hatEinzelpunkte(e); });
}

bool notenVorhanden(const QString& lnwID)
{
    return einEintrag(lnwID, false, [](const NotenSchriftlichEintrag& e) { return e.note && *e.note >= 0; });
}

bool nachterminInAuswertung(const QString& lnwID)
{
    return einEintrag(lnwID, true, [](const NotenSchriftlichEintrag& e) { return e.nachschrift == true; });
}

RecordDateTime nachschriftDatum(const LNW& lnw)
{
    if (lnw.datumNT)
        return *lnw.datumNT;
    return lnw.datum.value_or(RecordDateTime());
}

int nachschreiberMarkieren(const QString& lnwID)
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
    if (!lnw)
        return 0;
    auto box = schriftlichbox();
    Geaendert geaendert;
    int markiert = 0;
    for (const auto& [key, eintrag] : box.toMap()) {
        if (!eintrag || eintrag->lnwID != lnwID)
            continue;
        // The main grid alone decides. An earlier mark or points in the make-up grid have no say,
        // so an entry returns to the main date as soon as one main cell is filled.
        const bool nach = !hatEinzelpunkte(*eintrag);
        // The stored entry stays untouched while the copy is altered, because the comparison below
        // needs its old mark and date.
        auto kopie = std::make_shared<NotenSchriftlichEintrag>(*eintrag);
        kopie->nachschrift = nach;
        if (nach) {
            ++markiert;
            kopie->datum = nachschriftDatum(*lnw);
        } else if (eintrag->nachschrift == true) {
            // Written on the main date after all: the main date goes into
            // the grade book, not the make-up date given earlier.
            kopie->datum = lnw->datum;
        }
        // The date is compared too: an entry that stays marked still has to be written when the
        // assessment's make-up date has moved.
        if (kopie->nachschrift != eintrag->nachschrift || kopie->datum != eintrag->datum)
            geaendert.emplace_back(key, std::move(kopie));
    }
    if (!geaendert.empty())
        box.putAll(geaendert);
    return markiert;
}

void nachterminVorbereiten(const QString& lnwID)
{
    auto& store = wisp::Wisp();
    auto lnwbox = store.box<LNW>(boxnames::kLnwbox);
    const auto lnw = lnwbox.get(lnwID.toStdString());
    if (!lnw)
        return;
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    const std::string vorbereitet = klassekeys::lnwVorbereitetKey(lnwID);
    const bool erstesMal = !boolOf(settings.get(vorbereitet), false);
    // One missing field is enough to renew both, so list and key come from the main pair together.
    const bool wiederherstellen = !erstesMal && (!lnw->aufgabenNT || !lnw->schluesselNT);
    if (erstesMal || wiederherstellen) {
        auto kopie = std::make_shared<LNW>(*lnw);
        kopie->aufgabenNT = lnw->aufgaben;
        kopie->schluesselNT = lnw->schluessel;
        if (!kopie->datumNT)
            kopie->datumNT = lnw->datum;
        lnwbox.put(lnwID.toStdString(), kopie);
    }
    // Read again because lnw still points at the record from before the put, and the grids must be
    // shaped by the list just stored.
    const auto aktuell = lnwbox.get(lnwID.toStdString());
    const NumberGrid liste = aktuell->aufgabenNT.value_or(aktuell->aufgaben);
    auto box = schriftlichbox();
    Geaendert geaendert;
    for (const auto& [key, eintrag] : box.toMap()) {
        if (!eintrag || eintrag->lnwID != lnwID)
            continue;
        // The first time every entry gets an empty grid, whatever it held. When restoring, an
        // existing grid is fitted to the list: [[2]] against a list with rows of two and one cells
        // becomes [[2, -1], [-1]]. A marked entry without a grid falls through to the last case in
        // both later situations.
        std::optional<NumberGrid> neu;
        if (erstesMal)
            neu = leeresRaster(liste);
        else if (wiederherstellen && eintrag->einzelpunkteNT)
            neu = umgeformt(*eintrag->einzelpunkteNT, liste);
        else if (!eintrag->einzelpunkteNT && eintrag->nachschrift == true)
            neu = leeresRaster(liste);
        if (!neu || (eintrag->einzelpunkteNT && *neu == *eintrag->einzelpunkteNT))
            continue;
        auto kopie = std::make_shared<NotenSchriftlichEintrag>(*eintrag);
        kopie->einzelpunkteNT = std::move(neu);
        geaendert.emplace_back(key, std::move(kopie));
    }
    if (!geaendert.empty())
        box.putAll(geaendert);
    // Set last, so that an error in one of the writes above leaves the key unset and the next call
    // prepares from the start.
    if (erstesMal)
        settings.put(vorbereitet, true);
}

void seitenwahl(const QString& lnwID, bool pruefungsteile)
{
    nachschreiberMarkieren(lnwID);
    nachterminVorbereiten(lnwID);
    refreshGrades(lnwID, pruefungsteile ? einzelpunkte::kPruefungsteile : einzelpunkte::kAufgaben);
    refreshGrades(lnwID, pruefungsteile ? einzelpunkte::kPruefungsteileNT : einzelpunkte::kAufgabenNT);
}

} // namespace kobrix
