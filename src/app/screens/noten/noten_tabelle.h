#pragma once

// The grade overview of a class as data: per refresh one pass over the
// boxes into an index by pupil, then the listed pupils, the column counts
// with pending columns, the sizes, and every cell (text runs, background,
// lines, what a tap opens). The screen paints these cells and keeps only
// the hover and tap marks; the pupil grade sheet builds its row with the
// same builders.

#include "models/grades/noten_schnitte.h"
#include "models/grades/noten_zusammenfassung.h"
#include "models/records/lnw.h"
#include "models/records/pupil.h"
#include "styles/cell_borders.h"
#include "styles/noten_border.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kobrix::noten {

// Column kinds: 1 large written, 2 small written, 3 "UB", 4 "Abf", 5 "Ref",
// 6 "Abg" (the oral category is the kind minus 1).
inline constexpr int kArten = 6;
inline bool istMuendlich(int art)
{
    return art >= 3;
}
// "UB", "Abf", "Ref", "Abg" for kinds 3 to 6.
QString muendlLabel(int art);

// The number of columns per half-year (1, 2) and kind (1 to 6).
struct Anzahlen {
    std::array<std::array<int, kArten>, 2> n{};
    int& at(int halbjahr, int art) { return n[std::size_t(halbjahr - 1)][std::size_t(art - 1)]; }
    int at(int halbjahr, int art) const { return n[std::size_t(halbjahr - 1)][std::size_t(art - 1)]; }
    bool operator==(const Anzahlen&) const = default;
};
// The settings key of a count: "anzahlSa_hj1" … "anzahlPrd_hj2"; the pupil
// grade sheet's with `suffix` "_nb".
std::string anzahlKey(int halbjahr, int art, const char* suffix = "");
// The pending-column flag of an oral kind: "tempUB1" … "tempPrd2".
const char* tempKey(int halbjahr, int art);
// The pupil grade sheet's extra column of an oral kind (0 or 1):
// "tempSpalteNbUb1" … "tempSpalteNbPrd2".
const char* tempSpalteNbKey(int halbjahr, int art);
// Writes the class table's missing counts: 0, "anzahlUB_hj1" 2.
void schreibeFehlendeAnzahlen(const wisp::Box<wisp::Value>& settings);

// Everything a build reads, read once.
struct NotenDaten {
    Halbjahre halbjahre;
    QString klassenID;
    KlasseData klasse;
    bool punkte = false;
    bool zeigeDeaktivierte = true;
    bool nurFixeNotenZeigen = false;
    bool mdlDatumZeigen = false;
    bool nurNeueNotenZeigen = false;
    std::optional<RecordDateTime> lastNotenEintragDatum;
    double fontSize = 35;
    bool kompakt = false;
    std::array<bool, 8> temp{}; // UB1, Ab1, Ref1, Prd1, UB2, Ab2, Ref2, Prd2
    std::vector<std::shared_ptr<Pupil>> pupils;
    NotenIndex index;
    // The assessments of each half-year (index 0, 1) and size class (1, 2 at
    // index 0, 1), by datum ascending.
    std::array<std::array<std::vector<std::shared_ptr<LNW>>, 2>, 2> lnw;
    // Every written result per assessment id, for the tap's points test.
    std::function<bool(const QString& lnwID)> hatPunkte;

    // From the open class's boxes.
    static NotenDaten ausKlasse();

    const std::vector<std::shared_ptr<LNW>>& lnwListe(int halbjahr, int art) const
    {
        return lnw[std::size_t(halbjahr - 1)][std::size_t(art - 1)];
    }
};

// The counts the data need: written kinds the assessments of the half-year,
// oral kinds the most binding grades of any listed pupil plus the column of
// the impressions after the last of them (unless only binding grades are
// shown).
Anzahlen berechneAnzahlen(const NotenDaten& daten);
// The stored counts of settingsboxKlasse (0 for a missing one).
Anzahlen gespeicherteAnzahlen(const wisp::Box<wisp::Value>& settings, const char* suffix = "");
// `anzahlen` with one more oral column where a pending flag is set and today
// lies in its half-year.
Anzahlen mitOffenenSpalten(Anzahlen anzahlen, const NotenDaten& daten);

// One cell of the table by what it is: the fixed "Nr", name and first name
// columns, the four summary cells, and the grade columns named by half-year,
// kind and column.
struct Spalte {
    enum Typ { Nr, Name, Vorname, Note, Ges, GLN, KLN, Gruppe };
    Typ typ = Nr;
    int halbjahr = 0;
    int art = 0;
    int n = 0;
    // The last column of its group.
    bool letzte = false;
    double breite = 0;
    // Written columns: the assessment.
    std::shared_ptr<LNW> lnw;

    bool operator==(const Spalte& o) const
    {
        return typ == o.typ && halbjahr == o.halbjahr && art == o.art && n == o.n;
    }
};

// A piece of text in its size, colour, ground and weight.
struct Lauf {
    QString text;
    double groesse = 0;
    QColor farbe = Qt::black;
    QColor grund; // invalid: none
    QFont::Weight gewicht = QFont::Normal;
    bool kursiv = false;
};

struct Zelle {
    std::vector<Lauf> zeile1;
    std::vector<Lauf> zeile2;
    // Centred, or left-aligned 10 from the left edge (names, fixed heads).
    bool links = false;
    // Names wrap up to three lines.
    bool umbrechen = false;
    CellBorders linien;
    // The background without the marks of hover and taps; invalid: none.
    QColor grund;
    // Oral grade cells: the key of the binding grade shown.
    std::optional<QString> notenID;
};

// A run of text.
Lauf lauf(QString text, double groesse, QColor farbe = Qt::black);
// The grade and its tendency ("2+", "13").
QString notenText(qint64 note, const std::optional<QString>& tendenz);
// "dd.MM." of a date; empty without one.
QString tagMonat(const OptDateTime& datum);
// The header tint of a column group.
QColor kopfTint(int halbjahr, int art);

struct Zeile {
    std::shared_ptr<Pupil> pupil;
    int namenZeilen = 1;
    double hoehe = 0;
    NotenZusammenfassung zusammenfassung;
    std::vector<Zelle> zellen; // one per column
};

struct Masse {
    double fs = 0;
    double zeile = 0;
    double name = 0;
    double note = 0;
    double schnitt = 0;
    double schriftlich = 0;
    double muendlich = 0;
    double kopf = 0;
};
// The table's sizes for a window (6.103 step 6): D = the smaller side held
// within 455 and 555, fs = D × setting / 1600, rows 1.5 fs compact or 1.9
// fs, × 1.5 with dates.
Masse masse(QSize fenster, double fontSize, bool kompakt, bool datumZeigen);
// The height of a row whose names need `zeilen` lines: 1, 1.7 or 2.4 rows.
double zeilenHoehe(double zeile, int zeilen);
// The lines a name needs at fs in `breite` (1 to 3).
int namenZeilen(const QString& text, double fs, double breite);

// The table's font at a size (rounded to whole pixels), weight and slant with
// its metrics, made once for the process: the table measures and paints many
// cells of few kinds of text, and a font kept alive keeps its engine, which
// the font cache would otherwise drop and build again, tables and glyphs, at
// the next class visit.
struct Schrift {
    int px;
    int gewicht;
    bool kursiv;
    QFont font;
    QFontMetricsF metrics;
};
const Schrift& schrift(double groesse, QFont::Weight gewicht = QFont::Normal, bool kursiv = false);

struct Tabelle {
    Masse masse;
    Anzahlen anzahlen; // as shown, pending columns included
    std::vector<Spalte> spalten;
    std::vector<Zelle> kopf;
    std::vector<Zeile> zeilen;
    // The width of the scrolling part: every column right of the names.
    double rightSideWidth() const;
};

// The whole table for the shown counts.
Tabelle baueTabelle(const NotenDaten& daten, const Anzahlen& anzahlen, QSize fenster);

// The columns right of the names for the shown half-years.
std::vector<Spalte> gruppenSpalten(const NotenDaten& daten, const Anzahlen& anzahlen, const Masse& masse);
// The binding grades of pupil sid in an oral category and half-year, in
// key order.
std::vector<std::shared_ptr<const NotenEintrag>> bindendeNoten(const NotenDaten& daten, qint64 sid, qint64 kategorie,
                                                               int halbjahr);
// The side lines of a grade column, in its cells and its head alike: a
// right line everywhere, heavier at the end of a group; in the second half
// the boundary before its first "UB" column.
NotenBorderFlags gruppenFlags(const Spalte& spalte);
// The cells of one grade column for the pupil of row `zeile` (`letzteZeile`:
// the last pupil row gets the bottom line); `schnitte` holds the averages.
Zelle gradeZelle(const NotenDaten& daten, const NotenSchnitte& schnitte, const Spalte& spalte, const Pupil& pupil,
                 int zeile, bool letzteZeile, const Masse& masse);

} // namespace kobrix::noten
