/*
 * Selects the list, key and grid that belong to a date and fits stored grids to the shape of a
 * list. The selectors hand out pointers and references into the record itself, so these are valid
 * only as long as the record and its field are. All reshaping goes through umgeformt, both for
 * empty grids and for the stored ones that rasterAnpassen rewrites.
 */
#include "models/lnw/punkte_raster.h"

#include "models/box_keys.h"
#include "wisp/wisp_impl.h"

#include <memory>
#include <utility>
#include <vector>

namespace kobrix {

const NumberGrid* terminListe(const LNW& lnw, Termin termin)
{
    if (termin == Termin::Haupttermin)
        return &lnw.aufgaben;
    return lnw.aufgabenNT ? &*lnw.aufgabenNT : nullptr;
}

NumberGrid* terminListe(LNW& lnw, Termin termin)
{
    // The const overload makes the choice for both; the cast only takes back the const that
    // as_const added here.
    return const_cast<NumberGrid*>(terminListe(std::as_const(lnw), termin));
}

const NumberList* terminSchluessel(const LNW& lnw, Termin termin)
{
    if (termin == Termin::Haupttermin)
        return &lnw.schluessel;
    return lnw.schluesselNT ? &*lnw.schluesselNT : nullptr;
}

NumberList* terminSchluessel(LNW& lnw, Termin termin)
{
    return const_cast<NumberList*>(terminSchluessel(std::as_const(lnw), termin));
}

const OptNumberGrid& terminRaster(const NotenSchriftlichEintrag& eintrag, Termin termin)
{
    return termin == Termin::Haupttermin ? eintrag.einzelpunkte : eintrag.einzelpunkteNT;
}

OptNumberGrid& terminRaster(NotenSchriftlichEintrag& eintrag, Termin termin)
{
    return termin == Termin::Haupttermin ? eintrag.einzelpunkte : eintrag.einzelpunkteNT;
}

double rasterZelle(const OptNumberGrid& raster, qsizetype i, qsizetype j)
{
    // The order of the tests matters: the grid must exist and row i lie inside it before the
    // length of that row is read.
    if (!raster || i < 0 || j < 0 || i >= raster->size() || j >= (*raster)[i].size())
        return -1.0;
    return (*raster)[i][j];
}

NumberGrid umgeformt(const NumberGrid& alt, const NumberGrid& liste)
{
    NumberGrid neu;
    neu.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i) {
        NumberList zeile;
        zeile.reserve(liste[i].size());
        // Values are kept by position, not by task. [[1, 2], [3]] fitted to rows of one and two
        // cells becomes [[1], [3, -1]]; the 2 is gone and does not return if the list grows again.
        for (qsizetype j = 0; j < liste[i].size(); ++j)
            zeile.append(i < alt.size() && j < alt[i].size() ? alt[i][j] : -1.0);
        neu.append(std::move(zeile));
    }
    return neu;
}

NumberGrid leeresRaster(const NumberGrid& liste)
{
    return umgeformt({}, liste);
}

int rasterAnpassen(const QString& lnwID, Termin termin)
{
    auto& store = wisp::Wisp();
    const auto lnw = store.box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
    if (!lnw)
        return 0;
    const NumberGrid* liste = terminListe(*lnw, termin);
    if (!liste)
        return 0;
    auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> geaendert;
    for (const auto& [key, eintrag] : schriftlich.toMap()) {
        if (!eintrag || eintrag->lnwID != lnwID)
            continue;
        const OptNumberGrid& alt = terminRaster(*eintrag, termin);
        if (!alt)
            continue;
        NumberGrid neu = umgeformt(*alt, *liste);
        // An entry that already fits is not written, so a second call with the same list returns
        // 0.
        if (neu == *alt)
            continue;
        // The grid is replaced in a copy, since alt refers into the stored entry.
        auto kopie = std::make_shared<NotenSchriftlichEintrag>(*eintrag);
        terminRaster(*kopie, termin) = std::move(neu);
        geaendert.emplace_back(key, std::move(kopie));
    }
    if (!geaendert.empty())
        schriftlich.putAll(geaendert);
    return int(geaendert.size());
}

} // namespace kobrix
