/*
 * Pins down how font sizes and line limits follow the window: the first tests call the size
 * functions alone, the later ones put views into a window and read the results back from their
 * labels. A base size comes from the window's width and height, a factor scales it, and the
 * rounded result becomes the label's pixel size. Several view tests change the window or the text
 * afterwards, so they also check that a view works its result out again.
 */
#include "styles/adaptive_rich_text.h"
#include "styles/adaptive_sizes.h"
#include "styles/adaptive_text.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// One window size with the base size that each of the three rules gives for it. Many neighbouring
// rows differ by one pixel: at 1101 wide the text size is 18, at 1100 it is 15.
struct SizeCase {
    int w, h;
    int text, table, sitzkachel;
};

// Window sizes around the steps of every rule; comparisons are strict.
const SizeCase kSizeCases[] = {
    {1101, 800, 18, 15, 13}, {1100, 800, 15, 15, 13}, {901, 751, 15, 15, 13}, {900, 751, 14, 15, 11},
    {801, 700, 14, 14, 11},  {800, 700, 13, 14, 10},  {761, 551, 13, 14, 10}, {760, 551, 12, 14, 9},
    {681, 551, 12, 14, 9},   {680, 551, 10, 14, 9},   {681, 750, 12, 14, 9},  {681, 751, 12, 15, 9},
    {641, 550, 10, 13, 9},   {640, 550, 10, 13, 8},   {521, 401, 10, 13, 8},  {520, 401, 10, 13, 7},
    {420, 401, 10, 12, 7},   {421, 400, 10, 12, 7},   {321, 100, 10, 12, 7},  {320, 100, 10, 10, 3},
    {1000, 700, 15, 14, 13},
};

} // namespace

TEST(AdaptiveSizes, BaseSizesAtTheSteps)
{
    for (const auto& c : kSizeCases) {
        const QSizeF s(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(adaptiveTextBaseSize(s), c.text);
        EXPECT_EQ(adaptiveTextTableBaseSize(s), c.table);
        EXPECT_EQ(adaptiveSitzkachelBaseSize(s), c.sitzkachel);
    }
}

TEST(AdaptiveSizes, LineLimits)
{
    EXPECT_EQ(adaptiveTextLines(QSizeF(1000, 329), 3), 1);
    EXPECT_EQ(adaptiveTextLines(QSizeF(1000, 330), 3), 3);
    EXPECT_EQ(adaptiveSitzkachelLines(QSizeF(1000, 700)), 1);
    EXPECT_EQ(adaptiveSitzkachelLines(QSizeF(1000, 701)), 2);
}

TEST(AdaptiveSizes, MenuFontSize)
{
    EXPECT_DOUBLE_EQ(getFontsizeMenue(980.0), 13.0);
    EXPECT_DOUBLE_EQ(getFontsizeMenue(2000.0), 13.0);
    EXPECT_DOUBLE_EQ(getFontsizeMenue(700.0), 9.0);
    // 840 lies halfway between 700 and 980, so the size lies halfway between 9 and 13: 9 + 4 × 140
    // / 280 = 11. The tolerance allows for floating-point rounding.
    EXPECT_NEAR(getFontsizeMenue(840.0), 11.0, 1e-12);

    QWidget window;
    window.resize(700, 500);
    QWidget child(&window);
    EXPECT_DOUBLE_EQ(getFontsizeMenue(&child), 9.0);
}

TEST(AdaptiveTextViews, FollowTheWindowSize)
{
    QWidget window;
    window.resize(680, 600);
    auto* text = new AdaptiveText(QStringLiteral("Hallo"), {.maxLines = 3, .factor = 1.5}, &window);
    auto* table = new AdaptiveTextTable(QStringLiteral("Tabelle"), {.maxLines = 2}, &window);
    auto* kachel = new AdaptiveTextSitzkachel(QStringLiteral("Sitz"), {}, &window);
    window.show();

    EXPECT_DOUBLE_EQ(text->fontSize(), 15.0); // 10 × 1.5
    EXPECT_EQ(text->fontPixelSize(), 15);
    EXPECT_EQ(text->label()->font().pixelSize(), 15);
    EXPECT_EQ(table->fontPixelSize(), 14);
    EXPECT_EQ(text->lineLimit(), 3);
    EXPECT_EQ(kachel->lineLimit(), 1);

    window.resize(1000, 700);
    EXPECT_EQ(text->label()->font().pixelSize(), 23); // 15 × 1.5 = 22.5 rounds up
    EXPECT_EQ(table->label()->font().pixelSize(), 14);
    EXPECT_EQ(kachel->label()->font().pixelSize(), 13);

    // A height of 320 is below the step at 330, so both requests, 3 and 2 lines, shrink to one and
    // the label stops wrapping.
    window.resize(1000, 320);
    EXPECT_EQ(text->lineLimit(), 1);
    EXPECT_EQ(table->lineLimit(), 1);
    EXPECT_FALSE(text->label()->wordWrap());

    // The requested count is not lost while the window is low: the table gets its 2 lines back.
    // The Sitzkachel reaches 2 only now, because a height of 700 still gives one.
    window.resize(1000, 701);
    EXPECT_EQ(kachel->lineLimit(), 2);
    EXPECT_EQ(table->lineLimit(), 2);
}

TEST(AdaptiveTextViews, ExplicitBasisSizeWinsOverTheWindow)
{
    QWidget window;
    window.resize(1200, 900);
    // 681 × 400 gives 12, while the window's 1200 × 900 would give 18, so the result shows which
    // of the two was used.
    AdaptiveText text(QStringLiteral("x"), {.size = QSizeF(681, 400)}, &window);
    window.show();
    EXPECT_EQ(text.fontPixelSize(), 12);
}

TEST(AdaptiveTextViews, DataTextIsNeverRichText)
{
    const QString name = QStringLiteral("<b>Müller</b> <img src=x>");
    AdaptiveText text(name);
    // A QLabel left on its default format would guess from the content and render these tags, so
    // the view has to set plain text itself.
    EXPECT_EQ(text.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(text.label()->text(), name);

    // The rich view needs HTML for its two runs, so both texts must be escaped instead: their tags
    // appear as entities and no element may come from the data.
    AdaptiveRichText rich(name, {.secondText = QStringLiteral("& <i>2</i>"), .space = true});
    const QString html = rich.label()->text();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Müller&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("&amp; &lt;i&gt;2&lt;/i&gt;")));
}

TEST(AdaptiveTextViews, RichTextRunsUseTheTableSizeScaled)
{
    QWidget window;
    window.resize(1000, 700);
    auto* rich = new AdaptiveRichText(
        QStringLiteral("Note"), {.secondText = QStringLiteral("2+"), .factor = 1.0, .secondFactor = 2.0}, &window);
    window.show();
    // At 1000 × 700 the table rule gives 14. Times 0.9 that is 12.6, written as 13px; the second
    // run's 14 × 2 × 0.9 = 25.2 is written as 25px.
    EXPECT_NEAR(rich->fontSize(), 14 * 0.9, 1e-9);
    EXPECT_NEAR(rich->secondFontSize(), 14 * 2.0 * 0.9, 1e-9);
    EXPECT_TRUE(rich->label()->text().contains(QStringLiteral("font-size:13px")));
    EXPECT_TRUE(rich->label()->text().contains(QStringLiteral("font-size:25px")));
    EXPECT_EQ(rich->lineLimit(), 1);
    // The larger second run fits in the line.
    EXPECT_GE(rich->label()->maximumHeight(), rich->label()->sizeHint().height());

    // Line breaks of the texts are lines of their own, never clipped away.
    rich->setSecondText(QStringLiteral("\n\n digital "));
    EXPECT_EQ(rich->lineLimit(), 3);
    EXPECT_GE(rich->label()->maximumHeight(), rich->label()->sizeHint().height());
    // HTML folds plain newlines into spaces, so a hint taller than two lines shows that the breaks
    // reached the label as real ones.
    EXPECT_GT(rich->label()->sizeHint().height(), 2 * QFontMetrics(rich->label()->font()).lineSpacing());
}

TEST(AdaptiveTextViews, SitzkachelElidesOverflow)
{
    QWidget window;
    window.resize(1000, 600);
    auto* kachel = new AdaptiveTextSitzkachel(QStringLiteral("Maximilian-Alexander von Hohenstein"),
                                              {.overflow = TextOverflow::Ellipsis}, &window);
    kachel->setFixedWidth(60);
    window.show();
    const QString shown = kachel->label()->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Only the label gets the shortened string; the view keeps the full text, which a new cut at
    // another width has to start from.
    EXPECT_EQ(kachel->text(), QStringLiteral("Maximilian-Alexander von Hohenstein"));
}

// A rich text running past its view fades out at the right end; the fade is
// judged once the view is shown, and goes again when the text fits.
TEST(AdaptiveTextViews, OverflowFadesOnceShownAndOnlyWhileTheTextRunsPast)
{
    QWidget window;
    window.resize(1000, 600);
    const QString lang = QStringLiteral("Maximilian-Alexander von Hohenstein");
    auto* text = new AdaptiveRichText(lang, {}, &window);
    text->setFixedWidth(60);
    auto* kurz = new AdaptiveRichText(QStringLiteral("Ab"), {}, &window);
    kurz->setFixedWidth(200);
    EXPECT_EQ(text->label()->graphicsEffect(), nullptr);
    window.show();
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(text->label()->graphicsEffect()), nullptr);
    EXPECT_EQ(kurz->label()->graphicsEffect(), nullptr);

    text->setText(QStringLiteral("Ab"));
    EXPECT_EQ(text->label()->graphicsEffect(), nullptr);
    kurz->setText(lang);
    kurz->setFixedWidth(60);
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(kurz->label()->graphicsEffect()), nullptr);
}
