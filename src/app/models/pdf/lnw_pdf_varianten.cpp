#include "models/pdf/lnw_pdf_varianten.h"

#include <algorithm>

namespace kobrix::lnwpdf {

namespace {

QString nachtermin(const LNW&)
{
    return QStringLiteral("Nachtermin");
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

} // namespace kobrix::lnwpdf
