/*
 * Turns tab-separated lines into quotes and keeps the built-in list in memory after the first
 * successful parse. One bad line rejects the whole list, since parseQuoteList throws instead of
 * skipping.
 */
#include "models/quote_list.h"

#include "models/data_file.h"

namespace kobrix {

QList<Quote> parseQuoteList(const QStringList& lines, const QString& source)
{
    QList<Quote> quotes;
    quotes.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Counted from 1 within the given lines, for the error message.
        const int lineNo = i + 1;
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        // A line without a tab, even an empty one, splits into one field and a line with two tabs
        // into three; both are refused.
        if (fields.size() != 2)
            throw DataFileError(source, lineNo,
                                QStringLiteral("erwartet Zitat und Autor, durch einen Tabulator getrennt"));
        const QString& text = fields.at(0);
        const QString& author = fields.at(1);
        if (text.isEmpty())
            throw DataFileError(source, lineNo, QStringLiteral("Zitat fehlt"));
        if (author.isEmpty())
            throw DataFileError(source, lineNo, QStringLiteral("Autor fehlt"));
        if (text.trimmed() != text || author.trimmed() != author)
            throw DataFileError(source, lineNo, QStringLiteral("Zitat oder Autor beginnt oder endet mit Leerraum"));
        quotes.append(Quote{text, author});
    }
    return quotes;
}

// The reference stays valid until the program ends its static objects.
const QList<Quote>& quoteList()
{
    // Parsed on first use; a malformed file throws here and is retried next time.
    static const QList<Quote> quotes =
        parseQuoteList(readDataLines(QStringLiteral(":/data/quotes.tsv")), QStringLiteral("quotes.tsv"));
    return quotes;
}

} // namespace kobrix
