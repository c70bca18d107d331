#pragma once

#include <QFont>
#include <QString>

namespace kobrix {

// The number of lines `text` takes when wrapped at word boundaries (a word
// wider than the line is broken) into `width` pixels in `font`: at least 1,
// at most `maxLines` (0: no limit). Line breaks in the text count.
int textLineCount(const QString& text, const QFont& font, double width, int maxLines);

// The same at a pixel size of the application font.
int textLineCount(const QString& text, double pixelSize, double width, int maxLines,
                  QFont::Weight weight = QFont::Normal);

} // namespace kobrix
