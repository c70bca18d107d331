/*
 * Supplies the three plain-text views, which differ in the size rule they hand to the base class
 * and in the options they override before passing them on. The base class does the measuring,
 * eliding and painting set-up, calling back into baseSizeFor() and linesFor().
 */
#include "styles/adaptive_text.h"

#include "styles/adaptive_sizes.h"

#include <QLabel>

namespace kobrix {

namespace {

AdaptiveTextOptions with(AdaptiveTextOptions options, TextOverflow overflow, QFont::Weight weight)
{
    options.overflow = overflow;
    options.fontWeight = weight;
    return options;
}

} // namespace

AdaptiveText::AdaptiveText(const QString& text, const AdaptiveTextOptions& options, QWidget* parent)
    : AdaptiveTextBase(text, with(options, TextOverflow::Clip, options.fontWeight), parent)
{
    // The base constructor cannot do this, because baseSizeFor() is still pure virtual while it
    // runs.
    refresh();
}

int AdaptiveText::baseSizeFor(QSizeF basis) const
{
    return adaptiveTextBaseSize(basis);
}

AdaptiveTextTable::AdaptiveTextTable(const QString& text, const AdaptiveTextOptions& options, QWidget* parent)
    : AdaptiveTextBase(text, with(options, TextOverflow::Clip, options.fontWeight), parent)
{
    if (options.selectable)
        label()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    refresh();
}

int AdaptiveTextTable::baseSizeFor(QSizeF basis) const
{
    return adaptiveTextTableBaseSize(basis);
}

AdaptiveTextSitzkachel::AdaptiveTextSitzkachel(const QString& text, const AdaptiveTextOptions& options, QWidget* parent)
    : AdaptiveTextBase(text, with(options, options.overflow, QFont::Normal), parent)
{
    // The inset also narrows contentsRect(), so applyText() elides to the width that is left.
    label()->setContentsMargins(5, 0, 5, 0);
    refresh();
}

int AdaptiveTextSitzkachel::baseSizeFor(QSizeF basis) const
{
    return adaptiveSitzkachelBaseSize(basis);
}

// Ignores the maxLines option: the height of the basis alone decides.
int AdaptiveTextSitzkachel::linesFor(QSizeF basis, int) const
{
    return adaptiveSitzkachelLines(basis);
}

} // namespace kobrix
