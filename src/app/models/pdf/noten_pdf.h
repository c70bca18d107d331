#pragma once

// The grade overview of the open class as a PDF of one or two pages: one row
// per active pupil with the overall grade, the three averages and every
// grade of the school year in twelve column groups (large and small
// assessments, then the four oral categories, per half-year).

#include "models/pdf/pdf_document.h"
#include "models/records/klasse_data.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace kobrix {

namespace notenpdf {

// "Noten_<class>_<subject>_<dd_MM_yy>".
QString basisname(const KlasseData& klasse, const QDate& tag);
// "<class> <subject> - Notenübersicht (Stand: <dd.MM.yyyy>)".
QString titel(const KlasseData& klasse, const QDate& tag);

// The pupil positions [from, to) of each page for n pupils: 33 on the first
// page with the dates hidden, 20 with them shown, the rest on the second.
std::vector<std::pair<int, int>> seiten(int n, bool datumVerborgen);

// The table of the pupils at positions [from, to) of the open class's
// overview order (to is cut to the pupils there are), read now.
pdf::ItemPtr tabelle(int from, int to);

} // namespace notenpdf

// The grade overview document of the open class. The base name and the
// split into pages are fixed now; the tables and titles are made when the
// pages are built (the second page takes every pupil from position 20 or 33
// on). Throws std::runtime_error when the class record is missing.
PdfAuftrag notenPdf();

} // namespace kobrix
