#pragma once

// A full school year for the benchmarks, written into a data root: 25
// classes of 30 pupils, 40 oral and written grades per pupil, 7 register
// entries per pupil, a bell schedule of ten lessons and three breaks, a
// filled timetable, appointments, substitutions and lesson topics.

#include <QString>

namespace kobrix::bench {

inline constexpr int kKlassen = 25;
inline constexpr int kSchueler = 30;
inline constexpr int kNoten = 40;    // oral and written grades per pupil, half each
inline constexpr int kEintraege = 7; // register entries per pupil

// The key of the school year written.
QString benchSchuljahr();

// How large the year is: classes, pupils per class, oral and written
// grades per pupil.
struct YearSize {
    int klassen = kKlassen;
    int schueler = kSchueler;
    int muendlich = kNoten / 2;
    int schriftlich = kNoten / 2;
};

// The big year a teacher with many classes has by the summer: 25 classes of
// 35 pupils with 60 oral grades each.
inline constexpr YearSize kGrossesJahr{25, 35, 60, kNoten / 2};

// Writes the school year into root (the application-support folder), with
// pfadboxStart pointing at it.
void generateSchoolYear(const QString& root, YearSize size);
inline void generateSchoolYear(const QString& root, int klassen = kKlassen)
{
    generateSchoolYear(root, YearSize{klassen});
}

} // namespace kobrix::bench
