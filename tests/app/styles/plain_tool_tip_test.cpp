#include "styles/plain_tool_tip.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using kobrix::plainToolTip;

TEST(PlainToolTip, ShowsDataTextExactlyAsItIs)
{
    for (const QString& text : {QStringLiteral("<b>5a</b> & Co"), QStringLiteral("Müller &amp; Söhne"),
                                QStringLiteral("C:\\Daten\\<img src=x>"), QStringLiteral("2026/27")}) {
        const QString tip = plainToolTip(text);
        // Qt treats the tooltip as rich text, and what it renders is the text itself.
        EXPECT_TRUE(Qt::mightBeRichText(tip)) << text.toStdString();
        QTextDocument doc;
        doc.setHtml(tip);
        EXPECT_EQ(doc.toPlainText(), text);
    }
    EXPECT_TRUE(plainToolTip(QString()).isEmpty());
}
