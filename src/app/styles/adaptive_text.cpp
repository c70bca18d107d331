#include "styles/adaptive_text.h"

#include "styles/adaptive_sizes.h"

#include <QLabel>

namespace kobrix {

AdaptiveText::AdaptiveText(const QString& text, const AdaptiveTextOptions& options, QWidget* parent)
    : AdaptiveTextBase(text, parent)
{
    AdaptiveTextOptions o = options;
    o.overflow = TextOverflow::Clip;
    takeOptions(o);
    refresh();
}

int AdaptiveText::baseSizeFor(QSizeF basis) const
{
    return adaptiveTextBaseSize(basis);
}

int AdaptiveText::linesFor(QSizeF basis, int maxLines) const
{
    return adaptiveTextLines(basis, maxLines);
}

AdaptiveTextTable::AdaptiveTextTable(const QString& text, const AdaptiveTextOptions& options,
                                     QWidget* parent)
    : AdaptiveTextBase(text, parent)
{
    AdaptiveTextOptions o = options;
    o.overflow = TextOverflow::Clip;
    takeOptions(o);
    if (options.selectable) {
        label()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label()->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    refresh();
}

int AdaptiveTextTable::baseSizeFor(QSizeF basis) const
{
    return adaptiveTextTableBaseSize(basis);
}

int AdaptiveTextTable::linesFor(QSizeF basis, int maxLines) const
{
    return adaptiveTextLines(basis, maxLines);
}

AdaptiveTextSitzkachel::AdaptiveTextSitzkachel(const QString& text, const AdaptiveTextOptions& options,
                                               QWidget* parent)
    : AdaptiveTextBase(text, parent)
{
    AdaptiveTextOptions o = options;
    o.fontWeight = QFont::Normal;
    takeOptions(o);
    label()->setContentsMargins(5, 0, 5, 0);
    refresh();
}

int AdaptiveTextSitzkachel::baseSizeFor(QSizeF basis) const
{
    return adaptiveSitzkachelBaseSize(basis);
}

int AdaptiveTextSitzkachel::linesFor(QSizeF basis, int) const
{
    return adaptiveSitzkachelLines(basis);
}

} // namespace kobrix
