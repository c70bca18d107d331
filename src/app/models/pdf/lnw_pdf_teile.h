#pragma once

// The parts of the evaluation document that only an assessment graded by
// exam parts has: its points table with three columns per part, the
// evaluation column of page 1 with the exam-part tables and the BE key, and
// the texts and sizes they are made of.

#include "models/pdf/lnw_pdf.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kobrix::lnwpdf {

// A grade or point value as the tables write it: " " below 0, a leading 0
// below 10 in the upper school.
QString mitNull(qint64 n, bool oberstufe);

// The three header texts of an exam part [weight, maximum BE, kind] on the
// main or the make-up date, with the content share `inhaltprozent`.
std::array<QString, 3> teilKopf(const NumberList& teil, double inhaltprozent, bool nt);

// One cell of a pupil's exam parts.
struct TeilZelle {
    QString text;
    bool fett = false;
    bool grau = false;
    // A placeholder's colour (white or light grey by the part's position).
    std::optional<QColor> platzhalter;
};

// One pupil row of the exam-part points table as printed: the grade empty
// for none, the weighted sum empty when every part is missing, three cells
// per exam part of the date's list.
using TeilZeile = TabellenZeile<TeilZelle>;
std::vector<TeilZeile> teilZeilen(const LNW& lnw, bool nt);

// The points table of an assessment graded by exam parts for one date.
pdf::ItemPtr pdfPunktetableFs(const LNW& lnw, double fontSize, bool nt);

// The text sizes of the main and the make-up table on page 2 for n main and
// m make-up pupils.
std::pair<double, double> teilGroessen(int n, int m);

// The pupils of the class: deactivated ones only while "zeigeDeaktivierte"
// is true.
int getKlassenstaerke();

// "20 (21) von 24": the main-date entries counted when the document was
// made, and the class.
QString teilnehmerTeile(const Aufruf& aufruf);

// The mean of an exam part: "Ø 2.35" for a part of content and language,
// "12.5 / 20 BE" for a BE part (a decimal only when fractional); "-" when
// nothing enters it.
struct TeilSchnitt {
    QString art;
    QString gewicht;
    QString schnitt;
};
// The rows of the exam-part table of a date; none on the make-up date
// without its part list or key.
std::vector<TeilSchnitt> teilSchnitte(const LNW& lnw, bool nt);

// One row of the BE key.
struct BeSchluesselText {
    QString stufe;
    QString ab;
    bool gefuellt = false;
};
// 16 rows " 15" to " 00" in the upper school, else " 1" to " 6".
std::vector<BeSchluesselText> beSchluesselTexte(const NumberList& key, bool oberstufe);

// The width of the chart: 200 with make-up pupils listed or in the upper
// school, else 250.
double teilDiagrammBreite(bool oberstufe, int m);

// The evaluation column of page 1 of an assessment graded by exam parts.
pdf::ItemPtr auswertungTeile(const Seite1& seite);

} // namespace kobrix::lnwpdf
