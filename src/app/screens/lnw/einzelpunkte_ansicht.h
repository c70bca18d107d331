#pragma once

// What the four points grids differ in on screen, one entry a grid: the
// screen around the table (undo, keypad, arrows, side panel, table height,
// scroll bars) and the table itself (number head, dimming, red grades,
// stripes). What they differ in as data (the date's fields, opening, grading)
// is EinzelpunkteVariante in models/lnw/einzelpunkte_varianten.h; the columns,
// the two-line head and the cell sizes follow from its `pruefungsteile`.

#include "models/lnw/einzelpunkte_varianten.h"

#include <QStringView>

#include <cstddef>
#include <iterator>

namespace kobrix {

// When the grade cell shows a failing grade in red.
enum class RoteNote { OhneNachschrift, Immer, Nie };

// A field left out of an entry below is false, or 0.
struct EinzelpunkteAnsicht {
    // The grid of this entry.
    Termin termin;
    bool pruefungsteile = false;

    // The screen.
    // The header line's undo group is shown and keypad values can be undone.
    bool undo = false;
    // Typed values can be undone too.
    bool tastenUndo = false;
    // The forward arrow steps without wrapping to the next row or cell;
    // otherwise the forward arrow is Enter.
    bool pfeilOhneUmbruch = false;
    // The keypad moves as Enter does; otherwise without wrapping.
    bool kachelWieEnter = false;
    // The keypad stores the entry as written at the main date.
    bool kachelNachschriftAus = false;
    // The keypad ignores rows not marked for the make-up date.
    bool kachelNurMarkierte = false;
    // The side panel is always 0.7 of the screen high.
    bool panelImmerHoch = false;
    // The table's height as a share of the screen height (0: the rest of
    // the area), and its scroll bars (thickness 0: none shown).
    double tabellenHoehe = 0;
    int balken = 0;
    int balkenRadius = 0;

    // The table.
    // The number head: "  Nr." at the left, or "Nr." centred.
    QStringView nrKopf;
    bool nrLinks = false;
    // A discarded pupil's number and names dimmed (and, for exam parts, the
    // weighted sum greyed).
    bool verworfenGedimmt = false;
    RoteNote rot = RoteNote::Nie;
    // Every other pupil row on a light stripe.
    bool streifen = false;
};

namespace einzelpunkte {

// In the order of kAlle.
inline constexpr EinzelpunkteAnsicht kAnsichten[] = {
    // Tasks and points.
    {.termin = Termin::Haupttermin,
     .undo = true,
     .tastenUndo = true,
     .tabellenHoehe = 0.7,
     .balken = 14,
     .balkenRadius = 5,
     .nrKopf = u"  Nr.",
     .nrLinks = true,
     .verworfenGedimmt = true,
     .rot = RoteNote::OhneNachschrift,
     .streifen = true},
    // Tasks and points, make-up date.
    {.termin = Termin::Nachtermin,
     .undo = true,
     .pfeilOhneUmbruch = true,
     .nrKopf = u"Nr.",
     .rot = RoteNote::Immer,
     .streifen = true},
    // Exam parts.
    {.termin = Termin::Haupttermin,
     .pruefungsteile = true,
     .kachelWieEnter = true,
     .kachelNachschriftAus = true,
     .panelImmerHoch = true,
     .nrKopf = u"\n  Nr.",
     .nrLinks = true,
     .verworfenGedimmt = true,
     .rot = RoteNote::OhneNachschrift},
    // Exam parts, make-up date.
    {.termin = Termin::Nachtermin,
     .pruefungsteile = true,
     .kachelWieEnter = true,
     .kachelNurMarkierte = true,
     .panelImmerHoch = true,
     .nrKopf = u"\n  Nr.",
     .nrLinks = true},
};

constexpr std::size_t ansichtIndex(const EinzelpunkteVariante& v)
{
    return (v.pruefungsteile ? 2 : 0) + (v.termin == Termin::Nachtermin ? 1 : 0);
}

// Each grid finds the entry made for it.
static_assert([] {
    for (const EinzelpunkteVariante& v : kAlle) {
        const EinzelpunkteAnsicht& a = kAnsichten[ansichtIndex(v)];
        if (a.termin != v.termin || a.pruefungsteile != v.pruefungsteile)
            return false;
    }
    return std::size(kAnsichten) == std::size(kAlle);
}());

// The screen-side entry of grid v.
constexpr const EinzelpunkteAnsicht& ansicht(const EinzelpunkteVariante& v)
{
    return kAnsichten[ansichtIndex(v)];
}

} // namespace einzelpunkte

} // namespace kobrix
