#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace kobrix {

// The built-in calendar of special days: 960 texts, each "d.m.;name" with day
// and month written without leading zeros, or ";" alone for an empty entry.
// Returns a new list on every call; the resource file is parsed only once.
// Throws DataFileError when the built-in file is malformed.
QStringList setKalender();

// Checks the lines of a special-days file and returns them as entries.
// Every line must be ";" alone or "d.m.;name" with a date that exists in a
// leap year and a name that is not empty, holds no ";" and has no blanks at
// either end. Throws DataFileError naming `source` and the first bad line.
QStringList parseKalender(const QStringList& lines, const QString& source);

// The name of a special day on the date's day and month, or "" when the list
// has none. Of several names one is chosen with equal chance; the first form
// draws from a freshly seeded generator on every call.
QString getFact(const QStringList& factList, const QDate& date);
QString getFact(const QStringList& factList, const QDate& date, QRandomGenerator& random);

} // namespace kobrix
