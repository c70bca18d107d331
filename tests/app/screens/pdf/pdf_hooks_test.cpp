/*
 * Checks the print hooks that installPdfHooks puts into the shared hubHooks and lnwHooks tables. A
 * test pushes a page on a Navigator, calls a hook with a widget of that page and expects a
 * PdfPreviewPage with the right name on top. The evaluation's chart is checked by rendering the
 * document and counting coloured pixels. The tables must be filled before a hook is called, and
 * they are emptied around each test.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/pdf_pages.h"
#include "app/support/screen_test_helpers.h"
#include "models/lnw/create_lnw.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/pdf/pdf_hooks.h"
#include "screens/pdf/pdf_preview.h"
#include "ui/shell/navigator.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class PdfHooksTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        // Both tables are emptied first, so a hook found set in a test comes from installPdfHooks
        // and not from an earlier test.
        hubHooks() = {};
        lnwHooks() = {};
        installPdfHooks();
    }
    void TearDown() override
    {
        hubHooks() = {};
        lnwHooks() = {};
        ClassBoxesFixture::TearDown();
    }
};

TEST_F(PdfHooksTest, TheHubsPrintActionsOpenThePreviewOnTheCallersNavigator)
{
    Navigator navigator;
    auto* hub = new QWidget;
    auto* button = new QWidget(hub);
    // The hook is given the button and no navigator, so the hub has to be on the navigator before
    // the call for the preview to land there.
    navigator.push(hub);
    ASSERT_TRUE(hubHooks().printSitzplan);
    hubHooks().printSitzplan(button, 1200, 675);
    auto* preview = qobject_cast<PdfPreviewPage*>(navigator.top());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), QStringLiteral("Sitzplan_7b"));
    EXPECT_EQ(navigator.depth(), 2);
}

TEST_F(PdfHooksTest, TheEvaluationHostsPdfOpensThePreviewWithTheChartPaintedFromTheGrades)
{
    // The expected name is put together from this short form, the number and short form of the
    // assessment, and its day and month: D7b, 2.SA, 07.11.
    klasse->kurzbezeichnung = QStringLiteral("D7b");
    settings().put("klasse", wisp::Value(klasse));
    settings().put("oberstufe", false);
    auto lnw = std::make_shared<LNW>();
    lnw->lnwID = QStringLiteral("sa1");
    lnw->datum = RecordDateTime::startOfDay(QDate(2026, 11, 7));
    lnw->nummer = 2;
    lnw->bezeichnung = QStringLiteral("Schulaufgabe");
    lnw->kurzbezeichnung = QStringLiteral("SA");
    lnw->aufgaben = {{10.0}};
    lnw->schluessel = standardSchluessel();
    wisp::Wisp().box<LNW>("lnwbox").put("sa1", lnw);
    for (qint64 sid : {1, 2, 3}) {
        addPupil(sid, QStringLiteral("P%1").arg(sid), QStringLiteral("V"));
        auto e = std::make_shared<NotenSchriftlichEintrag>(QStringLiteral("sa1"), lnw->datum, sid, 1, 1);
        wisp::Wisp()
            .box<NotenSchriftlichEintrag>("schriftlichbox")
            .put(schriftlichKey(QStringLiteral("sa1"), sid).toStdString(), e);
    }

    Navigator navigator;
    auto* host = new QWidget;
    navigator.push(host);
    ASSERT_TRUE(lnwHooks().printPdf);
    lnwHooks().printPdf(*lnw, host);
    auto* preview = qobject_cast<PdfPreviewPage*>(navigator.top());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), QStringLiteral("Auswertung D7b 2.SA vom 07.11"));

    // Every grade is 1: one bar, in the primary colour at half opacity,
    // right of the chart's label.
    test::PdfPages pages(printPdf(*lnw, lnwDiagramm()).document.toPdf());
    const QRectF label = pages.where(0, QStringLiteral("Notenstatistik"));
    ASSERT_FALSE(label.isEmpty());
    // The page is rendered at twice its point size, so the positions from the text search are
    // doubled below.
    const QImage page = pages.image(0, 2.0);
    int farbig = 0;
    // Scans 60 points above and below the label's middle and up to 300 points to its right. With a
    // middle at 200, the rows run from 280 to 519.
    for (int y = int((label.center().y() - 60) * 2); y < int((label.center().y() + 60) * 2); ++y)
        for (int x = int(label.right() * 2); x < int((label.right() + 300) * 2) && x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Black, white and grey have a saturation of 0, so text and lines don't count and the
            // tinted bar does.
            farbig += c.saturation() > 60 ? 1 : 0;
        }
    EXPECT_GT(farbig, 200) << "the bar of grade 1";

    // The exam-part twin opens its own preview.
    lnw->modus = true;
    lnw->aufgaben = {{1.0, 10, 1}};
    ASSERT_TRUE(lnwHooks().printPdfFs);
    // The caller is now the first preview, itself a page of the navigator.
    lnwHooks().printPdfFs(*lnw, navigator.top());
    auto* fs = qobject_cast<PdfPreviewPage*>(navigator.top());
    ASSERT_NE(fs, nullptr);
    // Both previews have the same name, so only comparing the pointers shows that a second page
    // was opened.
    EXPECT_NE(fs, preview);
    EXPECT_EQ(fs->name(), QStringLiteral("Auswertung D7b 2.SA vom 07.11"));
}

} // namespace
} // namespace kobrix
