#pragma once

// The colours of the PDF documents, by what they mark.

#include <QColor>

namespace kobrix::pdfpalette {

inline const QColor black = QColor::fromRgb(0x000000);
inline const QColor white = QColor::fromRgb(0xFFFFFF);
// The teacher's desk on the seating plan.
inline const QColor desk = QColor::fromRgb(0xCFD8DC);
// Light lines, not-counted grades and the dates of oral grades.
inline const QColor lightLine = QColor::fromRgb(0x9E9E9E);
// Secondary header text (the dates of assessments).
inline const QColor secondary = QColor::fromRgb(0x607D8B);
// The grade overview: its header cells, odd rows and the averages' text.
inline const QColor headerCell = QColor::fromRgb(0xEDEDED);
inline const QColor oddRow = QColor::fromRgb(0xF5F5F5);
inline const QColor averageText = QColor::fromRgb(0x4D4E4F);
// The impression averages of the first and the second half-year.
inline const QColor impressionHj1 = QColor::fromRgb(0x8BC34A);
inline const QColor impressionHj2 = QColor::fromRgb(0x4CAF50);

// The grade overview's column groups: header item, cell of an even and of an
// odd row; large assessments, small assessments, oral grades.
inline const QColor largeHeader = QColor::fromRgb(0xE6F2F7);
inline const QColor largeEven = QColor::fromRgb(0xFAFDFC);
inline const QColor largeOdd = QColor::fromRgb(0xF7FDFD);
inline const QColor smallHeader = QColor::fromRgb(0xE8F5E9);
inline const QColor smallEven = QColor::fromRgb(0xF9FDF8);
inline const QColor smallOdd = QColor::fromRgb(0xF7FBF7);
inline const QColor oralHeader = QColor::fromRgb(0xFFF3E0);
inline const QColor oralEven = QColor::fromRgb(0xFFFBF5);
inline const QColor oralOdd = QColor::fromRgb(0xFEF8F2);

// The evaluation documents: the main date light blue, the make-up date light
// green, every second key row white at 60 %.
inline const QColor mainDate = QColor::fromRgb(0xE3F2FD);
inline const QColor makeUpDate = QColor::fromRgb(0xE8F5E9);
inline const QColor keyRow = QColor::fromRgba(0x99FFFFFF);
// The header of the BE key.
inline const QColor keyHeader = QColor::fromRgb(0xFAFAFA);

} // namespace kobrix::pdfpalette
