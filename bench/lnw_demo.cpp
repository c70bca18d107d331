// The set-up of a written assessment as a teacher meets it, saved as
// pictures: the form for a new and for an existing assessment, and the two
// set-up dialogs of both dates, in a window of 1280 × 800 and of 1024 × 600.
// Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/lnw_demo /tmp/lnw

#include "models/lnw/create_lnw.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/lnw/bepunktung_festlegen.h"
#include "screens/lnw/create_lnw.h"
#include "screens/lnw/pruefungsteile_festlegen.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace kobrix;

namespace {

// Runs `open`, which shows a modal dialog, saves the screen once the dialog
// is up, and closes it.
void shotModal(const QString& name, const std::function<void()>& open)
{
    QTimer::singleShot(400, [name] {
        bench::screenShot(name.toUtf8().constData());
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 10, 14), QTime(10, 10)));
    auto& year = demo.year;
    installClassHubHook();
    installLnwHooks();
    year.window.move(0, 0);
    QWidget* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;

    LnwFormDaten daten;
    daten.art = 2;
    daten.datum = RecordDateTime::startOfDay(QDate(2026, 10, 20));
    daten.gewichtung = 2;
    const QString id = lnwSpeichern(daten, std::nullopt);
    lnwAendern(id, [](LNW& l) {
        l.modus = false;
        l.aufgaben = {{2, 2, 2}, {4, 3.5}, {6}, {1, 1, 1, 1, 1, 1}};
        l.aufgabenNT = NumberGrid{{2, 2, 2}, {3, 3, 3}, {2, 2, 2}};
        l.schluesselNT = l.schluessel;
    });
    daten.art = 5;
    const QString fs = lnwSpeichern(daten, std::nullopt);
    lnwAendern(fs, [](LNW& l) {
        l.modus = true;
        l.aufgaben = {{0.4, -1, 1}, {0.3, 20, 2}, {0.3, -1, 4}};
        l.aufgabenNT = NumberGrid{{0.4, -1, 1}, {0.4, -1, 1}, {0.2, -1, 2}};
        l.schluesselNT = l.schluessel;
    });

    for (const QSize size : {QSize(1280, 800), QSize(1024, 600)}) {
        year.window.showNormal();
        year.window.resize(size);
        bench::settle();
        const QString tag = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        shotModal(QStringLiteral("1_lnw_neu") + tag, [hub] { createLNW(hub); });
        shotModal(QStringLiteral("2_lnw_bearbeiten") + tag, [hub, id] { createLNW(hub, id); });
        shotModal(QStringLiteral("3_bepunktung") + tag, [hub, id] { createBepunktungFestlegenNeu(hub, id); });
        shotModal(QStringLiteral("4_bepunktung_nt") + tag, [hub, id] { createBepunktungFestlegenNT(hub, id); });
        shotModal(QStringLiteral("5_pruefungsteile") + tag, [hub, fs] { createPruefungsteileFestlegen(hub, fs); });
        shotModal(QStringLiteral("6_pruefungsteile_nt") + tag, [hub, fs] { createPruefungsteileFestlegenNT(hub, fs); });
    }
    return 0;
}
