#pragma once

#include <QString>

namespace kobrix {

// A tooltip that shows `text` exactly as it is. Qt guesses whether a tooltip
// is rich text; data such as a label "<b>5a</b> & Co" must neither be rendered
// as markup nor show its escapes, so the text goes escaped into a rich-text span.
inline QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(text.toHtmlEscaped());
}

} // namespace kobrix
