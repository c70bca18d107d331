/*
 * Checks the four text maps for oral grades: observation and oral test, each in a general and a
 * language version. The sizes catch lost or additional keys, and samples catch swapped texts. Keys
 * starting with u name a criterion, those ending in abk its short form, and those starting with
 * dim describe a level.
 */
#include "models/muendl_kategorien_texte.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(MuendlKatTexte, FourMapsWithTheirKeys)
{
    const MuendlKatTexte t;
    EXPECT_EQ(t.beobachtungTexte.size(), 25);
    EXPECT_EQ(t.beobachtungSpracheTexte.size(), 30);
    EXPECT_EQ(t.abfrageTexte.size(), 22);
    EXPECT_EQ(t.abfrageSpracheTexte.size(), 22);
    // The long observation titles carry 13 leading blanks, which belong to the stored text.
    const QString dreizehn(13, u' ');
    EXPECT_EQ(t.beobachtungTexte.value(QStringLiteral("u1")),
              dreizehn + QStringLiteral("Qualität der Unterrichtsbeiträge"));
    EXPECT_EQ(t.beobachtungSpracheTexte.value(QStringLiteral("u1")), dreizehn + QStringLiteral("Sprachbeherrschung"));
    // The language version has a sixth criterion; in the general map its key must be absent, as
    // checked below.
    EXPECT_EQ(t.beobachtungSpracheTexte.value(QStringLiteral("u6")), dreizehn + QStringLiteral("Inhalt"));
    EXPECT_EQ(t.beobachtungTexte.value(QStringLiteral("u1abk")), QStringLiteral("Qualität"));
    EXPECT_EQ(t.beobachtungSpracheTexte.value(QStringLiteral("u6abk")), QStringLiteral("Inhalt"));
    EXPECT_FALSE(t.beobachtungTexte.contains(QStringLiteral("u6abk")));
    // The oral test uses neither dimension 0 nor dimension 5.
    EXPECT_FALSE(t.abfrageTexte.contains(QStringLiteral("dim5wenig")));
    EXPECT_FALSE(t.abfrageTexte.contains(QStringLiteral("dim0wenig")));
    // In the oral test dimension d describes criterion d + 1.
    EXPECT_EQ(t.abfrageTexte.value(QStringLiteral("u3")), QStringLiteral("Transfer"));
    EXPECT_EQ(t.abfrageTexte.value(QStringLiteral("dim2hoch")), QStringLiteral("souveräne Transferleistungen"));
    EXPECT_EQ(t.abfrageSpracheTexte.value(QStringLiteral("u1abk")), QStringLiteral("Spr. : Inhalt"));
    EXPECT_EQ(t.abfrageSpracheTexte.value(QStringLiteral("dim4mittel")), QStringLiteral("in Ordnung"));
    // Misspellings corrected.
    EXPECT_TRUE(t.beobachtungTexte.value(QStringLiteral("dim1wenig")).startsWith(QStringLiteral("falsche")));
    EXPECT_EQ(t.beobachtungTexte.value(QStringLiteral("dim4mittel")), QStringLiteral("angemessene Darstellung"));
    EXPECT_EQ(t.beobachtungSpracheTexte.value(QStringLiteral("dim4hoch")), QStringLiteral("hervorragende Aussprache"));
}

} // namespace
} // namespace kobrix
