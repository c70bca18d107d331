#pragma once

#include <QString>

namespace kobrix {

// The text with its accented letters folded to their base letters ("Ö" to
// "O", "é" to "e"): decomposed, without the combining marks. "ß" stays, as
// it has no decomposition. Capitals stay capitals.
QString foldForSort(const QString& text);

// Whether a comes before b once both are folded, comparing UTF-16 code units
// (so capitals come before small letters: "Zander" before "von Berg").
bool foldedLess(const QString& a, const QString& b);

} // namespace kobrix
