/*
 * Turns a data file into a list of lines and reports a file it can't open as an exception carrying
 * file, line and reason. The bytes are read whole, decoded as UTF-8 and only then split, so
 * parsers get finished lines.
 */
#include "models/data_file.h"

#include <QFile>

namespace kobrix {

namespace {

QString describe(const QString& file, int line, const QString& reason)
{
    // Lines count from 1, so 0 marks a fault of the whole file and leaves the line out of the
    // message.
    if (line > 0)
        return QStringLiteral("%1, Zeile %2: %3").arg(file).arg(line).arg(reason);
    return QStringLiteral("%1: %2").arg(file, reason);
}

} // namespace

DataFileError::DataFileError(const QString& file, int line, const QString& reason)
    : std::runtime_error(describe(file, line, reason).toStdString()), m_file(file), m_line(line), m_reason(reason)
{}

QStringList splitDataLines(const QByteArray& data)
{
    QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    // "a\r\nb\n" splits into "a\r", "b" and "", and ends as "a", "b". Only one empty piece goes,
    // so "a\n\n" keeps its blank second line; empty data gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QStringList readDataLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataFileError(path, 0, QStringLiteral("Datei kann nicht gelesen werden"));
    return splitDataLines(file.readAll());
}

} // namespace kobrix
