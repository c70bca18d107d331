/*
 * Checks the printed seating plan in two stages. kachel and ecke, which turn stored sizes and
 * relative positions into points, are tested on number tables. Then the fixture puts pupils, tiles
 * and settings into boxes, sitzplanPdf makes a job from them, and PdfPages reads the text and
 * pixels of its document. The class setting must be there before sitzplanPdf is called, and the
 * boxes must still be usable at toPdf, since the page reads the pupils when it is built.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/pdf_pages.h"
#include "models/pdf/sitzplan_pdf.h"
#include "models/records/plan_tile_data.h"
#include "models/sitzplan/plan_rooms.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kobrix {
namespace {

using test::PdfPages;

TEST(SitzplanPdf, TileSizesFollowTheWindowAndTheMainFactors)
{
    struct Fall {
        double pieceHeight, pieceWidth, faktorHeight, faktorWidth, a, b;
        double hoehe, breite;
    };
    // Between the first and fourth case the height follows pieceHeight × faktorHeight / b: 49.76 ×
    // (140.625 / 96) × (675 / 810) = 60.742. Results below 40 high or 55 wide are raised to those
    // minimums, which is why sizes of 0 still give a tile.
    const Fall faelle[] = {
        {80, 100, 1.2, 1.0, 1200, 675, 49.76, 60.8889},
        {40, 100, 1.2, 1.0, 1200, 675, 40, 60.8889},
        {62.5, 87.5, 1.0, 1.0, 1440, 810, 40, 55},
        {93.75, 131.25, 1.5, 1.5, 1440, 810, 60.7422, 99.8958},
        {0, 0, 1.0, 1.0, 1200, 675, 40, 55},
    };
    for (const Fall& f : faelle) {
        const auto k = sitzplanpdf::kachel(f.pieceHeight, f.pieceWidth, f.faktorHeight, f.faktorWidth, f.a, f.b);
        EXPECT_NEAR(k.hoehe, f.hoehe, 1e-4) << f.pieceHeight;
        EXPECT_NEAR(k.breite, f.breite, 1e-4) << f.pieceWidth;
    }
}

TEST(SitzplanPdf, CornersGoDownToTheGrid)
{
    struct Fall {
        double x, y, left, top;
    };
    // The left edge is x × 750. The top fits y × 500, brought down to a step of 0.015, plus 30:
    // for 0.4 the 200 becomes 199.995 and the top 229.995.
    const Fall faelle[] = {
        {0.2, 0.4, 150, 229.995}, {0.3, 0.6, 225, 330},           {0.5, 0.5, 375, 279.99}, {0, 0, 0, 30},
        {0.7, 0.77, 525, 414.99}, {0.123, 0.9999, 92.25, 529.95},
    };
    for (const Fall& f : faelle) {
        const QPointF e = sitzplanpdf::ecke(f.x, f.y);
        EXPECT_NEAR(e.x(), f.left, 1e-9) << f.x;
        EXPECT_NEAR(e.y(), f.top, 1e-9) << f.y;
    }
    // Numbers other than 1 to 4, here 0 and 7, fall back to the first room's box.
    const std::pair<qint64, const char*> boxen[] = {{1, "piecebox"},  {2, "piecebox2"}, {3, "pieceboxA"},
                                                    {4, "pieceboxB"}, {0, "piecebox"},  {7, "piecebox"}};
    for (const auto& [raum, name] : boxen)
        EXPECT_STREQ(sitzplan::planRoom(raum).pieceBox, name) << raum;
}

class SitzplanPdfDocument : public test::ClassBoxesFixture {
protected:
    // Stores a tile under its key in the named box, the same number serving as pieceID.
    static void tile(const char* boxName, qint64 key, qint64 sid, double x, double y)
    {
        auto p = std::make_shared<PieceData>();
        p->pieceID = key;
        p->sid = sid;
        p->x = x;
        p->y = y;
        wisp::Wisp().box<PieceData>(boxName).put(static_cast<std::int64_t>(key), p);
    }
};

TEST_F(SitzplanPdfDocument, PrintsThePlanShownNowWithTheMainFactors)
{
    addPupil(1, QStringLiteral("Becker"), QStringLiteral("Ben"));
    addPupil(2, QStringLiteral("Adler"), QStringLiteral("Alina"));
    // Lies in the first room's box, so Ben must not be printed while raumSitzplan is 2.
    tile("piecebox", 1, 1, 0.1, 0.1);
    tile("piecebox2", 1, 2, 0.0, 0.0);
    tile("piecebox2", 2, PieceData::kDeskSid, 0.7, 0.77);
    // A sid of -1 is an empty seat: a frame without a name.
    tile("piecebox2", 3, -1, 0.3, 0.0);
    auto s = settings();
    s.put("raumSitzplan", 2);
    s.put("pieceHeight", 80.0);
    s.put("pieceWidth", 100.0);
    s.put("kachelFaktorHeight", 1.2);
    s.put("kachelFaktorWidth", 1.0);
    s.put("kachelFaktorHeight2", 1.5);

    PdfAuftrag auftrag = sitzplanPdf(1200, 675);
    EXPECT_EQ(auftrag.name, QStringLiteral("Sitzplan_7b"));
    ASSERT_EQ(auftrag.document.pageCount(), 1);
    // A name changed after the call shows: the page reads at build time.
    addPupil(2, QStringLiteral("Adler"), QStringLiteral("Aylin"));
    PdfPages pages(auftrag.document.toPdf());
    const QString text = pages.text(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Sitzplan der Klasse 7b")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aylin")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adler")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pult")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ben"))) << "only the second room's plan";
    EXPECT_FALSE(text.contains(QStringLiteral("Alina")));

    const QImage img = pages.image(0, 2.0);
    const auto at = [&](double x, double y) { return QColor(img.pixel(int(x * 2), int(y * 2))); };
    // The desk at (525, 414.99) of the content area, 140 × 60, filled.
    EXPECT_EQ(at(30 + 525 + 70, 30 + 414.99 + 45), QColor(0xCF, 0xD8, 0xDC));
    // The desk ends 140 points from its left edge, so 145 is outside.
    EXPECT_EQ(at(30 + 525 + 145, 30 + 414.99 + 30), QColor(Qt::white));
    // The pupil's tile at (0, 30): 60.89 wide and 49.76 high by the main
    // factors; the second room's factor 1.5 would make it 62.2 high.
    EXPECT_LT(qGray(at(30 + 20, 30 + 30 + 49.76 - 0.5).rgb()), 128) << "bottom edge";
    EXPECT_EQ(at(30 + 20, 30 + 30 + 55), QColor(Qt::white));
    EXPECT_LT(qGray(at(30 + 60.89 - 0.5, 30 + 30 + 25).rgb()), 128) << "right edge";
    // The empty seat at (225, 30) has its frame and nothing in it.
    EXPECT_LT(qGray(at(30 + 225 + 0.5, 30 + 30 + 25).rgb()), 128);
    EXPECT_EQ(at(30 + 225 + 30, 30 + 30 + 25), QColor(Qt::white));
}

TEST_F(SitzplanPdfDocument, EachRoomPrintsItsBox)
{
    const char* boxen[] = {"piecebox", "piecebox2", "pieceboxA", "pieceboxB"};
    for (int i = 0; i < 4; ++i)
        addPupil(10 + i, QStringLiteral("Name%1").arg(i), QStringLiteral("Kind%1").arg(i));
    for (int i = 0; i < 4; ++i)
        tile(boxen[i], 1, 10 + i, 0.2, 0.2);
    for (int raum = 1; raum <= 4; ++raum) {
        settings().put("raumSitzplan", raum);
        PdfPages pages(sitzplanPdf(1200, 675).document.toPdf());
        const QString text = pages.text(0);
        // Box i belongs to room i + 1, so Kind0 shows for room 1 and for no other.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(text.contains(QStringLiteral("Kind%1").arg(i)), i == raum - 1) << raum << " " << i;
    }
}

TEST_F(SitzplanPdfDocument, AnEmptyPlanHasTheTitleOnly)
{
    PdfPages pages(sitzplanPdf(1200, 675).document.toPdf());
    EXPECT_EQ(pages.text(0).trimmed(), QStringLiteral("Sitzplan der Klasse 7b"));
    // Without a class the call itself throws, before there is a document to build.
    settings().deleteKey("klasse");
    EXPECT_THROW(sitzplanPdf(1200, 675), std::runtime_error);
}

} // namespace
} // namespace kobrix
