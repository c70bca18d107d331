/*
 * Checks the built-in quotes for a pinned count, filled texts and authors, no repeats, and enough
 * quotes of each length for the quote box.
 */
#include "models/quote_list.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(QuoteList, HasTheFixedCountAndCompleteDistinctEntries)
{
    const QList<Quote>& quotes = quoteList();
    ASSERT_EQ(quotes.size(), 1643);
    QSet<QString> texts;
    for (const Quote& q : quotes) {
        EXPECT_FALSE(q.text.trimmed().isEmpty());
        EXPECT_FALSE(q.author.trimmed().isEmpty()) << qPrintable(q.text);
        EXPECT_FALSE(texts.contains(q.text)) << "twice: " << qPrintable(q.text);
        texts.insert(q.text);
    }
}

TEST(QuoteList, LengthsReachEveryLayoutOfTheQuoteBox)
{
    // The quote box lays a quote out by its length: below 40 characters, below
    // 80, below 200 and from 200 on.
    int classes[4] = {0, 0, 0, 0};
    for (const Quote& q : quoteList()) {
        const qsizetype n = q.text.size();
        // The limits belong to the longer class: 39 counts as 0, 40 as 1, 199 as 2 and 200 as 3.
        ++classes[n < 40 ? 0 : n < 80 ? 1 : n < 200 ? 2 : 3];
    }
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(classes[c], 10) << "length class " << c;
}
