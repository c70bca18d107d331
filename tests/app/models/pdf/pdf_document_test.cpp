/*
 * Checks PDF pages by reading back the finished bytes: PdfPages opens what Document::toPdf
 * returned, and the tests ask it for page sizes, text positions and pixels. A page is a builder
 * that toPdf runs to get a tree of items such as text, box or stack. The layout test at the end
 * makes no document but calls measure on such items directly. Lengths are in points, counted from
 * the page's top left corner.
 */
#include "app/support/pdf_pages.h"
#include "models/pdf/pdf_document.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace kobrix::pdf {
namespace {

using test::PdfPages;

ItemPtr filledBox(double w, double h, const QColor& fill, Borders borders = {})
{
    BoxStyle s;
    s.width = w;
    s.height = h;
    s.fill = fill;
    s.borders = borders;
    return box(s);
}

TEST(PdfDocument, PagesAreA4LandscapeAndContentStartsAtTheMargins)
{
    Document doc;
    doc.addPage(Sides{30, 10, 30, 10}, [](QSizeF) { return text(QStringLiteral("Oben links")); });
    doc.addPage(Sides::all(30), [](QSizeF) { return text(QStringLiteral("Zweite Seite")); });

    PdfPages pages(doc.toPdf());
    ASSERT_TRUE(pages.ok());
    ASSERT_EQ(pages.count(), 2);
    // A4 is 297 × 210 mm, which at 72 points to the inch is 841.9 × 595.3.
    for (int p = 0; p < 2; ++p) {
        EXPECT_NEAR(pages.size(p).width(), 842, 1);
        EXPECT_NEAR(pages.size(p).height(), 595, 1);
    }
    const QRectF first = pages.where(0, QStringLiteral("Oben"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NEAR(first.left(), 30, 1.5);
    // The line starts at the margin; its glyphs a little below.
    EXPECT_GE(first.top(), 10);
    EXPECT_LE(first.top(), 14.5);
    const QRectF second = pages.where(1, QStringLiteral("Zweite"));
    EXPECT_NEAR(second.left(), 30, 1.5);
    EXPECT_GE(second.top(), 30);
    EXPECT_LE(second.top(), 34.5);
}

TEST(PdfDocument, BuildersRunWhenTheBytesAreMade)
{
    // Shared with the builder, so the change made after addPage reaches it; a copied QString would
    // still say Alt.
    auto name = std::make_shared<QString>(QStringLiteral("Alt"));
    int builds = 0;
    Document doc;
    doc.addPage(Sides::all(30), [name, &builds](QSizeF) {
        ++builds;
        return text(*name);
    });
    EXPECT_EQ(builds, 0) << "adding a page builds nothing";
    *name = QStringLiteral("Neu");
    PdfPages pages(doc.toPdf());
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("Neu")));
    EXPECT_FALSE(pages.text(0).contains(QStringLiteral("Alt")));
    doc.toPdf();
    EXPECT_EQ(builds, 2) << "every request builds anew";
}

TEST(PdfDocument, ABuilderThatFailsStopsTheDocument)
{
    Document doc;
    // A good page comes first, so the exception also has to get out when an earlier builder
    // succeeded.
    doc.addPage(Sides::all(30), [](QSizeF) { return text(QStringLiteral("gut")); });
    doc.addPage(Sides::all(30), [](QSizeF) -> ItemPtr { throw std::runtime_error("kaputt"); });
    EXPECT_THROW(doc.toPdf(), std::runtime_error);
}

TEST(PdfDocument, TextWithALineLimitIsCutWithoutEllipsis)
{
    struct Fall {
        QString text;
        int maxLines;
        QStringList shown;
        QStringList hidden;
    };
    // A limit of 0 means no limit, as the last case shows. The long single word has no space to
    // break at, so it must be cut inside the word to show Donau and drop schaft.
    const Fall faelle[] = {
        {QStringLiteral("Alpha Beta Gamma Delta"), 1, {QStringLiteral("Alpha")}, {QStringLiteral("Delta")}},
        {QStringLiteral("Donaudampfschifffahrtsgesellschaft"),
         1,
         {QStringLiteral("Donau")},
         {QStringLiteral("schaft")}},
        {QStringLiteral("Erste\nZweite\nDritte"),
         2,
         {QStringLiteral("Erste"), QStringLiteral("Zweite")},
         {QStringLiteral("Dritte")}},
        {QStringLiteral("Erste\nZweite"), 0, {QStringLiteral("Erste"), QStringLiteral("Zweite")}, {}},
    };
    for (const Fall& f : faelle) {
        Document doc;
        TextStyle style;
        style.maxLines = f.maxLines;
        // The references to f and style must outlive the builder, which they do because toPdf runs
        // in the same turn of the loop.
        doc.addPage(Sides::all(30), [&](QSizeF) {
            BoxStyle b;
            b.width = 80;
            return box(b, text(f.text, style));
        });
        PdfPages pages(doc.toPdf());
        const QString all = pages.text(0);
        for (const QString& s : f.shown)
            EXPECT_TRUE(all.contains(s)) << f.text.toStdString() << " shows " << s.toStdString();
        for (const QString& s : f.hidden)
            EXPECT_FALSE(all.contains(s)) << f.text.toStdString() << " hides " << s.toStdString();
        EXPECT_FALSE(all.contains(QChar(0x2026)));
    }
}

TEST(PdfDocument, FillsAndPerSideBordersLandOnTheirPixels)
{
    Document doc;
    doc.addPage(Sides::all(30), [](QSizeF) {
        Borders b;
        b.left = {4, Qt::blue};
        b.bottom = {6, Qt::green};
        std::vector<Placed> items;
        // The red box covers 30 to 130 across and 30 to 80 down. Its borders lie inside that size:
        // blue from x = 30 to 34, green from y = 74 to 80.
        items.push_back({QPointF(0, 0), filledBox(100, 50, Qt::red, b)});
        BoxStyle inner;
        inner.fill = Qt::yellow;
        inner.padding = Sides::all(10);
        items.push_back({QPointF(200, 0), box(inner, gap(20, 20))});
        return stack(std::move(items));
    });
    PdfPages pages(doc.toPdf());
    // Two pixels per point, hence the factor 2 in at, which takes page points.
    const QImage img = pages.image(0, 2.0);
    const auto at = [&](double x, double y) { return QColor(img.pixel(int(x * 2), int(y * 2))); };
    EXPECT_EQ(at(32, 55), QColor(Qt::blue)) << "left border";
    EXPECT_EQ(at(80, 55), QColor(Qt::red)) << "fill";
    EXPECT_EQ(at(129, 55), QColor(Qt::red)) << "no right border";
    EXPECT_EQ(at(80, 31), QColor(Qt::red)) << "no top border";
    EXPECT_EQ(at(80, 29), QColor(Qt::white)) << "the margin";
    EXPECT_EQ(at(29, 55), QColor(Qt::white)) << "the margin";
    EXPECT_EQ(at(80, 78), QColor(Qt::green)) << "bottom border";
    EXPECT_EQ(at(80, 82), QColor(Qt::white)) << "below the box";
    // A box without a size wraps its child and its padding: 40 × 40.
    EXPECT_EQ(at(268, 68), QColor(Qt::yellow));
    // The second box runs from 30 + 200 = 230 to 270 across and ends at 70 down, so 268, 68 is
    // still its padding and 272, 72 is outside.
    EXPECT_EQ(at(272, 72), QColor(Qt::white));
}

TEST(PdfLayout, TablesAndFittingMeasureAsTheirColumnsSay)
{
    // The Context needs a writer although nothing is painted; at 72 dots per inch one unit is one
    // point.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(72);
    const Context context(writer);

    TableLayout layout;
    // The flag marks a fraction: 100 points are fixed, and the remaining 400 split 1 : 3 into 100
    // and 300.
    layout.columns = {{100, false}, {1, true}, {3, true}};
    // A row is as high as its tallest cell, 30 here and 8 below, together 38. Cells may be empty,
    // or fewer than the columns.
    layout.rows.push_back({{{gap(10, 12)}, {gap(5, 30)}, {}}, std::nullopt});
    layout.rows.push_back({{{gap(10, 8)}}, std::nullopt});
    const ItemPtr t = table(layout);
    EXPECT_EQ(t->measure(context, QSizeF(500, 1000)), QSizeF(500, 38)) << "fractions share the 400 points left";
    EXPECT_EQ(t->measure(context, QSizeF(kUnbegrenzt, kUnbegrenzt)), QSizeF(100, 38))
        << "without a width the fractions get nothing";

    struct Fall {
        QSizeF own;
        QSizeF max;
        QSizeF result;
    };
    // The smaller of the two ratios scales both sides: 1000 × 100 into 500 × 500 gives min(0.5, 5)
    // = 0.5, so 500 × 50. An item that already fits is not enlarged.
    const Fall faelle[] = {
        {{1000, 100}, {500, 500}, {500, 50}},
        {{100, 1000}, {500, 500}, {50, 500}},
        {{200, 100}, {500, 500}, {200, 100}},
    };
    for (const Fall& f : faelle) {
        const QSizeF s = fitted(gap(f.own.width(), f.own.height()))->measure(context, f.max);
        EXPECT_NEAR(s.width(), f.result.width(), 1e-9);
        EXPECT_NEAR(s.height(), f.result.height(), 1e-9);
    }

    // Down the column the heights and the gap add up, 10 + 5 + 20 = 35; across it the widest item
    // counts.
    const ItemPtr c = column({gap(30, 10), gap(50, 20)}, FlexStyle{5, Ausrichtung::Start, Ausrichtung::Start});
    EXPECT_EQ(c->measure(context, QSizeF(500, 500)), QSizeF(50, 35));
    const ItemPtr r = row({gap(30, 10), gap(50, 20)}, FlexStyle{5, Ausrichtung::Mitte, Ausrichtung::Strecken});
    EXPECT_EQ(r->measure(context, QSizeF(500, 100)), QSizeF(500, 100)) << "centred takes the run, stretched the cross";
}

} // namespace
} // namespace kobrix::pdf
