#pragma once

// The rules of the class overview page and its class tiles: how many tiles
// make a row, the size of the tile band, the size and colours of one tile,
// which class is being taught now, the first-use hint, the appointment
// list's top margin, and the rewrite of klassenbox after a drag.

#include "models/records/klasse_data.h"
#include "wisp/wisp_impl.h"

#include <QColor>
#include <QSize>
#include <QString>

namespace kobrix {

class StundenplanData;

// Tiles in one row: floor(0.6 w / (0.11 m)), m the smaller of width and
// height of the window; 0 for an empty window.
int tilesPerRow(const QSize& window);
// Parts of the tile band (of 28 with the other bands): 5 when the classes
// do not fit in one row, else 3.
int tileBandParts(int klassen, const QSize& window);

// The size of one tile among `klassen` classes; the running class's tile is
// larger.
QSize tileSize(int klassen, const QSize& window, bool running);

struct TileColors {
    QColor face;   // c
    QColor faded;  // c with its opacity lowered by 0.3 (0.1 at 0.3 or less)
    QColor border; // c darkened by 0.6
    QColor text;   // white or black by perceived brightness
    QColor shadow; // c lightened by 0.1 for the running class, else grey
    double elevation;
};

// The colours of a tile of colour text `farbe` ("#" and ARGB digits; six
// taken as opaque). A colour whose alpha is below 50 shows mostly the page
// beneath, so the text is chosen for `pageBackground`.
TileColors tileColors(const OptText& farbe, const QColor& pageBackground, bool running);

// Whether the class is taught in the timetable slot `slotKey` (actualClass).
bool isaktClass(const wisp::Box<StundenplanData>& stundenplan, const QString& klassenID, int slotKey);

// Whether the overview shows its hint to tap a tile.
bool showKlassenHint(bool klasseAngeschaut, bool klassenVorhanden);

// Top margin of the appointment list: a tenth of the window height while the
// tiles are hidden, the info panel shows something and no break runs (the
// panel then lies over the list's top); else 0.
int terminListeTopMargin(bool klassenZeigen, const QString& infobox, const QString& pause, int windowHeight);

// Pixel size of the headings: a fortieth of the window height within 8 and
// `max` (18 for the headings, 14 for "Unterrichte anzeigen").
double headingPixelSize(int windowHeight, double max = 18);

// Moves the class at position `from` to position `to` and stores all classes
// anew under the keys 0 ... n-1 in the new order. Positions outside the box
// change nothing.
void reorderKlassen(const wisp::Box<KlasseData>& klassen, int from, int to);

} // namespace kobrix
