/*
 * Stacks a quote over its author line in a column whose height is divided by stretch weights. The
 * weights come from the bare quote's length, without the quotation marks added for display, and
 * are fixed at construction.
 */
#include "screens/home/info_quote_box.h"

#include "ui/shrink_to_fit_text.h"

#include <QVBoxLayout>

namespace kobrix {

namespace {

// A slot of the column that takes exactly its weight's share of the height.
void addWeighted(QVBoxLayout* layout, QWidget* child, int weight)
{
    // With both policies Ignored the layout passes over the texts' own size hints, so a long quote
    // cannot take height from the author line.
    child->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(child, weight);
}

// Free space of the given weight; none at all for weight 0.
void addSpace(QVBoxLayout* layout, int weight, const QString& name, QWidget* parent)
{
    if (weight <= 0)
        return;
    auto* space = new QWidget(parent);
    space->setObjectName(name);
    addWeighted(layout, space, weight);
}

} // namespace

InfoQuoteBox::Weights InfoQuoteBox::weightsFor(qsizetype length)
{
    // A quote of 60 characters gives 4, 12, 12, 0, so it gets 12 of 28 parts of the height. One of
    // 250 gives 0, 12, 7, 0, which is 12 of 19.
    return {length < 200 ? 4 : 0, 12, length < 80 ? 12 : 7, length < 40 ? 4 : 0};
}

InfoQuoteBox::InfoQuoteBox(const Quote& quote, ShrinkToFitGroup* group, QWidget* parent)
    : QWidget(parent), m_weights(weightsFor(quote.text.size()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_quote =
        new ShrinkToFitText(QLatin1Char('"') + quote.text + QLatin1Char('"'), {.maxSize = 14, .minSize = 9}, this);
    m_quote->setObjectName(QStringLiteral("quoteText"));
    m_author = new ShrinkToFitText(QStringLiteral("       -- ") + quote.author,
                                   {.maxSize = 14, .minSize = 4, .italic = true}, this);
    m_author->setObjectName(QStringLiteral("quoteAuthor"));
    m_quote->setGroup(group);
    m_author->setGroup(group);

    addSpace(layout, m_weights.spaceAbove, QStringLiteral("quoteSpaceAbove"), this);
    addWeighted(layout, m_quote, m_weights.quote);
    addWeighted(layout, m_author, m_weights.author);
    addSpace(layout, m_weights.spaceBelow, QStringLiteral("quoteSpaceBelow"), this);
}

} // namespace kobrix
