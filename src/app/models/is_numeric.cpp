#include "models/is_numeric.h"

#include <QRegularExpression>

namespace kobrix {

std::optional<double> parseNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // "1e999" has the right form but overflows here.
    if (!ok)
        return std::nullopt;
    return value;
}

bool isNumeric(const QString& text)
{
    return parseNumber(text).has_value();
}

} // namespace kobrix
