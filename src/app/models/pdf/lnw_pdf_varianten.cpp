/*
 * Fills the two records of settings and function pointers in which the evaluation documents
 * differ. Code that holds an LnwPdfVariante calls its functions without knowing the kind of
 * assessment, so both records must fill every field.
 */
#include "models/pdf/lnw_pdf_varianten.h"

#include "models/pdf/lnw_pdf_teile.h"

#include <algorithm>

namespace kobrix::lnwpdf {

namespace {

// The parameter goes unused but is needed to fit the type of nachterminTitel.
QString nachtermin(const LNW&)
{
    return QStringLiteral("Nachtermin");
}

QString nachterminMitDatum(const LNW& lnw)
{
    return QStringLiteral("Nachtermin (") + nachDatum(lnw).toString(QStringLiteral("dd.MM.yyyy")) + u')';
}

// Both tables share one size, found from all rows together: 20 main and 3 make-up pupils are sized
// as 23.
std::pair<double, double> aufgabenGroessen(int n, int m)
{
    const double t = tabellenGroesse(n + m);
    return {t, t};
}

} // namespace

const LnwPdfVariante kAufgaben{
    .nurGezaehlte = false,
    .auswertung = auswertungAufgaben,
    .nachterminTitel = nachtermin,
    .seite2Rand = pdf::Sides::all(30),
    .seite2Datum = "dd.MM.yyyy",
    .seite2Titel = " - Punkteüberblick",
    .seite2Groessen = aufgabenGroessen,
    .punktetabelle = pdfPunktetable,
};

const LnwPdfVariante kPruefungsteile{
    .nurGezaehlte = true,
    .auswertung = auswertungTeile,
    .nachterminTitel = nachterminMitDatum,
    .seite2Rand = pdf::Sides{30, 10, 30, 10},
    .seite2Datum = "dd.MM",
    .seite2Titel = " - Übersicht der Einzelleistungen",
    .seite2Groessen = teilGroessen,
    .punktetabelle = pdfPunktetableFs,
};

} // namespace kobrix::lnwpdf
