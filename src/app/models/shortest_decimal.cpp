/*
 * Lets Qt write the fewest digits that read back the same, then gives whole finite numbers their
 * ".0".
 */
#include "models/shortest_decimal.h"

#include <QLocale>

namespace kobrix {

QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'n') && !text.contains(u'i')) // not nan or inf
        text += QStringLiteral(".0");
    return text;
}

} // namespace kobrix
