#pragma once

// Whether a typed text is a number, and its value by the same rule.

#include <QString>

#include <optional>

namespace kobrix {

// A real number written with digits, an optional sign, an optional decimal
// point and an optional exponent ("12", "-3", "1.5", ".5", "2e3"); blanks
// around it are allowed. "1,5", "", "abc", "inf" and "nan" are no numbers,
// nor is a value beyond the range of double.
std::optional<double> parseNumber(const QString& text);

bool isNumeric(const QString& text);

} // namespace kobrix
