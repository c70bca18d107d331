#pragma once

#include "styles/adaptive_text_base.h"

namespace kobrix {

// One plain text whose font size follows the window width (18 down to 10);
// honours size, fontWeight, maxLines (1 in a window lower than 330),
// textAlign, color and factor. Overflow always clips.
class AdaptiveText : public AdaptiveTextBase {
    Q_OBJECT
public:
    explicit AdaptiveText(const QString& text, const AdaptiveTextOptions& options = {}, QWidget* parent = nullptr);

protected:
    int baseSizeFor(QSizeF basis) const override;
};

// Table cell text: size by width and height (15 down to 10); honours size,
// fontWeight, maxLines (1 in a window lower than 330), color, factor and
// selectable (selection with the standard copy menu).
class AdaptiveTextTable : public AdaptiveTextBase {
    Q_OBJECT
public:
    explicit AdaptiveTextTable(const QString& text, const AdaptiveTextOptions& options = {}, QWidget* parent = nullptr);

protected:
    int baseSizeFor(QSizeF basis) const override;
};

// Seat tile text: size by width (13 down to 3), two lines only above a window
// height of 700, normal weight, 5 pixels of inset left and right; honours
// size, textAlign, color, overflow and factor.
class AdaptiveTextSitzkachel : public AdaptiveTextBase {
    Q_OBJECT
public:
    explicit AdaptiveTextSitzkachel(const QString& text, const AdaptiveTextOptions& options = {},
                                    QWidget* parent = nullptr);

protected:
    int baseSizeFor(QSizeF basis) const override;
    int linesFor(QSizeF basis, int maxLines) const override;
};

} // namespace kobrix
