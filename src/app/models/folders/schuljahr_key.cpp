#include "models/folders/schuljahr_key.h"

namespace kobrix {

QString newSchuljahrID(const QStringList& existingKeys, int year)
{
    const int a = year % 1000;
    const QString base = QStringLiteral("SJ%1_%2").arg(a).arg(a + 1);
    qsizetype n = 0;
    for (const QString& key : existingKeys)
        if (key.contains(base))
            ++n;
    if (n == 0)
        return base;
    // Restored copies (base + "_v1") count too, so the suffix follows the
    // number of keys of this base; a deleted one leaves a gap that would
    // repeat a key still in use, hence the search upwards.
    for (qsizetype suffix = n + 1;; ++suffix) {
        const QString key = base + u'_' + QString::number(suffix);
        if (!existingKeys.contains(key))
            return key;
    }
}

} // namespace kobrix
