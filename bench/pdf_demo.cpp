// The PDF documents as a teacher meets them, saved as pictures and files:
// the class hub, its seating plan printed to the preview, the preview after
// "Drucken" and "Speichern" (the fake printing service), and the way back.
// Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/pdf_demo /tmp/pdf
//
// then look at the PNGs, and at the saved PDFs through pdftoppm.

#include "models/grades/noten_schnitte.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/pdf/pdf_hooks.h"
#include "screens/pdf/pdf_preview.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace kobrix;

namespace {

// Filled in main from the demo folder before anything reads it; the save answers and the file for
// the printed bytes are built on this path.
QDir g_out;

using bench::shot;

// The class's pupils in four rows of tiles with the desk in front.
void seatPupils(const QString& klassenID)
{
    auto& store = wisp::Wisp();
    auto plan = store.box<PieceData>("piecebox");
    // Tiles are keyed 0, 1, 2 and so on, so an older plan with more tiles would otherwise keep its
    // surplus ones.
    plan.clear();
    int i = 0;
    // Pupils of other classes are passed over before i is raised, so the grid and the keys have no
    // gaps.
    for (const auto& p : store.box<Pupil>("pupilbox").values()) {
        if (p->klasse != klassenID)
            continue;
        auto piece = std::make_shared<PieceData>();
        piece->pieceID = i;
        piece->sid = p->sid;
        // Positions are fractions of the plan, eight tiles to a row. Tile 10 falls in column 2 of
        // row 1: x = 0.02 + 2 * 0.12 = 0.26 and y = 0.05 + 0.17 = 0.22. The integer division in y
        // picks the row, so it must stay inside the brackets.
        piece->x = 0.02 + (i % 8) * 0.12;
        piece->y = 0.05 + (i / 8) * 0.17;
        plan.put(static_cast<std::int64_t>(i), piece);
        ++i;
    }
    // After the loop i equals the number of seated pupils, which gives the desk the next free key.
    auto desk = std::make_shared<PieceData>();
    desk->pieceID = i;
    desk->sid = PieceData::kDeskSid;
    desk->x = 0.4;
    desk->y = 0.82;
    plan.put(static_cast<std::int64_t>(i), desk);
    auto settings = store.box("settingsboxKlasse");
    settings.put("pieceHeight", 62.5);
    settings.put("pieceWidth", 87.5);
}

// One large assessment per written grade of the sample year, and the
// counts the grade book would store for them.
void gradeBookCounts()
{
    auto& store = wisp::Wisp();
    auto lnwbox = store.box<LNW>("lnwbox");
    auto settings = store.box("settingsboxKlasse");
    const Halbjahre halbjahre = Halbjahre::aus(settings);
    int hj[2] = {0, 0};
    for (const auto& e : store.box<NotenSchriftlichEintrag>("schriftlichbox").values()) {
        // Several grade entries can share one assessment. The first one met creates the record and
        // is counted; later ones find its key and are skipped, so its date alone decides the
        // half-year.
        if (lnwbox.containsKey(e->lnwID->toStdString()))
            continue;
        auto l = std::make_shared<LNW>();
        l->lnwID = e->lnwID;
        l->datum = e->datum;
        l->art = 1;
        l->kurzbezeichnung = QStringLiteral("SA");
        lnwbox.put(e->lnwID->toStdString(), l);
        // Index 0 is the first half-year; a date outside it counts towards the second.
        ++hj[halbjahre.isNowHj(1, *e->datum) ? 0 : 1];
    }
    settings.put("anzahlSa_hj1", hj[0]);
    settings.put("anzahlSa_hj2", hj[1]);
    settings.put("anzahlUB_hj1", hj[0] + 1);
    settings.put("anzahlUB_hj2", hj[1] + 1);
    settings.put("anzahlEx_hj1", 1);
    settings.put("nurFixeNotenZeigen", false);
}

// The name must be the object name of a tool button inside the page: findChild returns null
// otherwise, and the callers click the result directly.
QToolButton* button(QWidget* page, const char* name)
{
    return page->findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2027, 1, 3), QTime(10, 10)));
    auto& year = demo.year;
    g_out = bench::demoFolder();
    installClassHubHook();
    installPdfHooks();
    year.platform.printService.printAnswers = {true};
    // The list is replaced ahead of each later save, so that each save is given its own file name.
    year.platform.printService.saveAnswers = {g_out.filePath(QStringLiteral("gespeichert.pdf"))};

    year.window.resize(1280, 800);
    year.window.show();
    auto* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;
    seatPupils(*year.klassen[0]->klassenID);
    shot(&year.window, "1_hub");

    // Three quarters of the window, 960 by 600 at the size set above.
    hubHooks().printSitzplan(hub, year.window.width() * 0.75, year.window.height() * 0.75);
    // The cast yields null when the top page is of another type, which is how a print call that
    // opened no preview is noticed.
    auto* preview = qobject_cast<PdfPreviewPage*>(year.navigator->top());
    if (!preview) {
        std::fputs("no preview opened\n", stderr);
        return 1;
    }
    shot(&year.window, "2_vorschau_sitzplan");
    button(preview, "printButton")->click();
    button(preview, "saveButton")->click();
    shot(&year.window, "3_nach_drucken_speichern");
    // A reference, so the names printed near the end include those of the later saves.
    const auto& fake = year.platform.printService;
    std::printf("print jobs: %s; offered file names: %s\n", qPrintable(fake.jobNames.join(QStringLiteral(", "))),
                qPrintable(fake.savedNames.join(QStringLiteral(", "))));
    // Writes the bytes of the first print job only; the file is closed when the QFile leaves this
    // block.
    if (!fake.printed.isEmpty()) {
        QFile printed(g_out.filePath(QStringLiteral("gedruckt.pdf")));
        if (printed.open(QIODevice::WriteOnly))
            printed.write(fake.printed.first());
    }

    button(preview, "titleBack")->click();
    shot(&year.window, "4_zurueck");

    // Must come before the grade overview is requested, so that the counts are already in the
    // store.
    gradeBookCounts();
    hubHooks().printPdfNoten(hub);
    // The first preview has been left through its back button, so the pointer is fetched anew from
    // the navigator.
    preview = qobject_cast<PdfPreviewPage*>(year.navigator->top());
    if (!preview) {
        std::fputs("no preview of the grade overview opened\n", stderr);
        return 1;
    }
    shot(&year.window, "5_vorschau_noten");
    year.platform.printService.saveAnswers = {g_out.filePath(QStringLiteral("noten.pdf"))};
    button(preview, "saveButton")->click();
    wisp::Wisp().box("settingsboxKlasse").put("mdlDatumZeigen", true);
    year.platform.printService.saveAnswers = {g_out.filePath(QStringLiteral("noten_ohne_datum.pdf"))};
    button(preview, "saveButton")->click();
    std::printf("offered file names: %s\n", qPrintable(fake.savedNames.join(QStringLiteral(", "))));
    button(preview, "titleBack")->click();
    std::printf("top page after the way back: %s\n", qPrintable(year.navigator->top()->objectName()));
    return 0;
}
