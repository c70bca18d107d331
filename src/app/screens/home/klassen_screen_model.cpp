/*
 * Works out the layout numbers and colours of the class tiles from the values passed in, and
 * rewrites the class box after a drag. The functions keep no state between calls. tilesPerRow
 * feeds tileBandParts, and it shares the shorter window side and the 0.11 width factor with
 * tileSize, so a new resting tile width has to be changed in both.
 */
#include "screens/home/klassen_screen_model.h"

#include "models/klassen/class_form_rules.h"
#include "models/records/stundenplan_data.h"
#include "styles/adaptive_sizes.h"
#include "styles/colors.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kobrix {

namespace {

int shortSide(const QSize& window)
{
    return std::min(window.width(), window.height());
}

} // namespace

int tilesPerRow(const QSize& window)
{
    const int m = shortSide(window);
    if (m <= 0)
        return 0;
    // In whole hundredths, so 0.6 w / 0.11 m has no binary remainder at a
    // whole quotient.
    return (60 * window.width()) / (11 * m);
}

// At 1280 x 800 a row holds 76800 / 8800 = 8 tiles, so 8 classes give 3 parts and 9 give 5.
int tileBandParts(int klassen, const QSize& window)
{
    return klassen > tilesPerRow(window) ? 5 : 3;
}

QSize tileSize(int klassen, const QSize& window, bool running)
{
    const double m = shortSide(window);
    // Roomy: few classes, or a wide window whose rows hold many tiles.
    const bool roomy = klassen <= 9 || (window.height() > 0 && 100 * window.width() >= 188 * window.height());
    // At 1280 x 800 with 10 classes neither roomy condition holds, so a resting tile is about 88 x
    // 40 pixels and the running one about 96 x 48.
    const double height = roomy ? (running ? 0.07 : 0.06) : (running ? 0.06 : 0.05);
    const double width = running ? 0.12 : 0.11;
    return {toPixels(width * m), toPixels(height * m)};
}

TileColors tileColors(const OptText& farbe, const QColor& pageBackground, bool running)
{
    TileColors t;
    t.face = farbeAus(farbe);
    t.faded = t.face;
    t.faded.setAlphaF(t.face.alphaF() <= 0.3 ? 0.1 : t.face.alphaF() - 0.3);
    t.border = darken(t.face, 0.6);
    const QColor judged = t.face.alpha() < 50 ? pageBackground : t.face;
    t.text = perceivedBrightness(judged) < 130 ? QColor(Qt::white) : QColor(Qt::black);
    t.shadow = running ? lighten(t.face, 0.1) : palette::grey;
    t.elevation = running ? 11 : 6;
    return t;
}

bool isaktClass(const wisp::Box<StundenplanData>& stundenplan, const QString& klassenID, int slotKey)
{
    const auto slot = stundenplan.get(slotKey);
    return slot && slot->klassenID == klassenID;
}

bool showKlassenHint(bool klasseAngeschaut, bool klassenVorhanden)
{
    return !klasseAngeschaut && klassenVorhanden;
}

int terminListeTopMargin(bool klassenZeigen, const QString& infobox, const QString& pause, int windowHeight)
{
    if (klassenZeigen || infobox == QStringLiteral("leer") || pause == QStringLiteral("Pause") ||
        pause == QStringLiteral("Mittagspause"))
        return 0;
    return int(std::lround(0.1 * windowHeight));
}

double headingPixelSize(int windowHeight, double max)
{
    // A height of 600 gives 15; 800 gives 20, which is cut to the default 18.
    return std::clamp(windowHeight / 40.0, 8.0, max);
}

void reorderKlassen(const wisp::Box<KlasseData>& klassen, int from, int to)
{
    std::vector<std::shared_ptr<KlasseData>> list = klassen.values().toList();
    const int n = int(list.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    auto moved = list[std::size_t(from)];
    list.erase(list.begin() + from);
    // The target counts positions after the removal: moving 0 to 2 in A B C D gives B C A D. The
    // last position is then the end of the shortened list, where insert appends.
    list.insert(list.begin() + to, moved);
    // Clearing restarts the automatic keys, so the adds get 0 ... n-1.
    klassen.clear();
    klassen.addAll(list);
}

} // namespace kobrix
