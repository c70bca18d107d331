/*
 * Opens the PDF preview in a real window and drives its buttons against a fake print service that
 * records what it is given. The document's page is made by a callback of the fixture, which counts
 * its runs, reads the current text and can be told to throw. A test opens a page, changes that
 * state, queues the service's answer and clicks. What was printed or saved is then read back as a
 * PDF, so a stale copy would show the old text.
 */
#include "app/support/pdf_pages.h"
#include "app/support/screen_test_helpers.h"
#include "platform/fake_platform.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/pdf/pdf_hooks.h"
#include "screens/pdf/pdf_preview.h"
#include "ui/shell/navigator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace kobrix {
namespace {

using test::PdfPages;

class PdfPreviewTest : public ::testing::Test {
protected:
    PdfPreviewTest() : fakes(dir.path()) {}

    // A document whose one page shows *text, counting its builds; it fails
    // while *kaputt is true.
    pdf::Document document()
    {
        pdf::Document doc;
        // The callback captures the fixture and reads seitentext and kaputt when it runs, not when
        // the document is made. That lets a test change the text after opening and tell which
        // build it sees.
        doc.addPage(pdf::Sides::all(30), [this](QSizeF) {
            ++builds;
            if (kaputt)
                throw std::runtime_error("Box is closed.");
            return pdf::text(seitentext);
        });
        return doc;
    }

    // Puts a plain page under the preview, so that going back has somewhere to go and the depth
    // falls from 2 to 1. The navigator belongs to the window; the result is null if the top page
    // is no preview.
    PdfPreviewPage* open(const QString& name)
    {
        window.resize(1200, 700);
        navigator = new Navigator(&window);
        navigator->resize(window.size());
        navigator->push(new QWidget);
        navigator->push(new PdfPreviewPage(document(), name));
        window.show();
        test::nextTurns();
        return qobject_cast<PdfPreviewPage*>(navigator->top());
    }

    template <class T> T* find(PdfPreviewPage* page, const char* name)
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    // dir must stay declared before fakes, because the constructor passes its path to them and
    // members are initialised in the order of declaration.
    QTemporaryDir dir;
    ScopedFakePlatform fakes;
    QWidget window;
    Navigator* navigator = nullptr;
    int builds = 0;
    bool kaputt = false;
    QString seitentext = QStringLiteral("Erste Fassung");
};

TEST_F(PdfPreviewTest, ShowsThePagesAndGoesBack)
{
    PdfPreviewPage* page = open(QStringLiteral("Sitzplan_5a"));
    ASSERT_NE(page, nullptr);
    // Opening builds the document once; the counts of the later tests rest on this.
    EXPECT_EQ(builds, 1);
    auto* view = find<QPdfView>(page, "pdfView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->pageMode(), QPdfView::PageMode::MultiPage);
    ASSERT_EQ(view->document()->pageCount(), 1);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("PDF-Vorschau"));
    // At most 1.2 × the window's height wide.
    const double shown = view->document()->pagePointSize(0).width() * page->logicalDpiX() / 72.0 * view->zoomFactor();
    EXPECT_LE(shown, 1.2 * 700 + 1);
    // The lower bound keeps the page from being shown tiny: it must fill nine tenths of the limit
    // or of the viewport, whichever is smaller.
    EXPECT_GT(shown, 0.9 * std::min(1.2 * 700, double(view->viewport()->width())));

    test::click(find<QToolButton>(page, "titleBack"));
    test::nextTurns();
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(PdfPreviewTest, PrintAndSaveBuildAnewUnderTheirNames)
{
    // The print job keeps a slash of the name, while the suggested file name has an underscore for
    // it, since a slash would separate folders.
    struct Fall {
        QString name;
        QString job;
        QString file;
    };
    const Fall faelle[] = {
        {QStringLiteral("Sitzplan_5a"), QStringLiteral("Sitzplan_5a.pdf"), QStringLiteral("Sitzplan_5a.pdf")},
        {QStringLiteral("Sitzplan_7/8"), QStringLiteral("Sitzplan_7/8.pdf"), QStringLiteral("Sitzplan_7_8.pdf")},
        {QStringLiteral("Noten_9c_Deutsch/Geschichte_03_01_27"),
         QStringLiteral("Noten_9c_Deutsch/Geschichte_03_01_27.pdf"),
         QStringLiteral("Noten_9c_Deutsch_Geschichte_03_01_27.pdf")},
    };
    for (const Fall& f : faelle) {
        // The fakes and the counter live through the whole loop, so the records of the previous
        // case have to go first.
        builds = 0;
        fakes.printService.jobNames.clear();
        fakes.printService.printed.clear();
        fakes.printService.savedNames.clear();
        PdfPreviewPage* page = open(f.name);
        seitentext = QStringLiteral("Zweite Fassung");

        // The answer must be waiting before the click, because the service is asked during it.
        fakes.printService.printAnswers = {true};
        test::click(find<QToolButton>(page, "printButton"));
        EXPECT_EQ(fakes.printService.jobNames, QStringList{f.job});
        ASSERT_EQ(fakes.printService.printed.size(), 1);
        PdfPages printed(fakes.printService.printed.first());
        EXPECT_TRUE(printed.text(0).contains(QStringLiteral("Zweite Fassung")));
        // 842 points is the long side of A4, so this also checks that the page is landscape.
        EXPECT_NEAR(printed.size(0).width(), 842, 1);

        seitentext = QStringLiteral("Dritte Fassung");
        const QString path = dir.filePath(QStringLiteral("kopie.pdf"));
        fakes.printService.saveAnswers = {path};
        test::click(find<QToolButton>(page, "saveButton"));
        EXPECT_EQ(fakes.printService.savedNames, QStringList{f.file});
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        PdfPages copy(bytes);
        EXPECT_TRUE(copy.text(0).contains(QStringLiteral("Dritte Fassung")));
        // The title is the base name, as given.
        QBuffer buffer;
        // QPdfDocument reads from the buffer, which is declared before it and so is destroyed
        // after it.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), f.name);
        EXPECT_EQ(builds, 3) << "shown, printed, saved: each built anew";
        // Each open makes a new navigator in the same window, so the old one goes before the next
        // case, and its pages with it.
        delete navigator;
    }
}

TEST_F(PdfPreviewTest, WithoutAPrinterOnlySavingIsOffered)
{
    // Set before opening, as it is again below, so each page is made with its own printer state.
    fakes.printService.printerInstalled = false;
    PdfPreviewPage* page = open(QStringLiteral("Sitzplan_5a"));
    EXPECT_FALSE(find<QToolButton>(page, "printButton")->isVisible());
    EXPECT_TRUE(find<QToolButton>(page, "saveButton")->isVisible());
    auto* note = find<QLabel>(page, "noPrinterNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Kein Drucker eingerichtet – du kannst das PDF speichern."));

    fakes.printService.printerInstalled = true;
    page = open(QStringLiteral("Sitzplan_5a"));
    EXPECT_FALSE(find<QLabel>(page, "noPrinterNote")->isVisible());
}

TEST_F(PdfPreviewTest, ADocumentThatFailsShowsTheMessageAndTheBarStays)
{
    // Must be set before opening, because the page already builds the document then.
    kaputt = true;
    PdfPreviewPage* page = open(QStringLiteral("Sitzplan_5a"));
    auto* error = find<QLabel>(page, "pdfError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Das PDF konnte nicht erstellt werden."));
    EXPECT_FALSE(find<QPdfView>(page, "pdfView")->isVisible());

    // An answer is waiting, so a save would go through if the service were asked. The empty list
    // shows that the failed build stops it earlier.
    fakes.printService.saveAnswers = {dir.filePath(QStringLiteral("nie.pdf"))};
    test::click(find<QToolButton>(page, "saveButton"));
    EXPECT_TRUE(fakes.printService.savedNames.isEmpty()) << "nothing offered to save";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nie.pdf"))));
    fakes.printService.printAnswers = {true};
    test::click(find<QToolButton>(page, "printButton"));
    EXPECT_TRUE(fakes.printService.printed.isEmpty());

    test::click(find<QToolButton>(page, "titleBack"));
    test::nextTurns();
    EXPECT_EQ(navigator->depth(), 1);
}

} // namespace
} // namespace kobrix
