/*
 * Lays out a class's seating plan as placed boxes on a single page. sitzplanPdf reads the class
 * record, the tile size and the name of the tile box at the call, then hands the page a function
 * that reads tiles, pupils and title when it runs. In that function ecke turns the stored
 * fractions of a tile into a position on a 750 × 500 area, and kachelItem turns the tile itself
 * into a desk, an empty seat or a named seat. Seats share one size, worked out once by kachel.
 */
#include "models/pdf/sitzplan_pdf.h"

#include "models/box_keys.h"
#include "models/records/klasse_data.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/sitzplan/plan_rooms.h"
#include "styles/pdf_palette.h"
#include "wisp/wisp_impl.h"

#include <cmath>
#include <stdexcept>

namespace kobrix {

namespace sitzplanpdf {

namespace {

constexpr double kRaster = 0.015;
constexpr double kPlanBreite = 750;
constexpr double kPlanHoehe = 500;
// Added after the grid rounding, so a tile at y = 0 starts 30 points down and leaves room for the
// title placed at y = 5.
constexpr double kTitelAbstand = 30;
constexpr double kPultBreite = 140;
constexpr double kPultHoehe = 60;

} // namespace

Kachel kachel(double pieceHeight, double pieceWidth, double faktorHeight, double faktorWidth, double a, double b)
{
    // The height goes with the width reference and the width with the
    // height reference, as the plans on screen are sized.
    const double h = a > 0 ? 622.0 * pieceHeight * faktorHeight / a : 0.0;
    const double w = b > 0 ? 411.0 * pieceWidth * faktorWidth / b : 0.0;
    // Height comes first, in the member order of Kachel; both are doubles, so a swap would compile
    // unnoticed. The finite test is for infinity, which std::max alone would let through. With
    // pieceHeight 100, factor 1 and a = 600 the height is about 103.7; with a = 0 it is 40.
    return {std::isfinite(h) ? std::max(40.0, h) : 40.0, std::isfinite(w) ? std::max(55.0, w) : 55.0};
}

double aufRaster(double v)
{
    const double n = v / kRaster;
    const double ganz = std::round(n);
    // A division can land a hair under a whole number, and floor alone would then lose a full
    // step. 0.04 / 0.015 is about 2.67 and gives 2 steps, 0.03. Negative values go away from zero:
    // -0.02 becomes -0.03.
    const double schritte = std::abs(n - ganz) <= 1e-9 * std::max(1.0, std::abs(n)) ? ganz : std::floor(n);
    return schritte * kRaster;
}

QPointF ecke(double x, double y)
{
    // For x = 0.5 and y = 0.2 this gives 375 and 129.99: 100 is no multiple of 0.015 and drops to
    // 99.99 before the 30 is added.
    return QPointF(aufRaster(kPlanBreite * x), aufRaster(kPlanHoehe * y) + kTitelAbstand);
}

} // namespace sitzplanpdf

namespace {

using namespace pdf;

ItemPtr kachelItem(const PieceData& piece, const sitzplanpdf::Kachel& k, const wisp::Box<Pupil>& pupils)
{
    BoxStyle s;
    s.borders = Borders::all({1, pdfpalette::black});
    s.radius = 4;
    // Tested before the seats, so the desk keeps its fixed size whatever k says.
    if (piece.sid == PieceData::kDeskSid) {
        s.width = sitzplanpdf::kPultBreite;
        s.height = sitzplanpdf::kPultHoehe;
        s.fill = pdfpalette::desk;
        s.align = Qt::AlignCenter;
        TextStyle t;
        t.size = 14;
        t.italic = true;
        return box(s, text(QStringLiteral("Pult"), t));
    }
    s.width = k.breite;
    s.height = k.hoehe;
    s.padding = Sides::all(3);
    if (piece.sid < 0)
        return box(s);
    QString vorname;
    QString nachname;
    // A sid without a pupil record leaves both names empty; the tile is still drawn at full size.
    if (const auto p = pupils.get(static_cast<std::int64_t>(piece.sid))) {
        vorname = p->vorname.value_or(QString());
        nachname = p->nachname.value_or(QString());
    }
    TextStyle oben;
    oben.size = 11.5;
    oben.weight = QFont::Bold;
    oben.maxLines = 1;
    TextStyle unten;
    unten.size = 10;
    unten.maxLines = 1;
    FlexStyle f;
    f.cross = Ausrichtung::Strecken;
    return box(s, column({gap(0, 3), text(vorname, oben, Qt::AlignHCenter), gap(0, 4),
                          text(nachname, unten, Qt::AlignHCenter)},
                         f));
}

} // namespace

PdfAuftrag sitzplanPdf(double a, double b)
{
    auto& store = wisp::Wisp();
    const wisp::Box<wisp::Value> settings = store.box(boxnames::kSettingsboxKlasse);
    const auto klasse = settings.get(klassekeys::kKlasse).recordAs<KlasseData>();
    if (!klasse)
        throw std::runtime_error("Der Sitzplan braucht die Daten der Klasse.");
    const sitzplanpdf::Kachel k = sitzplanpdf::kachel(
        read(settings, klassekeys::kPieceHeight), read(settings, klassekeys::kPieceWidth),
        read(settings, klassekeys::kKachelFaktorHeight), read(settings, klassekeys::kKachelFaktorWidth), a, b);
    const std::string boxName = sitzplan::planRoom(read(settings, klassekeys::kRaumSitzplan)).pieceBox;

    PdfAuftrag auftrag;
    auftrag.name = QStringLiteral("Sitzplan_") + klasse->klassenname.value_or(QString());
    // k and boxName are captured by value because the function may run after this call has
    // returned and its locals are gone.
    auftrag.document.addPage(Sides::all(30), [k, boxName](QSizeF content) {
        auto& s = wisp::Wisp();
        const wisp::Box<wisp::Value> settings = s.box(boxnames::kSettingsboxKlasse);
        const auto klasse = settings.get(klassekeys::kKlasse).recordAs<KlasseData>();
        const wisp::Box<Pupil> pupils = s.box<Pupil>(boxnames::kPupilbox);
        std::vector<Placed> items;
        BoxStyle grund;
        grund.fill = pdfpalette::white;
        // The white ground goes in first, ahead of tiles and title, with 7 points left free on
        // each side.
        items.push_back({QPointF(7, 7), box(grund), QSizeF(content.width() - 14, content.height() - 14)});
        for (const auto& piece : s.box<PieceData>(boxName).values()) {
            if (!piece)
                continue;
            // A missing coordinate counts as 0, which puts the tile at the left or top edge of the
            // plan area.
            items.push_back(
                {sitzplanpdf::ecke(piece->x.value_or(0), piece->y.value_or(0)), kachelItem(*piece, k, pupils)});
        }
        TextStyle titel;
        titel.size = 15;
        items.push_back({QPointF(20, 5), text(QStringLiteral("Sitzplan der Klasse ") +
                                                  (klasse ? klasse->klassenname.value_or(QString()) : QString()),
                                              titel)});
        return stack(std::move(items));
    });
    return auftrag;
}

} // namespace kobrix
