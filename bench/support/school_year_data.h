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

// Writes the school year with `klassen` classes into root (the
// application-support folder), with pfadboxStart pointing at it.
void generateSchoolYear(const QString& root, int klassen = kKlassen);

} // namespace kobrix::bench
