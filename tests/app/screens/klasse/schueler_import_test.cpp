/*
 * Runs the import of pupils from a file and from another class through their real dialogs, with a
 * fake file picker and queued dialog answers in place of a user. A test writes a file into the
 * fixture's folder, importiere() takes it through the dialog and notes the message that follows,
 * and the box of pupils shows what was stored. The second fixture adds another class with pupils
 * and drives the picker that copies them. Answers are queued before the call that opens the
 * dialog, as that call returns only when the dialog is done.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "app/support/xlsx_fixture.h"
#include "app/test_files.h"
#include "platform/fake_platform.h"
#include "screens/klasse/auswahl_schueler_import.h"
#include "screens/klasse/create_import_aus_klasse.h"
#include "screens/klasse/create_import_csv.h"
#include "ui/shell/dialog_runner.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <gtest/gtest.h>
#include <map>

using namespace kobrix;
using namespace kobrix::test;
using namespace Qt::StringLiterals;

namespace {

class SchuelerImport : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        window.resize(1280, 800);
        window.show();
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    // Returns the full path, ready for importiere(). The ending matters, since it decides how the
    // import reads the bytes.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        writeFile(dir.filePath(name), bytes);
        return dir.filePath(name);
    }
    // Empty when no message bar has been shown, which the tests use to prove that nothing was
    // reported.
    QString snack() const
    {
        auto* label = window.findChild<QLabel*>(QStringLiteral("SnackBarText"));
        return label ? label->text() : QString();
    }
    // Ticks the criteria and presses the pick button; `hinweis` notes whether
    // the hint dialog followed.
    void importiere(const std::optional<QString>& pfad, bool* hinweis = nullptr)
    {
        platform.filePicker.answers = {pfad};
        DialogRunner::setNextAnswer([](QDialog& dialog) {
            auto* tick = dialog.findChild<QToolButton*>(QStringLiteral("kriterienTick"));
            auto* pick = dialog.findChild<QPushButton*>(QStringLiteral("dateiAuswaehlen"));
            // The tick comes first because the pick button is disabled until then and would ignore
            // the click.
            tick->click();
            pick->click();
            return dialog.result();
        });
        // Cleared here so that a run without a closing dialog leaves both empty instead of keeping
        // the words of the run before.
        meldungTitel.clear();
        meldungText.clear();
        DialogRunner::setNextAnswer([this, hinweis](QDialog& dialog) {
            meldungTitel = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
            // The text label holds HTML; it is turned into plain text so that paragraphs can be
            // compared as line breaks.
            if (auto* text = dialog.findChild<QLabel*>(QStringLiteral("text")))
                meldungText = QTextDocumentFragment::fromHtml(text->text()).toPlainText();
            if (hinweis)
                *hinweis = meldungTitel == QStringLiteral("Eine Kleinigkeit noch...");
            return int(QDialog::Accepted);
        });
        createImportCSV(&window);
        // An import that ends without a dialog leaves the second answer unused. Left in the queue,
        // it would be given to the first dialog of the next import.
        DialogRunner::clearAnswers();
    }
    // Lists the pupils of the test's own class in the order of the box, as "surname,given name".
    // Pupils of other classes are left out, so a test can store some beforehand.
    std::vector<QString> namen() const
    {
        std::vector<QString> list;
        for (const auto& p : pupils().values())
            if (p->klasse == kKlasse)
                list.push_back(p->nachname.value_or(QString()) + u',' + p->vorname.value_or(QString()));
        return list;
    }

    QWidget window;
    // Starts in the fixture's folder; `dir` belongs to the base class and therefore exists before
    // this member is built.
    ScopedFakePlatform platform{dir.path()};
    // The title and text of the dialog that followed the import, if one did.
    QString meldungTitel;
    QString meldungText;
};

TEST_F(SchuelerImport, TheChoiceDialogAnswersWithItsTiles)
{
    struct Case {
        const char* tile;
        std::optional<bool> antwort;
    };
    // The answer has three states: true for a file, false for another class, and no value when the
    // dialog is rejected.
    const Case cases[] = {{"ausDatei", true}, {"ausKlasse", false}, {nullptr, std::nullopt}};
    for (const Case& c : cases) {
        QStringList texte;
        DialogRunner::setNextAnswer([&](QDialog& dialog) {
            for (const char* name : {"ausKlasse", "ausDatei"})
                texte << dialog.findChild<QToolButton*>(QString::fromLatin1(name))->accessibleName();
            if (!c.tile)
                return int(QDialog::Rejected);
            dialog.findChild<QToolButton*>(QString::fromLatin1(c.tile))->click();
            return dialog.result();
        });
        EXPECT_EQ(auswahlSchuelerImport(&window), c.antwort);
        // The accessible names are compared with all their spaces and the line break.
        EXPECT_EQ(texte, (QStringList{QStringLiteral(" Schüler aus anderer Klasse übernehmen  "),
                                      QStringLiteral(" Schüler aus Excelliste  \n (csv) importieren  ")}));
    }
}

TEST_F(SchuelerImport, ThePickButtonWaitsForTheTick)
{
    // The starting values are the opposite of what is expected, so the test also fails if the
    // dialog never opens and the answer does not run.
    bool enabledAtFirst = true, enabledTicked = false, enabledUnticked = true;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* tick = dialog.findChild<QToolButton*>(QStringLiteral("kriterienTick"));
        auto* pick = dialog.findChild<QPushButton*>(QStringLiteral("dateiAuswaehlen"));
        enabledAtFirst = pick->isEnabled();
        pick->click();
        tick->click();
        enabledTicked = pick->isEnabled();
        tick->click();
        enabledUnticked = pick->isEnabled();
        // A click on a disabled button does nothing. Together with the one before the first tick
        // it must not reach the file picker, so no extensions are asked for.
        pick->click();
        return int(QDialog::Rejected);
    });
    createImportCSV(&window);
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_TRUE(enabledTicked);
    EXPECT_FALSE(enabledUnticked);
    EXPECT_TRUE(platform.filePicker.askedExtensions.isEmpty());
    EXPECT_TRUE(namen().empty());
}

TEST_F(SchuelerImport, ACsvListBecomesPupilsAndAMessage)
{
    // Key 4 is taken by a pupil of another class, so the first imported pupil must get key 5.
    addPupil(4, QStringLiteral("Alt"), QStringLiteral("Anna"), kAndere);
    // The header gives no pupil and is not counted as skipped. The comma in the third line
    // separates two pupils: the first is stored, the second is refused for month 13. The last line
    // has a single field and is skipped.
    const QString pfad = file(QStringLiteral("klasse.csv"), "Nachname;Vorname;Geburt\r\n"
                                                            "Schmidt;Jonas;14.05.2011;jonas@schule.de\r\n"
                                                            "Kaya;Elif,Wolf;Ben;31.13.2011\r\n"
                                                            "Allein\r\n");
    importiere(pfad);
    EXPECT_EQ(platform.filePicker.askedExtensions,
              (QList<QStringList>{{QStringLiteral("csv"), QStringLiteral("xlsx")}}));
    EXPECT_EQ(namen(), (std::vector<QString>{u"Schmidt,Jonas"_s, u"Kaya,Elif"_s}));
    EXPECT_EQ(pupils().get(5)->nachname, QStringLiteral("Schmidt"));
    EXPECT_EQ(snack(), QStringLiteral("2 Schüler importiert. 1 Zeile übersprungen. 1 wegen eines unlesbaren "
                                      "Geburtsdatums übersprungen: Wolf Ben."));
}

TEST_F(SchuelerImport, ARefusedFileTellsWhyAndStoresNothing)
{
    QByteArray viele = "Nachname;Vorname\r\n";
    // One pupil more than the 1000 allowed. The whole list must be refused, not cut off at the
    // limit.
    for (int i = 0; i < 1001; ++i)
        viele += "Name" + QByteArray::number(i) + ";Kind\r\n";
    // Elements nested 150000 deep, to show that the reader stops with a reason instead of running
    // out of stack.
    const QByteArray tief = QByteArray("<r>").repeated(150000) + "<t>x</t>" + QByteArray("</r>").repeated(150000);
    const std::map<QString, QString> gruende = {
        {file(u"viele.csv"_s, viele),
         u"Die Liste enthält 1001 Schüler. Ein Import nimmt höchstens 1000 Schüler auf; teile die Liste bitte auf."_s},
        {file(u"tief.xlsx"_s, workbookOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + tief + "</is></c></row>")),
         u"Die Arbeitsmappe ist beschädigt oder zu tief verschachtelt."_s},
    };
    for (const auto& [pfad, grund] : gruende) {
        importiere(pfad);
        EXPECT_EQ(meldungTitel, QStringLiteral("Import nicht möglich")) << pfad.toStdString();
        EXPECT_EQ(meldungText, grund + QStringLiteral("\n\nEs wurden keine Schüler importiert.")) << pfad.toStdString();
        EXPECT_TRUE(namen().empty()) << pfad.toStdString();
        EXPECT_EQ(snack(), QString()) << pfad.toStdString();
    }
}

TEST_F(SchuelerImport, AWorkbookOfTwoSheetsWithDatesNumbersAndRichText)
{
    XlsxBuilder book;
    zweiKlassenblaetter(book);
    // The second sheet's first cells as inline strings, the mail and date of
    // its second row in its first columns.
    QByteArray bytes = patchZipEntry(book.bytes(), QStringLiteral("xl/worksheets/sheet2.xml"), [](QByteArray x) {
        const qsizetype from = x.indexOf("<row r=\"2\"");
        // The 6 is the length of "</row>", so the whole second row is replaced, closing tag
        // included.
        const qsizetype to = x.indexOf("</row>", from) + 6;
        return x.replace(from, to - from,
                         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>ben@schule.de</t></is></c>"
                         "<c r=\"B2\" t=\"inlineStr\"><is><r><t>2010-</t></r><r><t>01-02</t></r></is></c></row>");
    });
    const QString pfad = file(QStringLiteral("klasse.xlsx"), bytes);
    importiere(pfad);
    // The last pupil shows two rules at once: the first two columns are taken as names whatever
    // they hold, while mail and birth date are recognised by their content in any column. The date
    // arrives in two text runs, which have to be joined to 2010-01-02.
    EXPECT_EQ(namen(),
              (std::vector<QString>{u"Schmidt,Jonas"_s, u"Kaya,Elif"_s, u"Wolf,Ben"_s, u"ben@schule.de,2010-01-02"_s}));
    // The box was empty, so the imported pupils get the keys from 0 on.
    const auto schmidt = pupils().get(0);
    EXPECT_EQ(schmidt->geburt->toQDateTime(), QDateTime(QDate(2011, 5, 14), QTime(0, 0)));
    EXPECT_EQ(pupils().get(1)->geburt->toQDateTime(), QDateTime(QDate(2012, 3, 4), QTime(0, 0)));
    EXPECT_EQ(pupils().get(1)->mail, QStringLiteral("elif@schule.de"));
    EXPECT_EQ(pupils().get(3)->mail, QStringLiteral("ben@schule.de"));
    EXPECT_EQ(pupils().get(3)->geburt->toQDateTime(), QDateTime(QDate(2010, 1, 2), QTime(0, 0)));
    EXPECT_EQ(snack(), QStringLiteral("4 Schüler importiert."));
}

TEST_F(SchuelerImport, A1904WorkbookGivesTheSameBirthDate)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("S"))
        .text(0, 0, QStringLiteral("Nachname"))
        .text(1, 0, QStringLiteral("Ott"))
        .text(1, 1, QStringLiteral("Ida"))
        .formatted(1, 2, double(QDate(1904, 1, 1).daysTo(QDate(2011, 5, 14))), QStringLiteral("d/m/yy"));
    const QByteArray bytes = patchZipEntry(book.bytes(), QStringLiteral("xl/workbook.xml"), [](QByteArray x) {
        return x.replace("<workbookPr ", "<workbookPr date1904=\"1\" ");
    });
    importiere(file(QStringLiteral("alt.xlsx"), bytes));
    ASSERT_EQ(namen(), (std::vector<QString>{u"Ott,Ida"_s}));
    EXPECT_EQ(pupils().get(0)->geburt->toQDateTime(), QDateTime(QDate(2011, 5, 14), QTime(0, 0)));
}

// A CSV or other file that cannot be read gets the advice on saving the list
// again; a workbook that cannot be read gets the reader's reason.
TEST_F(SchuelerImport, UnreadableFilesGetTheHintOrTheReasonAndStoreNothing)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("S")).text(0, 0, QStringLiteral("Name")).text(1, 0, QStringLiteral("Kaya"));
    const QByteArray gut = book.bytes();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Returns a copy of the good workbook with one entry changed. `from` has to match the bytes
    // the builder writes, or the workbook stays intact and the case tests nothing.
    const auto ersetzt = [&](const QString& entry, const QByteArray& from, const QByteArray& to) {
        return patchZipEntry(gut, entry, [&](QByteArray x) { return x.replace(from, to); });
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        QString grund; // empty: the advice
    };
    // The ending chooses the kind of answer: the same list gets the advice as .txt and the
    // workbook reader's reason as .xlsx. Some cases sit just past a limit: the padded sheet
    // unpacks to more than 70 MiB, and XFE is the column after XFD, the last one of a sheet. The
    // cut of 40 bytes takes away the end record that a zip file is opened by.
    const Case cases[] = {
        {"latin1.csv", "Name;Vorname\r\nM\xFCller;Anna\r\n", {}},
        {"bombe.xlsx",
         ersetzt(sheet, "<sheetData>", QByteArray("<sheetData>").append(QByteArray(70 * 1024 * 1024, ' '))),
         u"Die Arbeitsmappe ist zu groß."_s},
        {"halb.xlsx", gut.left(gut.size() - 40), u"Die Datei ist keine Excel-Arbeitsmappe."_s},
        {"keine.xlsx", "Name;Vorname\r\nKaya;Elif\r\n", u"Die Datei ist keine Excel-Arbeitsmappe."_s},
        {"leer.xlsx", ersetzt(QStringLiteral("xl/workbook.xml"), "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>", ""),
         u"Die Arbeitsmappe enthält kein Tabellenblatt."_s},
        {"dtd.xlsx", ersetzt(sheet, "<worksheet", "<!DOCTYPE worksheet [<!ENTITY a \"x\">]><worksheet"),
         u"Die Arbeitsmappe enthält eine unzulässige Dokumenttyp-Angabe."_s},
        {"weit.xlsx", ersetzt(sheet, "r=\"A2\"", "r=\"XFE2\""), u"Eine Zelle liegt außerhalb des Tabellenblatts."_s},
        {"liste.txt", "Name;Vorname\r\nKaya;Elif\r\n", {}},
    };
    for (const Case& c : cases) {
        bool hinweis = false;
        importiere(file(QString::fromLatin1(c.name), c.bytes), &hinweis);
        // Exactly one of the two dialogs must appear: the advice where no reason is given, the
        // refusal otherwise.
        EXPECT_EQ(hinweis, c.grund.isEmpty()) << c.name;
        if (!c.grund.isEmpty()) {
            EXPECT_EQ(meldungTitel, QStringLiteral("Import nicht möglich")) << c.name;
            EXPECT_EQ(meldungText, c.grund + QStringLiteral("\n\nEs wurden keine Schüler importiert.")) << c.name;
        }
        // The whole box is checked, not just the own class, so a pupil stored under a wrong class
        // would be noticed too.
        EXPECT_TRUE(pupils().isEmpty()) << c.name;
    }
}

TEST_F(SchuelerImport, ACancelledPickStoresNothing)
{
    // No file is chosen although the button was pressed; this ends with a short message and not
    // with a dialog.
    importiere(std::nullopt);
    EXPECT_TRUE(pupils().isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Import abgebrochen"));
}

// Adds a second class at position 1 of the class box, behind the test's own, with three pupils
// under the keys 3, 9 and 57, the second of them deactivated. The tests rely on that position when
// they choose a row, and on 57 as the highest key when they predict the new ones.
class ImportAusKlasseDialog : public SchuelerImport {
protected:
    void SetUp() override
    {
        SchuelerImport::SetUp();
        auto andere = std::make_shared<KlasseData>();
        andere->klassenID = kAndere;
        andere->klassenname = QStringLiteral("8a");
        andere->fach = QStringLiteral("Mathe");
        wisp::Wisp().box<KlasseData>("klassenbox").add(andere);
        addPupil(3, QStringLiteral("Ädler"), QStringLiteral("Ali"), kAndere);
        addPupil(9, QStringLiteral("Zimmer"), QStringLiteral("Zoe"), kAndere, false);
        addPupil(57, QStringLiteral("Berg"), QStringLiteral("Ben"), kAndere);
    }
    // Runs the dialog; `act` gets the picker and returns the button to press.
    void run(const std::function<const char*(ImportAusKlassePicker*)>& act)
    {
        DialogRunner::setNextAnswer([&](QDialog& dialog) {
            const char* button = act(dialog.findChild<ImportAusKlassePicker*>());
            if (!button)
                return int(QDialog::Rejected);
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        });
        createImportAusKlasse(&window);
    }
};

TEST_F(ImportAusKlasseDialog, ListsTheOtherClassesAndTheChosenOnesPupilsSorted)
{
    QStringList sichtbar;
    QStringList schueler;
    bool rechtsVorher = true;
    run([&](ImportAusKlassePicker* picker) {
        QListWidget* liste = picker->klassenListe();
        // The own class stays in the list as a hidden item. Rows therefore match the positions in
        // the class box, and the other class is row 1 although it is the only one seen.
        for (int i = 0; i < liste->count(); ++i)
            if (!liste->item(i)->isHidden())
                sichtbar << liste->item(i)->text();
        // Asked relative to the picker, so the answer does not depend on whether the dialog itself
        // is on the screen.
        rechtsVorher = picker->schuelerListe()->isVisibleTo(picker);
        liste->setCurrentRow(1);
        QTableWidget* tabelle = picker->schuelerListe();
        for (int r = 0; r < tabelle->rowCount(); ++r)
            schueler << tabelle->item(r, 0)->text() + u'|' + tabelle->item(r, 1)->text();
        return "abbrechen";
    });
    EXPECT_EQ(sichtbar, QStringList{QStringLiteral("8a Mathe")});
    EXPECT_FALSE(rechtsVorher);
    // The order goes by character code, which puts Ä behind Z. The line break before the first
    // pupil's names belongs to the cell texts.
    EXPECT_EQ(schueler,
              (QStringList{QStringLiteral("\nBerg|\nBen"), QStringLiteral("Zimmer|Zoe"), QStringLiteral("Ädler|Ali")}));
    EXPECT_EQ(pupils().length(), 3u);
}

TEST_F(ImportAusKlasseDialog, CopiesTheChosenClassOrNothing)
{
    // Pressing the button without a chosen class copies nothing and gives no message.
    run([](ImportAusKlassePicker*) { return "uebernehmen"; }); // no class chosen
    EXPECT_EQ(snack(), QString());
    run([](ImportAusKlassePicker* picker) {
        picker->klassenListe()->setCurrentRow(1);
        return "abbrechen";
    });
    run([](ImportAusKlassePicker* picker) {
        picker->klassenListe()->setCurrentRow(1);
        return nullptr; // the cross
    });
    // Neither the cancel button nor the cross may copy, even with a class chosen; the three source
    // pupils are still alone in the box.
    EXPECT_EQ(pupils().length(), 3u);
    run([](ImportAusKlassePicker* picker) {
        picker->klassenListe()->setCurrentRow(1);
        return "uebernehmen";
    });
    ASSERT_EQ(pupils().length(), 6u);
    // Pairs of new key and source key. Copies are numbered on from 57 in the order of the source
    // keys, not in the sorted order of the list, and each keeps its source's key in kopplungsID.
    for (const auto& [key, quelle] : std::vector<std::pair<qint64, qint64>>{{58, 3}, {59, 9}, {60, 57}}) {
        EXPECT_EQ(pupils().get(std::int64_t(key))->klasse, kKlasse);
        EXPECT_EQ(pupils().get(std::int64_t(key))->kopplungsID, quelle);
    }
    // Copying does not reactivate a pupil: source 9 was deactivated, and so is its copy.
    EXPECT_EQ(pupils().get(59)->aktiv, false);
    EXPECT_EQ(snack(), QStringLiteral("3 Schüler übernommen."));
}

TEST_F(ImportAusKlasseDialog, AloneTheListIsEmpty)
{
    wisp::Wisp().box<KlasseData>("klassenbox").deleteAt(1);
    // -1 would remain if the dialog never opened, so the 0 expected below also proves that the
    // list was looked at.
    int sichtbar = -1;
    run([&](ImportAusKlassePicker* picker) {
        sichtbar = 0;
        for (int i = 0; i < picker->klassenListe()->count(); ++i)
            sichtbar += picker->klassenListe()->item(i)->isHidden() ? 0 : 1;
        return "abbrechen";
    });
    EXPECT_EQ(sichtbar, 0);
}

} // namespace
