/*
 * Drives the about page and its document views through their named child widgets, then checks the
 * pictures and fonts built into the program. A click on an entry opens a dialog owned by the page,
 * and the text is read from the browser inside it. Closed dialogs go away through deferred
 * deletion, so a test that counts dialogs has to deliver those events itself. The link test and
 * the modal dialog test depend on state shared by the process: the platform's fake URL opener and
 * the queue of dialog answers.
 */
#include "platform/platform.h"
#include "platform/url_opener.h"
#include "screens/about/document_browser.h"
#include "screens/about/kobrix_about_page.h"
#include "styles/fonts.h"
#include "ui/shell/dialog_runner.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// A missing dialog or browser gives an empty text, so the caller's check fails instead of crashing
// on a null pointer.
QString browserText(QDialog* page)
{
    auto* browser = page ? page->findChild<DocumentBrowser*>(QStringLiteral("documentBrowser")) : nullptr;
    return browser ? browser->toPlainText() : QString();
}

} // namespace

TEST(KobrixAboutPage, ShowsNameAndVersion)
{
    KobrixAboutPage page;
    auto* version = page.findChild<QLabel*>(QStringLiteral("aboutVersion"));
    auto* name = page.findChild<QLabel*>(QStringLiteral("aboutName"));
    auto* logo = page.findChild<QLabel*>(QStringLiteral("aboutLogo"));
    // The pointers are used right below, so a renamed child widget must end the test here.
    ASSERT_TRUE(version && name && logo);
    EXPECT_EQ(version->text(), QStringLiteral("Version 1.2.0"));
    EXPECT_EQ(name->text(), QStringLiteral("kobrix - digitale Unterrichtsverwaltung."));
    ASSERT_FALSE(logo->pixmap().isNull());
    EXPECT_EQ(logo->size(), QSize(100, 100));
}

TEST(KobrixAboutPage, EachEntryOpensItsDocument)
{
    struct Case {
        const char* entry;
        const char* label;
        const char* expected; // a phrase of the rendered document
    };
    const Case cases[] = {
        // The release notes are those of the version shown.
        {"changelogEntry", "Versionshinweise", "Version 1.2.0"},
        {"licensesEntry", "Lizenzen", "GNU LESSER GENERAL PUBLIC LICENSE"},
        {"impressumEntry", "Impressum und Datenschutz", "Datenschutz"},
        {"fontLicenceEntry", "Lizenzhinweis zur Schriftart", "SIL OPEN FONT LICENSE"},
    };
    // One page serves all the entries, which also shows that closing one document leaves the page
    // ready for the next.
    KobrixAboutPage page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* button = page.findChild<QPushButton*>(QString::fromLatin1(c.entry));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.label));
        button->click();
        auto pages = page.findChildren<QDialog*>();
        // Exactly one dialog, because the one from the previous round must be gone by now.
        ASSERT_EQ(pages.size(), 1);
        QDialog* opened = pages.first();
        EXPECT_TRUE(opened->isVisible());
        const QString text = browserText(opened);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected))) << text.left(200).toStdString();
        // Markdown was rendered, not shown as source.
        EXPECT_FALSE(text.startsWith(QLatin1Char('#')));
        opened->close();
        // No event loop runs here, so the deletion requested by closing is delivered by hand.
        // Without it the next round would find two dialogs and the final check would find one
        // left.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(page.findChildren<QDialog*>().isEmpty());
}

TEST(KobrixAboutPage, TheReleaseNotesNameWhatTheProgramDoes)
{
    KobrixAboutPage page;
    // Goes through the button, as a user would, and not through a direct call.
    page.findChild<QPushButton*>(QStringLiteral("changelogEntry"))->click();
    auto pages = page.findChildren<QDialog*>();
    ASSERT_EQ(pages.size(), 1);
    const QString text = browserText(pages.first());
    // The phrases contain umlauts, so they are converted from UTF-8; a Latin-1 conversion would
    // garble "Schülerinnen" and find nothing.
    for (const char* feature :
         {"Schülerinnen und Schüler", "Import", "Wochenplan", "Vertretungen", "Klassenbuch", "Sitzpläne",
          "Mündliche Noten", "Leistungsnachweise", "Notenschlüssel", "PDF-Ausdrucke", "Sicherungen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feature))) << feature;
    // The notes must not announce anything as "noch nicht" (not yet) there.
    EXPECT_FALSE(text.contains(QStringLiteral("noch nicht"))) << text.toStdString();
    pages.first()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(KobrixAboutPage, LicencePageShowsEveryComponentWithItsText)
{
    KobrixAboutPage page;
    QDialog* licences = page.openLicenses();
    auto* list = licences->findChild<QListWidget*>(QStringLiteral("licenseList"));
    ASSERT_TRUE(list);
    // A lower bound, so that adding a component needs no change here, while an empty list can't
    // slip through the loop unchecked.
    ASSERT_GE(list->count(), 6);
    for (int row = 0; row < list->count(); ++row) {
        // Selecting the row is what puts its notice into the browser, so the text has to be read
        // again after each step.
        list->setCurrentRow(row);
        const QString text = browserText(licences);
        SCOPED_TRACE(list->item(row)->text().toStdString());
        EXPECT_TRUE(text.contains(list->item(row)->text())) << "notice names the component";
        EXPECT_TRUE(text.contains(QStringLiteral("Copyright"))) << "notice carries the copyright";
        EXPECT_GT(text.size(), 300);
    }
    licences->close();
}

TEST(DocumentBrowser, ExternalLinksGoToTheUrlOpenerAnchorsStayInside)
{
    // The cast fails unless the test platform has the fake installed, and the assertion then stops
    // the test before a real browser could be opened.
    auto* opener = dynamic_cast<FakeUrlOpener*>(currentPlatform().urlOpener);
    ASSERT_TRUE(opener);
    // The opener outlives this test, so its list is emptied before use and again at the end.
    opener->opened.clear();
    DocumentBrowser browser;
    browser.setMarkdown(QStringLiteral("[Seite](https://example.org/kobrix)\n\n[oben](#top)\n"));
    // The signal is emitted directly, which needs no visible link to click on. An anchor within
    // the document must not reach the opener.
    emit browser.anchorClicked(QUrl(QStringLiteral("#top")));
    EXPECT_TRUE(opener->opened.isEmpty());
    emit browser.anchorClicked(QUrl(QStringLiteral("https://example.org/kobrix")));
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.first(), QUrl(QStringLiteral("https://example.org/kobrix")));
    // The view keeps its document instead of trying to load the target.
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Seite")));
    opener->opened.clear();
}

TEST(DocumentBrowser, MissingDocumentShowsANote)
{
    DocumentBrowser browser;
    // Failure is reported twice: to the caller by the return value and to the reader by a note in
    // place of the text.
    EXPECT_FALSE(browser.showMarkdownFile(QStringLiteral(":/documents/none.md")));
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("Das Dokument konnte nicht geladen werden."));
}

TEST(KobrixAboutPage, DialogHasItsTitleAndClosesWithTheButton)
{
    QWidget window;
    window.resize(1000, 700);
    QString title;
    int afterClose = -1;
    // Must be queued before the dialog is shown: the function then runs inside the modal call,
    // where the dialog's widgets exist and can be clicked.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* heading = dialog.findChild<QLabel*>(QStringLiteral("aboutTitle"));
        auto* close = dialog.findChild<QPushButton*>(QStringLiteral("aboutClose"));
        if (!heading || !close)
            return -1;
        title = heading->text();
        EXPECT_EQ(close->text(), QStringLiteral("Schließen"));
        // A new QDialog already has the result 0, which equals Rejected. Setting -1 first proves
        // that the click produced the value read afterwards.
        dialog.setResult(-1);
        close->click();
        afterClose = dialog.result();
        return afterClose;
    });
    showKobrixAboutPage(&window);
    // Nothing left in the queue means that the dialog really ran and used the answer.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(title, QStringLiteral("Informationen zur App"));
    EXPECT_EQ(afterClose, int(QDialog::Rejected)) << "the close button rejects the dialog";
}

TEST(Assets, EveryPictureLoads)
{
    const char* const pictures[] = {"testlogo.png", "test.png",     "back2.jpg", "back.jpeg",
                                    "rechts.png",   "aufsicht.png", "pause.png"};
    for (const char* name : pictures) {
        const QString path = QStringLiteral(":/images/") + QString::fromLatin1(name);
        SCOPED_TRACE(path.toStdString());
        QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The shorter side counts, so a picture of 400 by 50 would fail.
        EXPECT_GE(qMin(image.width(), image.height()), 100);
    }
}

TEST(Assets, FontsRegisterAndProtestGuerrillaResolvesToTheDisplayFont)
{
    ASSERT_TRUE(loadAppFonts());
    EXPECT_TRUE(loadAppFonts()) << "a second call changes nothing";

    QFont heading(QStringLiteral("ProtestGuerrilla"));
    heading.setBold(true);
    // QFontInfo gives the family really used, not the one asked for, so this shows the
    // substitution at work.
    EXPECT_EQ(QFontInfo(heading).family(), displayFontFamily());
    EXPECT_EQ(QFontInfo(heading).family(), QStringLiteral("League Spartan"));

    // Each weight is looked up separately, since a missing family would be replaced silently by
    // some other font.
    for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::Bold}) {
        QFont body(QStringLiteral("Roboto"));
        body.setWeight(weight);
        EXPECT_EQ(QFontInfo(body).family(), QStringLiteral("Roboto"));
    }
}
