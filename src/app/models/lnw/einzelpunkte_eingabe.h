#pragma once

// Entering points into a points grid as pure rules over the date's list:
// typing whole and half points into the selected cell, the moves of the
// arrow keys, Enter, the side panel's arrows and the keypad, the keypad's
// tiles, and the scroll steps that keep the selection in view.

#include "models/records/record_fields.h"

#include <QString>

#include <optional>
#include <vector>

namespace kobrix {

// The selection of a points grid: the pupil row (-1 none), the task or exam
// part, the subtask or cell of the part (0; 1 the language grade), and the
// typing state (0: the next key replaces the cell's value).
struct EinzelpunkteAuswahl {
    int row = -1;
    int task = 0;
    int subtask = 0;
    int entryMode = 0;
    bool operator==(const EinzelpunkteAuswahl&) const = default;
};

// What the moves walk over: the date's list (tasks with their subtasks, or
// exam parts with one cell, two for a part graded by content and language)
// and the number of pupil rows.
class EinzelpunkteRaster {
public:
    EinzelpunkteRaster(const NumberGrid& liste, bool pruefungsteile, int zeilen);

    int zeilen() const { return m_zeilen; }
    int teile() const { return int(m_zellen.size()); }
    // The cells of task or part t (0 outside the list).
    int zellen(int t) const;
    // Whether exam part t is graded by content and language (exam parts only).
    bool teilnote(int t) const;
    bool pruefungsteile() const { return m_pruefungsteile; }

private:
    std::vector<int> m_zellen;
    std::vector<bool> m_teilnote;
    bool m_pruefungsteile;
    int m_zeilen;
};

// The moves. Each returns the new selection (entryMode 0) or none when
// nothing changes; none selects a row, task or cell that does not exist.
namespace zellen {
// Arrow right: the next cell, then the next row's first.
std::optional<EinzelpunkteAuswahl> vor(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a);
// Arrow down: the next row, then the first row of the next cell.
std::optional<EinzelpunkteAuswahl> runter(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a);
// Arrow up: the row above.
std::optional<EinzelpunkteAuswahl> auf(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a);
// Arrow left: the previous cell; for tasks at a row's first cell the last
// cell of the row above, for exam parts nothing there.
std::optional<EinzelpunkteAuswahl> zurueck(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a);
// Enter, Tab and the forward arrow: down or along the row.
std::optional<EinzelpunkteAuswahl> zelleVor(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a, bool nachUnten);
// The back arrow: one row up, or one cell back within the row.
std::optional<EinzelpunkteAuswahl> zelleZurueck(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a, bool nachUnten);
// The make-up tasks grid's forward arrow and its keypad's move (also the
// main tasks keypad's): one row down stopping at the last row, or the next
// cell stopping at the row's last.
std::optional<EinzelpunkteAuswahl> naechsteOhneUmbruch(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a,
                                                       bool nachUnten);
} // namespace zellen

// What a typed key makes of a cell's value: the new value (the selection's
// entryMode updated), or none when the key changes nothing. `z` is a digit
// or '.' for half a point. At most three digits stand before the point. A
// cell on a grade scale (`skala`: the highest grade, 6 or 15) takes no half
// points and no value outside 1 to 6 (0 to 15 for 15).
std::optional<double> schreibeZahl(double zelle, QChar z, int& entryMode, std::optional<int> skala = std::nullopt);
// Backspace: the last digit (or the half) removed; -1.0 once nothing is left.
double entferneStelle(double zelle, int& entryMode);

// One tile of the keypad: its label and the value it writes (-1 for "-").
struct Kachel {
    QString text;
    double wert;
};
struct Tastatur {
    std::vector<Kachel> kacheln;
    // Width : height of a tile, and the gaps between rows and columns.
    double seitenverhaeltnis = 2;
    int zeilenAbstand = 5;
    int spaltenAbstand = 11;
};
// The tiles for a cell of maximum `maximum`: 0 to the maximum in halves
// and "-"; for a part graded by content and language (`teilnote`) the
// grades 1 to 6, or "00" to "15" in the upper school, and "-".
Tastatur punkteTastatur(double maximum, bool teilnote, bool oberstufe, bool pruefungsteile);

// One scroll step towards the selection: `platz` is the room left before
// the selection leaves the visible part (below 0: it lies beyond),
// `amAnfang` whether it is among the first cells, where the table goes back
// to 0. Beyond, the offset moves by `schritt` (at most to `maxOffset`) and
// then rests for five steps; `countdown` holds the steps left. Returns the
// new offset, or none.
std::optional<int> scrollSchritt(double platz, bool amAnfang, int offset, int maxOffset, double schritt,
                                 int& countdown);

} // namespace kobrix
