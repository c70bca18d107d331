#include "models/import/csv_reader.h"

#include "models/shortest_decimal.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace kobrix {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A number in plain decimal form; the field itself when it is none.
QString plainNumber(const QString& field)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (integer.match(field).hasMatch()) {
        bool ok = false;
        const qlonglong value = field.toLongLong(&ok);
        if (ok)
            return QString::number(value);
    }
    if (decimal.match(field).hasMatch()) {
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (ok && std::isfinite(value)) {
            // Whole numbers as integers, as the integer form above gives them.
            if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
                return QString::number(static_cast<qlonglong>(value));
            return shortestDecimal(value);
        }
    }
    return field;
}

} // namespace

std::optional<QString> decodeUtf8Strict(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::vector<QStringList> parseCsv(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool rowOpen = false; // the current row has begun (a field or a separator was read)
    while (i < n) {
        QString field;
        bool quoted = false;
        if (text[i] == u'"') {
            // A quoted field, when its closing quote exists.
            qsizetype j = i + 1;
            QString inner;
            bool closed = false;
            while (j < n) {
                if (text[j] == u'"') {
                    if (j + 1 < n && text[j + 1] == u'"') {
                        inner += u'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                inner += text[j];
                ++j;
            }
            if (closed) {
                quoted = true;
                field = inner;
                i = j;
            }
        }
        // The rest of the field up to the next separator or line end.
        const qsizetype start = i;
        while (i < n && text[i] != u',' && !isLineBreak(text[i]))
            ++i;
        field += text.mid(start, i - start);
        row.append(quoted ? field : plainNumber(field));
        rowOpen = true;
        if (i < n && text[i] == u',') {
            ++i;
            // A separator at the very end leaves an empty last field; before a
            // line end the next turn reads that field.
            if (i == n)
                row.append(QString());
            continue;
        }
        // Line end: CR LF, LF or CR.
        if (i < n) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
        }
        rows.push_back(row);
        row.clear();
        rowOpen = false;
    }
    if (rowOpen)
        rows.push_back(row);
    return rows;
}

} // namespace kobrix
