#pragma once

#include "models/quote_list.h"

#include <QWidget>

namespace kobrix {

class ShrinkToFitGroup;
class ShrinkToFitText;

// The quote of the info panel: the quote between double quotes and, under
// it, "       -- " and its author, both drawn at one common shrinking size
// through `group`. The height is shared by weights that follow the quote's
// length: free space above (4 below 200 characters) and below (4 below 40),
// the quote 12, the author 12 below 80 characters and 7 from then on.
class InfoQuoteBox : public QWidget {
    Q_OBJECT
public:
    struct Weights {
        int spaceAbove;
        int quote;
        int author;
        int spaceBelow;
    };
    // The weights for a quote of `length` UTF-16 characters.
    static Weights weightsFor(qsizetype length);

    InfoQuoteBox(const Quote& quote, ShrinkToFitGroup* group, QWidget* parent = nullptr);

    const Weights& weights() const { return m_weights; }
    ShrinkToFitText* quoteText() const { return m_quote; }
    ShrinkToFitText* authorText() const { return m_author; }

private:
    Weights m_weights;
    ShrinkToFitText* m_quote;
    ShrinkToFitText* m_author;
};

} // namespace kobrix
