#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kobrix {

// A built-in data file that does not have the expected form. The message names
// the file and, where one is at fault, the line (counted from 1).
class DataFileError : public std::runtime_error {
public:
    DataFileError(const QString& file, int line, const QString& reason);

    QString file() const { return m_file; }
    int line() const { return m_line; } // 0 when the whole file is at fault
    QString reason() const { return m_reason; }

private:
    QString m_file;
    int m_line;
    QString m_reason;
};

// Splits UTF-8 text into its lines (LF or CRLF). A final line break ends the
// last line and adds no empty line. Nothing else is dropped.
QStringList splitDataLines(const QByteArray& data);

// Reads a whole file (a resource path such as ":/data/quotes.tsv" or a plain
// path) and splits it with splitDataLines. Throws DataFileError when the file
// cannot be read.
QStringList readDataLines(const QString& path);

} // namespace kobrix
