#pragma once

// Sizes of the two pupil lists of a class, the pupil table and the checklist:
// a unit from the window and the text-size setting, rows of one unit height
// that grow with the lines their texts need, and the column widths.

#include "models/records/pupil.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace kobrix {

// The first column ("Nr.") and the header row of both lists.
inline constexpr double kNrColumnWidth = 33;
inline constexpr double kHeaderHeight = 26.4;
// Horizontal inset of a text inside its cell, on each side.
inline constexpr double kCellInset = 4;
// Most lines a cell's text may take.
inline constexpr int kMaxLines = 3;

// The text size u: the smaller side of the window, held within 500 and 630,
// times the setting (20 to 50) / 1800.
double tableUnit(QSize window, double fontSize);
// The height of a one-line row: 1.5 u compact, else 1.9 u.
double rowUnit(double unit, bool kompakt);
// The height of a row whose texts need `lines` lines (1 to 3): 1, 1.7 or 2.4 row units.
double rowHeight(double rowUnit, int lines);
// The number of lines the texts need at text size `unit`, each in the width
// given beside it (the cell's width less its insets), at least 1 and at most 3.
int lineFactor(double unit, const std::vector<std::pair<QString, double>>& textsInWidths);

// The view options shared through settingsboxKlasse.
struct PupilTableOptions {
    double fontSize = 35.0;
    bool kompakt = false;
    bool klasseZeigen = true;
    bool geburtZeigen = true;
    bool mailZeigen = true;
};

struct PupilTableSizes {
    double unit = 0;
    double row = 0;
    double name = 0;
    double vorname = 0;
    double klasse = 0; // 0 when hidden
    double geburt = 0;
    double mail = 0;
    double besonderheit = 0;

    // The width of the scrolling part: every column but "Nr.".
    double scrollWidth() const { return name + vorname + klasse + geburt + mail + besonderheit; }
};

// The sizes for a window, the options and the longest remark (in characters)
// among the rows.
PupilTableSizes pupilTableSizes(QSize window, const PupilTableOptions& options, qsizetype longestRemark);

// The "Besonderheit" text of a row: "ZZ 10.0%  ", "LRS  ", "DYS  ", "ADS  " as
// they apply, then the remark ("- " before it after any of those);
// "deaktiviert" for a deactivated pupil.
QString besonderheitText(const Pupil& pupil);

// Line factors of the rows of the pupil table: the lines that the special-needs
// text, the surname, the first name and (when shown) the mail need in their
// columns. `texte` are the rows' besonderheitText.
std::vector<int> pupilLineFactors(const std::vector<std::shared_ptr<Pupil>>& rows, const std::vector<QString>& texte,
                                  const PupilTableSizes& sizes, bool mailZeigen);

// The checklist: names 11 u wide each, the four date columns 10 u.
struct ChecklistSizes {
    double unit = 0;
    double row = 0;
    double name = 0;
    double vorname = 0;
    double datum = 0;
    double scrollWidth() const { return name + vorname + 4 * datum; }
};
ChecklistSizes checklistSizes(QSize window, double fontSize, bool kompakt);

// Line counts of the checklist rows, from the two names; their texts stand 10
// in from the left.
inline constexpr double kChecklistNameInset = 10;
std::vector<int> checklistLineFactors(const std::vector<std::shared_ptr<Pupil>>& rows, const ChecklistSizes& sizes);

} // namespace kobrix
