/*
 * Loads the built-in list of special days and looks up the name for a date. Entries stay plain
 * texts throughout: parseKalender only checks them, cachedKalender keeps the checked list for the
 * rest of the run, and getFact takes each entry apart again on every lookup. The strict form
 * checked on loading is what lets getFact compare texts instead of numbers.
 */
#include "models/kalender.h"

#include "models/data_file.h"

#include <QRegularExpression>

namespace kobrix {

namespace {

const QString kKalenderResource = QStringLiteral(":/data/gedenktage.txt");

const QStringList& cachedKalender()
{
    // Parsed on first use; a malformed file throws here and is retried next time.
    static const QStringList entries =
        parseKalender(readDataLines(kKalenderResource), QStringLiteral("gedenktage.txt"));
    return entries;
}

} // namespace

QStringList parseKalender(const QStringList& lines, const QString& source)
{
    // Leading zeros are refused because getFact compares day and month as texts, where "01" would
    // not equal "1".
    static const QRegularExpression form(QStringLiteral("^([1-9][0-9]?)\\.([1-9][0-9]?)\\.;(.*)$"));
    QStringList entries;
    entries.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int lineNo = i + 1;
        // Empty entries are kept, so the entry at index i still belongs to line i + 1.
        if (line == QLatin1String(";")) {
            entries.append(line);
            continue;
        }
        const QRegularExpressionMatch m = form.match(line);
        if (!m.hasMatch())
            throw DataFileError(source, lineNo,
                                QStringLiteral("erwartet \"Tag.Monat.;Name\" oder \";\", gefunden \"%1\"").arg(line));
        // A leap year, so that 29 February counts as a date.
        if (!QDate(2024, m.captured(2).toInt(), m.captured(1).toInt()).isValid())
            throw DataFileError(source, lineNo, QStringLiteral("ungültiges Datum \"%1\"").arg(line));
        const QString name = m.captured(3);
        if (name.isEmpty())
            throw DataFileError(source, lineNo, QStringLiteral("Name fehlt"));
        if (name.contains(QLatin1Char(';')))
            throw DataFileError(source, lineNo, QStringLiteral("Name enthält \";\""));
        if (name.trimmed() != name)
            throw DataFileError(source, lineNo, QStringLiteral("Name beginnt oder endet mit Leerraum"));
        entries.append(line);
    }
    return entries;
}

QStringList setKalender()
{
    return cachedKalender();
}

QString getFact(const QStringList& factList, const QDate& date, QRandomGenerator& random)
{
    // An invalid date gives day and month 0, which no entry passed by parseKalender holds, so the
    // result is then empty.
    const QString day = QString::number(date.day());
    const QString month = QString::number(date.month());
    QStringList names;
    for (const QString& entry : factList) {
        // The part before the first ";" split at ".": day first, month second.
        const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
        if (semicolon < 0)
            continue;
        // For the entry ";" this part is empty; it holds no point and is passed over below.
        const QStringView datePart = QStringView(entry).left(semicolon);
        const qsizetype dot = datePart.indexOf(QLatin1Char('.'));
        if (dot < 0 || datePart.left(dot) != day)
            continue;
        const QStringView rest = datePart.mid(dot + 1);
        const qsizetype dot2 = rest.indexOf(QLatin1Char('.'));
        // For "24.12.;Name" the rest is "12." and is cut at its point before comparing. An entry
        // without that second point matches too.
        if ((dot2 < 0 ? rest : rest.left(dot2)) == month)
            names.append(entry.mid(semicolon + 1));
    }
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return names.first();
    // The generator is used only for a real choice; with one name or none its state is unchanged.
    return names.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(names.size()))));
}

QString getFact(const QStringList& factList, const QDate& date)
{
    QRandomGenerator random(QRandomGenerator::system()->generate());
    return getFact(factList, date, random);
}

} // namespace kobrix
