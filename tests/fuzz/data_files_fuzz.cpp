// The loaders of the built-in data files (quotations and special days) on
// any bytes: either a clear DataFileError or entries that keep the files'
// rules.

#include "fuzz_support.h"
#include "models/data_file.h"
#include "models/kalender.h"
#include "models/quote_list.h"

#include <QByteArray>
#include <QDate>
#include <QRandomGenerator>

#include <cstdint>

namespace {

bool trimmedAndFilled(const QString& s)
{
    // Text of blanks alone fails too, since trimming turns it into an empty string that differs
    // from it.
    return !s.isEmpty() && s.trimmed() == s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Both parsers get the same lines, and their number is the upper bound for the line an error
    // may name.
    const QStringList lines = kobrix::splitDataLines(bytes);
    try {
        for (const kobrix::Quote& quote : kobrix::parseQuoteList(lines, QStringLiteral("fuzz.tsv")))
            if (!trimmedAndFilled(quote.text) || !trimmedAndFilled(quote.author))
                fuzz::fail("a quotation was accepted with an empty or untrimmed part");
    } catch (const kobrix::DataFileError& e) {
        if (e.file() != QStringLiteral("fuzz.tsv") || e.line() < 0 || e.line() > lines.size())
            fuzz::fail("a quotations error names the wrong file or line");
    }
    try {
        const QStringList days = kobrix::parseKalender(lines, QStringLiteral("fuzz.txt"));
        if (days.size() != lines.size())
            fuzz::fail("the special days are not one entry per line");
        // The fixed seed gives each run the same draws, so a failing input can be replayed.
        QRandomGenerator random(7);
        // A leap day, then both ends of a 365-day year. The results are dropped; a DataFileError
        // thrown here meets the check below.
        for (const QDate& date : {QDate(2024, 2, 29), QDate(2025, 1, 1), QDate(2025, 12, 31)})
            kobrix::getFact(days, date, random);
    } catch (const kobrix::DataFileError& e) {
        if (e.file() != QStringLiteral("fuzz.txt") || e.line() < 0 || e.line() > lines.size())
            fuzz::fail("a special-days error names the wrong file or line");
    }
    return 0;
}
