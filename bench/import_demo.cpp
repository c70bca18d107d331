// The pupil import as a teacher meets it, saved as pictures of the screen:
// the choice dialog, the file import before and after the tick, the pupils
// of a CSV list and of a workbook in the class's table with the message,
// the hint about an unreadable file, and the copy from another class. Run
// under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/import_demo /tmp/import

#include "screens/home/home_screen.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <zip.h>

using namespace kobrix;

namespace {

using bench::settle;

void shot(const char* name)
{
    bench::screenShot(name);
}

// show() returns at once, unlike exec(), so the picture can be taken from within the same answer
// function.
void showAnd(QDialog& dialog, const char* name)
{
    dialog.show();
    shot(name);
}

void addEntry(zip_t* zip, const char* name, const QByteArray& bytes)
{
    // libzip reads the data only in zip_close, after the caller's temporary is gone. The copy
    // comes from malloc because the 1 passed below makes libzip release it with free().
    void* copy = malloc(std::size_t(bytes.size()));
    memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
    zip_file_add(zip, name, zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1), ZIP_FL_OVERWRITE);
}

// A small workbook as a spreadsheet program saves it: shared strings, a date
// cell, a mail address.
void writeWorkbook(const QString& path)
{
    int error = 0;
    zip_t* zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    addEntry(zip, "xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
             "<sheet name=\"Klasse\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    addEntry(zip, "xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    addEntry(zip, "xl/styles.xml",
             "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
    // Cells refer to these strings by position, counted from 0: 2 and 3 are Yılmaz and Can, 4 is
    // Nowak. String 5 is split into a plain and a bold run, "Le" and "na", which together make
    // Lena.
    addEntry(zip, "xl/sharedStrings.xml",
             "<sst><si><t>Name</t></si><si><t>Vorname</t></si><si><t>Yılmaz</t></si><si><t>Can</t></si>"
             "<si><t>Nowak</t></si><si><r><t>Le</t></r><r><rPr><b/></rPr><t>na</t></r></si></sst>");
    // C2 uses the second xf, a date format, so its serial 40677 means 14 May 2011. Row 3 has
    // neither a birth date nor a mail address, which shows a pupil with names alone.
    addEntry(zip, "xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
             "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" t=\"s\"><v>3</v></c>"
             "<c r=\"C2\" s=\"1\"><v>40677</v></c><c r=\"D2\" t=\"inlineStr\"><is><t>can@schule.de</t></is></c></row>"
             "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>4</v></c><c r=\"B3\" t=\"s\"><v>5</v></c></row>"
             "</sheetData></worksheet>");
    zip_close(zip);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opened without the Text flag, so line ends and bytes that are not UTF-8 reach the disk
    // unchanged.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Answers the choice dialog with its file tile, then the import dialog with
// the tick and the pick of `pfad`; `bilder` names the pictures taken.
void dateiImport(bench::OpenSchoolYear& year, StartUnterrichtScreen* hub, const QString& pfad, bool bilder,
                 DialogRunner::Answer danach = {})
{
    // The file picker's answer and the dialog answers are all set up before the import is started
    // at the end, in the order in which they are needed.
    year.platform.filePicker.answers = {pfad};
    DialogRunner::setNextAnswer([bilder](QDialog& dialog) {
        if (bilder)
            showAnd(dialog, "1_auswahl");
        // The click on the tile decides the dialog's result, which is passed on as it stands
        // rather than as a fixed code.
        dialog.findChild<QToolButton*>(QStringLiteral("ausDatei"))->click();
        return dialog.result();
    });
    DialogRunner::setNextAnswer([bilder](QDialog& dialog) {
        if (bilder)
            showAnd(dialog, "2_csv_import");
        dialog.findChild<QToolButton*>(QStringLiteral("kriterienTick"))->click();
        if (bilder)
            shot("3_csv_import_angehakt");
        // Hidden before the button is clicked, so the dialog is off the screen while the chosen
        // file is handled.
        dialog.hide();
        dialog.findChild<QPushButton*>(QStringLiteral("dateiAuswaehlen"))->click();
        return dialog.result();
    });
    // An answer for a third dialog is set only if the caller expects one, as for the unreadable
    // file below.
    if (danach)
        DialogRunner::setNextAnswer(danach);
    hub->appBar()->schuelerImportieren();
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 10, 14), QTime(10, 10)));
    auto& year = demo.year;
    // Both hooks are installed before the first screen is pushed and the class is opened.
    installHomeScreenHook();
    installClassHubHook();
    year.navigator->pushReplacement(new HomeScreen(year.timer, false));
    auto* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;
    hub->barTapped(0);
    settle();

    const QString csv = year.dir.filePath(QStringLiteral("klasse.csv"));
    // The rows differ on purpose: a full date with a mail address, a short date with a two-digit
    // year and no mail field, and a date with month 13, which does not exist. The literal is
    // broken after \x84 because the d that follows would otherwise be read as part of the hex
    // escape.
    writeFile(csv, "Nachname;Vorname;Geburt;Mail\r\n"
                   "Schmidt;Jonas;14.05.2011;jonas@schule.de\r\n"
                   "\xC3\x84"
                   "dler;Mia;3.4.12\r\n"
                   "Kaya;Elif;31.13.2011\r\n");
    dateiImport(year, hub, csv, true);
    shot("4_csv_importiert");
    // qWait keeps the event loop running for 4.2 seconds, unlike a plain sleep, so timers of the
    // screen can still fire before the next import.
    QTest::qWait(4200);

    const QString xlsx = year.dir.filePath(QStringLiteral("klasse.xlsx"));
    writeWorkbook(xlsx);
    // No pictures of the dialogs this time; they would be taken again under the same names as for
    // the CSV list.
    dateiImport(year, hub, xlsx, false);
    shot("5_xlsx_importiert");
    QTest::qWait(4200);

    const QString kaputt = year.dir.filePath(QStringLiteral("kaputt.csv"));
    // The single byte FC is ü in Latin-1 but not valid UTF-8, in contrast to the two bytes C3 84
    // in the first list. This file brings up the hint, which the extra answer photographs and
    // accepts.
    writeFile(kaputt, "Name;Vorname\r\nM\xFCller;Anna\r\n");
    dateiImport(year, hub, kaputt, false, [](QDialog& dialog) {
        showAnd(dialog, "6_hinweis");
        return int(QDialog::Accepted);
    });

    // The second way through the import: the first answer takes the tile for another class, the
    // next one handles the dialog with the list of classes.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.findChild<QToolButton*>(QStringLiteral("ausKlasse"))->click();
        return dialog.result();
    });
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.show();
        // Rows count from 0, so this picks the second class of the list; the school year has to
        // offer at least two.
        dialog.findChild<QListWidget*>(QStringLiteral("klassenListe"))->setCurrentRow(1);
        shot("7_aus_klasse");
        dialog.hide();
        dialog.findChild<QPushButton*>(QStringLiteral("uebernehmen"))->click();
        return dialog.result();
    });
    hub->appBar()->schuelerImportieren();
    settle();
    shot("8_nach_uebernahme");
    return 0;
}
