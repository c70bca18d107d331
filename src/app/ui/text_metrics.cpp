/*
 * Counts wrapped lines by letting QTextLayout break the text and drawing nothing; the second
 * overload builds a font and calls the first.
 */
#include "ui/text_metrics.h"

#include "styles/adaptive_sizes.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace kobrix {

int textLineCount(const QString& text, const QFont& font, double width, int maxLines)
{
    // Empty text still takes one line, and without a usable width there is nothing to wrap into.
    if (text.isEmpty() || width <= 0)
        return 1;
    QString laidOut = text;
    // QTextLayout starts a new line at the separator, not at a newline.
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        // Stops early, so long text costs no more than maxLines lines.
        if (maxLines > 0 && lines >= maxLines)
            break;
    }
    layout.endLayout();
    return std::max(1, lines);
}

int textLineCount(const QString& text, double pixelSize, double width, int maxLines, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(toPixels(pixelSize));
    font.setWeight(weight);
    return textLineCount(text, font, width, maxLines);
}

} // namespace kobrix
