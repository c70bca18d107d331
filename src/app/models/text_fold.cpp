/*
 * Makes names sortable by their base letters, by decomposing the text and dropping the marks.
 */
#include "models/text_fold.h"

namespace kobrix {

QString foldForSort(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // After decomposition "é" is an "e" followed by a separate mark, and only the mark is
        // skipped.
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    return folded;
}

bool foldedLess(const QString& a, const QString& b)
{
    // Texts that differ only in accents count as equal, so neither comes before the other.
    return QString::compare(foldForSort(a), foldForSort(b), Qt::CaseSensitive) < 0;
}

} // namespace kobrix
