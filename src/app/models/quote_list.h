#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kobrix {

// One quotation: its words and who said or wrote them.
struct Quote {
    QString text;
    QString author;
};

// The built-in quotations, 1643 of them, in a fixed order. Parsed once from
// the resource file; throws DataFileError when that file is malformed.
const QList<Quote>& quoteList();

// Checks the lines of a quotations file, each "text<TAB>author", and returns
// the quotes. Text and author must be non-empty without blanks at either end
// and there must be exactly one tab. Throws DataFileError naming `source` and
// the first bad line.
QList<Quote> parseQuoteList(const QStringList& lines, const QString& source);

} // namespace kobrix
