#include "models/pdf/lnw_pdf_varianten.h"

#include "models/pdf/lnw_pdf_teile.h"

#include <algorithm>

namespace kobrix::lnwpdf {

namespace {

QString nachtermin(const LNW&)
{
    return QStringLiteral("Nachtermin");
}

QString nachterminMitDatum(const LNW& lnw)
{
    return QStringLiteral("Nachtermin (") + nachDatum(lnw).toString(QStringLiteral("dd.MM.yyyy")) + u')';
}

std::pair<double, double> aufgabenGroessen(int n, int m)
{
    const double t = tabellenGroesse(n + m);
    return {t, t};
}

} // namespace

const LnwPdfVariante kAufgaben{
    false,        auswertungAufgaben,   nachtermin,       pdf::Sides::all(30),
    "dd.MM.yyyy", " - Punkteüberblick", aufgabenGroessen, pdfPunktetable,
};

const LnwPdfVariante kPruefungsteile{
    true,
    auswertungTeile,
    nachterminMitDatum,
    pdf::Sides{30, 10, 30, 10},
    "dd.MM",
    " - Übersicht der Einzelleistungen",
    teilGroessen,
    pdfPunktetableFs,
};

} // namespace kobrix::lnwpdf
