/*
 * Builds the rows of the statistics table and of the key table as plain data; nothing is painted
 * here. Both builders make their cells through zelle, and a lambda in each decides from the row
 * and the column which lines a cell draws. The statistics start with three fixed rows, and the
 * upper school adds a fourth whose columns line up with the grades above. The key table gets a
 * header and one row per step, which carries the step's code for a tap.
 */
#include "screens/schluessel/schluessel_tafeln.h"

#include "models/lnw/note_aus_punkten.h"
#include "styles/palette.h"
#include "styles/schluessel_border.h"

#include <cmath>

namespace kobrix {

namespace {

TableCell zelle(const QString& text, double fontSize, QFont::Weight weight, const SchluesselBorderFlags& rand,
                const QColor& farbe = Qt::black)
{
    TableCell c;
    c.pixelSize = fontSize;
    c.alignment = Qt::AlignCenter;
    c.padding = {1, 0, 1, 0};
    TextRun& run = c.add(text);
    run.weight = weight;
    run.color = farbe;
    c.borders = schluesselBorder(rand);
    return c;
}

// Green is reached by leaving the switch, so a value outside the enumerators also comes out green
// instead of running off the end.
QColor farbeVon(SchnittFarbe f, const QColor& primaer)
{
    switch (f) {
    case SchnittFarbe::Pink:
        return palette::pink;
    case SchnittFarbe::Primaer:
        return primaer;
    case SchnittFarbe::Gruen:
        break;
    }
    return palette::green;
}

} // namespace

std::vector<TafelZeile> statistikZeilen(const NotenStatistik& s, const StatistikTexte& texte, double fs,
                                        const QColor& primaer)
{
    const double hoehe = std::ceil(fs * 1.6);
    // zeile counts from 1, spalte from 0 to 7. Rows 1 and 2 have no line between them, so "Anzahl"
    // over "Ersttermin" and "Durch-" over "schnitt" each read as one cell.
    const auto rand = [](int zeile, int spalte) {
        SchluesselBorderFlags f;
        f.rightFett = true;
        f.left = spalte == 0;
        f.top = zeile == 1;
        f.bottom = zeile >= 2;
        return f;
    };
    std::vector<TafelZeile> zeilen(3);
    const auto zeileMit = [&](int nr, const QString& links, const std::function<TableCell(int)>& note,
                              const QString& rechtsText, QFont::Weight rechtsGewicht, const QColor& rechtsFarbe) {
        // nr must be 1 to 3 and be used once, since the cells are appended to a row that already
        // exists. The shares 0.2 + 6 * 0.1 + 0.2 fill the width.
        TafelZeile& z = zeilen[std::size_t(nr - 1)];
        z.hoehe = hoehe;
        z.zellen.push_back({0.2, zelle(links, fs, QFont::Normal, rand(nr, 0))});
        for (int g = 1; g <= 6; ++g)
            z.zellen.push_back({0.1, note(g)});
        z.zellen.push_back({0.2, zelle(rechtsText, fs, rechtsGewicht, rand(nr, 7), rechtsFarbe)});
    };
    zeileMit(
        1, QStringLiteral("Anzahl"),
        [&](int) { return zelle(QStringLiteral("Note"), fs, QFont::DemiBold, rand(1, 1)); }, QStringLiteral("Durch-"),
        QFont::Normal, Qt::black);
    zeileMit(
        2, QStringLiteral("Ersttermin"),
        [&](int g) { return zelle(QString::number(g), fs, QFont::DemiBold, rand(2, g)); }, QStringLiteral("schnitt"),
        QFont::Normal, Qt::black);
    const auto notenSchnitt = s.notenSchnitt();
    zeileMit(
        3, texte.anteil,
        [&](int g) {
            const int n = s.anzahl[std::size_t(g - 1)];
            return zelle(n > 0 ? QString::number(n) : QStringLiteral("-"), fs, QFont::DemiBold, rand(3, g));
        },
        schnittText(notenSchnitt), QFont::DemiBold, farbeVon(notenFarbe(notenSchnitt), primaer));
    if (!s.oberstufe)
        return zeilen;

    // Points per grade column: 15 14 13 under grade 1 ... 3 2 1 under grade 5, 0 alone under grade 6.
    TafelZeile punkte;
    punkte.hoehe = hoehe;
    SchluesselBorderFlags links;
    links.rightFett = true;
    punkte.zellen.push_back({0.2, zelle(QString(), fs, QFont::Normal, links)});
    for (int n = 15; n >= 0; --n) {
        SchluesselBorderFlags f;
        f.bottom = true;
        // The last point of a grade leaves remainder 1 (13, 10, 7, 4, 1), and 0 is a grade of its
        // own. The heavy line there continues the grade's line above, because three cells of 0.1 /
        // 3 are as wide as one grade cell.
        const bool letzte = n % 3 == 1 || n == 0;
        f.rightFett = letzte;
        f.rightLight = !letzte;
        const int anzahl = s.punkte[std::size_t(n)];
        punkte.zellen.push_back(
            {n == 0 ? 0.1 : 0.1 / 3, zelle(anzahl > 0 ? QString::number(anzahl) : QString(), fs, QFont::Normal, f)});
    }
    SchluesselBorderFlags rechts;
    rechts.bottom = true;
    rechts.rightFett = true;
    auto schnitt = s.schnitt();
    // Dropping the mean before it is used gives the cell both the text and the colour of a missing
    // mean.
    if (texte.punkteSchnittNurPositiv && schnitt && schnitt->zaehler <= 0)
        schnitt.reset();
    punkte.zellen.push_back(
        {0.2, zelle(schnittText(schnitt), fs, QFont::DemiBold, rechts, farbeVon(punkteFarbe(schnitt), primaer))});
    zeilen.push_back(std::move(punkte));
    return zeilen;
}

std::vector<TafelZeile> schluesselTafel(const std::vector<SchluesselZeile>& zeilen, double fs, double abstand,
                                        const QColor& zeilenFarbe)
{
    // These shares add up to 0.73, so by shares alone the rows end before the table's right edge.
    static constexpr double kAnteile[] = {0.23, 0.23, 0.1, 0.07, 0.1};
    // Lowest score, dash and highest score have no lines between them and read as one range. Only
    // the header draws a top line; each row closes itself with a light bottom line.
    const auto rand = [](int spalte, bool kopf) {
        SchluesselBorderFlags f;
        f.top = kopf;
        f.bottomLight = true;
        f.left = spalte == 0;
        f.rightLight = spalte <= 1;
        f.right = spalte == 4;
        return f;
    };
    std::vector<TafelZeile> tafel;
    TafelZeile kopf;
    kopf.hoehe = std::ceil(fs * 1.5);
    const char* const kKopf[] = {"ab %", "Punkte", "", "BE", ""};
    for (int c = 0; c < 5; ++c) {
        TableCell k = zelle(QString::fromUtf8(kKopf[c]), fs, QFont::Bold, rand(c, true));
        k.background = palette::blueGrey50;
        kopf.zellen.push_back({kAnteile[c], k});
    }
    tafel.push_back(std::move(kopf));
    // The padding takes whole pixels, while the row height adds the unrounded spacing: with fs 14
    // and abstand 2.5 the padding is 3 and the height ceil(19.6 + 5) = 25.
    const int p = int(std::lround(abstand));
    for (const SchluesselZeile& z : zeilen) {
        TafelZeile zeile;
        zeile.hoehe = std::ceil(fs * 1.4 + 2 * abstand);
        zeile.code = z.code;
        // texte, gewichte and kAnteile are read with the same index and must keep one order.
        const QString texte[] = {QStringLiteral("≥ ") + QString::number(z.abProzent),
                                 QStringLiteral(" ") + QString::number(z.stufe), punkteText(z.von), QStringLiteral("-"),
                                 punkteText(z.bis)};
        const QFont::Weight gewichte[] = {QFont::Normal, QFont::Bold, QFont::DemiBold, QFont::DemiBold, QFont::Normal};
        for (int c = 0; c < 5; ++c) {
            TableCell k = zelle(texte[c], fs, gewichte[c], rand(c, false));
            k.padding = {1, p, 1, p};
            if (z.getoent)
                k.background = zeilenFarbe;
            zeile.zellen.push_back({kAnteile[c], k});
        }
        tafel.push_back(std::move(zeile));
    }
    return tafel;
}

} // namespace kobrix
