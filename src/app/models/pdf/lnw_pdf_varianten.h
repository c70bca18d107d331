#pragma once

// What differs between the evaluation documents of a task-scored and of an
// exam-part assessment.

#include "models/pdf/lnw_pdf.h"

#include <utility>

namespace kobrix {

struct LnwPdfVariante {
    // The pupil lists and the make-up count take counted entries only.
    bool nurGezaehlte;
    // The evaluation column of page 1, right of the grade lists.
    pdf::ItemPtr (*auswertung)(const lnwpdf::Seite1& seite);
    // The heading over the make-up grade list.
    QString (*nachterminTitel)(const LNW& lnw);
    // Page 2: margins, the date form and the end of the title, the text
    // sizes of the main and the make-up table for n and m pupils, and the
    // points table of a date.
    pdf::Sides seite2Rand;
    const char* seite2Datum;
    const char* seite2Titel;
    std::pair<double, double> (*seite2Groessen)(int n, int m);
    pdf::ItemPtr (*punktetabelle)(const LNW& lnw, double fontSize, bool nt);
};

namespace lnwpdf {
extern const LnwPdfVariante kAufgaben;
extern const LnwPdfVariante kPruefungsteile;
} // namespace lnwpdf

} // namespace kobrix
