/*
 * Turns a choice of rows and blocks into seat positions, a text preview and, at the end, stored
 * tiles. The layout step only computes: it takes the current factors out of the tile size, works
 * in fractions of the plan area, shrinks the tile on each axis separately when the seats need too
 * much room, and returns the points with the new factors. Applying such a plan is a separate step
 * that frees the seated pupils of the class, stores the factors and replaces the room's whole
 * piece box. The preview reads the same choice but no measured size.
 */
#include "models/sitzplan/sitzplan_vorlage.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/plan_tile_data.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kobrix::sitzplan {

namespace {

// A tile size shrunk below its base `base` to fit: never below half of it.
// `faktor` takes the share of the base it keeps, and stays as it was while
// nothing was taken.
void geschrumpft(double& groesse, double base, double& faktor)
{
    // The floor wins over the size the caller arrived at: with a base of 0.10, a size of 0.04
    // becomes 0.05 with factor 0.5, while 0.08 is kept with factor 0.8.
    if (groesse <= 0.5 * base) {
        faktor = 0.5;
        groesse = 0.5 * base;
    } else if (groesse / base < 1) {
        faktor = groesse / base;
    }
}

} // namespace

VorlagePlan sitzplanVorlage(const VorlageWahl& wahl, const QSizeF& window, const QSizeF& tile, double faktorWidth,
                            double faktorHeight)
{
    VorlagePlan plan;
    const bool hufeisen = wahl.art == 2;
    const int b1 = std::max(0, wahl.bloecke[0]);
    plan.sitzeProReihe = b1;
    if (!hufeisen)
        for (int i = 1; i < 4; ++i)
            if (wahl.bloecke[std::size_t(i)] > 0) {
                // An empty later block adds neither seats nor an aisle. With the extra aisle
                // counted below, {4, 4, 0, 0} gives S = 8 and G = 2, the two gaps that the seat
                // loop steps over in each row.
                plan.sitzeProReihe += wahl.bloecke[std::size_t(i)];
                ++plan.gaenge;
            }
    if (!hufeisen && wahl.reihen > 0)
        ++plan.gaenge;
    const double S = plan.sitzeProReihe;
    const double G = plan.gaenge;

    const double W = window.width();
    const double H = window.height();
    const double PW = 0.779 * W;
    const double PH = H - 0.1 * H - std::min(0.1 * H, 60.0) - 22;
    // Taking out the factors gives the full tile size, so applying one layout after another does
    // not shrink the tiles further: 80 wide at factor 0.8 counts as 100 again.
    const double tileW = tile.width() / (faktorWidth > 0 ? faktorWidth : 1);
    const double tileH = tile.height() / (faktorHeight > 0 ? faktorHeight : 1);
    const double c = hufeisen ? 1.0 : 1.1;
    const double wf0 = tileW / PW;
    const double hf0 = tileH / PH;
    // A seat takes c tile widths and an aisle half a tile. S = 8, G = 2 and wf0 = 0.1 need 0.88 +
    // 0.1 = 0.98, which fits without shrinking; the margin is then 0.03, as half the rest is only
    // 0.01.
    double needW = S * wf0 * c + G * wf0 * 0.5;
    double needH = wahl.reihen * hf0 * 1.3;

    double h = hf0;
    double r = 1.3;
    double top = 0;
    if (needH <= 1) {
        top = (1 - needH) / 4;
    } else {
        // Shrinking also tightens the row pitch from 1.3 to 1.1 tile heights, so one step can be
        // enough: 6 rows of 0.14 need 1.092, but at 0.139 with the tighter pitch only 0.917. r
        // must change along with it, or the rows would be placed further apart than was measured
        // here.
        while (needH > 0.95) {
            h -= 0.001;
            needH = wahl.reihen * h * 1.1;
        }
        r = 1.1;
        top = 0.03;
        geschrumpft(h, hf0, plan.faktorHeight);
    }

    double w = wf0;
    double left = 0;
    if (needW <= 1) {
        left = std::max((1 - needW) / 2, 0.03);
    } else {
        while (needW > 1) {
            w -= 0.001;
            needW = S * w * c + G * w * 0.5;
        }
        left = 0.03;
        geschrumpft(w, wf0, plan.faktorWidth);
    }

    const double schritt = w * c;
    const double gang = w * 0.5;
    for (int i = 0; i < wahl.reihen; ++i) {
        const double y = top + i * h * r;
        double x = left;
        for (int j = 0; j < b1; ++j) {
            // Behind the first row a horseshoe keeps only its two end seats. x still advances over
            // the skipped ones, which keeps the right leg under the last seat of the first row.
            const bool innen = hufeisen && i > 0 && j != 0 && j != b1 - 1;
            if (!innen)
                plan.sitze.emplace_back(x, y);
            x += schritt;
            if (j == b1 - 1)
                x += gang;
        }
        if (hufeisen)
            continue;
        for (int b = 1; b < 4; ++b) {
            const int n = wahl.bloecke[std::size_t(b)];
            for (int j = 0; j < n; ++j) {
                plan.sitze.emplace_back(x, y);
                x += schritt;
                if (j == n - 1 && b < 3)
                    x += gang;
            }
        }
    }
    return plan;
}

QString getVorschau(const VorlageWahl& wahl)
{
    const auto lauf = [](int n) { return QStringLiteral(" o ").repeated(std::max(0, n)); };
    QString text;
    if (wahl.art == 2) {
        const int b1 = wahl.bloecke[0];
        if (b1 <= 0)
            return text;
        text += lauf(b1) + QLatin1Char('\n');
        // The legs: one seat at each end of the first row; a width of 1 has
        // one leg, a width of 0 none.
        for (int i = 1; i < wahl.reihen; ++i) {
            // With a width of 1 both ends are the same seat, so it is written once.
            if (b1 == 1)
                text += QStringLiteral(" o \n");
            else
                text += QStringLiteral(" o ") + QStringLiteral("    ").repeated(std::max(0, b1 - 2)) +
                        QStringLiteral(" o \n");
        }
        return text;
    }
    const QString gang = QStringLiteral("      ");
    for (int i = 0; i < wahl.reihen; ++i)
        text += lauf(wahl.bloecke[0]) + gang + lauf(wahl.bloecke[1]) + gang + lauf(wahl.bloecke[2]) + gang +
                lauf(wahl.bloecke[3]) + QLatin1Char('\n');
    return text;
}

void vorlageAnlegen(const VorlagePlan& plan, const PlanRoom& room, const wisp::Box<wisp::Value>& settings)
{
    auto& store = wisp::Wisp();
    const auto pupils = store.box<Pupil>(boxnames::kPupilbox);
    // The changed pupils are collected under their sid and stored in one write, which is left out
    // when nobody was seated in this room.
    std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> freigegeben;
    for (const auto& pupil : klassenPupils(pupils, read(settings, klassekeys::kKlassenID))) {
        if (!room.placed(*pupil))
            continue;
        room.setPlaced(*pupil, false);
        freigegeben.emplace_back(static_cast<std::int64_t>(pupil->sid), pupil);
    }
    if (!freigegeben.empty())
        pupils.putAll(freigegeben);
    write(settings, DoubleKey{room.faktorWidth, 1.0}, plan.faktorWidth);
    write(settings, DoubleKey{room.faktorHeight, 1.0}, plan.faktorHeight);
    const auto box = store.box<PieceData>(room.pieceBox);
    // The cleared box hands out its automatic keys from 0 again: the tiles
    // take those keys in one write, the desk last.
    box.clear();
    std::vector<std::pair<wisp::Key, std::shared_ptr<PieceData>>> tiles;
    const auto place = [&tiles](qint64 id, const QPointF& at) {
        auto piece = std::make_shared<PieceData>();
        // pieceID equals the key the tile is stored under, because both come from the list's
        // length before the tile is added.
        piece->pieceID = qint64(tiles.size());
        piece->sid = id;
        piece->x = at.x();
        piece->y = at.y();
        tiles.emplace_back(static_cast<std::int64_t>(tiles.size()), piece);
    };
    // A sid of -1 marks a seat without a pupil.
    for (const QPointF& sitz : plan.sitze)
        place(-1, sitz);
    place(PieceData::kDeskSid, plan.pult);
    box.putAll(tiles);
    // The new tiles take the keys from 0 again: a selection kept would mark them.
    auswahlVergessen(settings);
}

} // namespace kobrix::sitzplan
