// The evaluation of a written assessment as a teacher meets it, saved as
// pictures: the assessment menu opened from the grade book's head, the
// evaluation host after "Aufgaben & Punkte" on its four pages, the make-up
// date dialog, and the way back. Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/lnw_auswertung_demo /tmp/lnw

#include "models/folders/change_to_class.h"
#include "models/lnw/create_lnw.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/noten/einzelpunkte_screen.h"
#include "screens/noten/lnw_auswertung_screen.h"
#include "screens/noten/lnw_hooks.h"
#include "styles/light_theme.h"
#include "support/demo_shots.h"
#include "support/open_school_year.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QDialog>
#include <QToolButton>

#include <cstdio>

using namespace kobrix;
using bench::shot;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LightTheme::apply(app);
    bench::demoFolder() = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(bench::demoFolder().path());
    ScopedAppClock clock([] { return QDateTime(QDate(2026, 12, 10), QTime(10, 10)); });
    bench::OpenSchoolYear year;
    installClassHubHook();
    installAuswahlLnwMenue();
    installLnwSeiten();
    installEinzelpunkteScreens();
    year.window.resize(1280, 800);
    year.window.show();
    changeToClass(year.navigator->top(), year.klassen[0], year.timer);
    QWidget* hub = year.navigator->top();

    LnwFormDaten daten;
    daten.art = 5;
    daten.datum = RecordDateTime::startOfDay(QDate(2026, 12, 2));
    const QString id = lnwSpeichern(daten, std::nullopt);

    // The menu, pictured and answered with "Aufgaben & Punkte".
    DialogRunner::setNextAnswer([](QDialog& d) {
        d.resize(d.sizeHint().expandedTo(QSize(560, 300)));
        d.show();
        shot(&d, "1_menue");
        d.findChild<QToolButton*>(QStringLiteral("aufgabenPunkte"))->click();
        d.hide();
        return d.result();
    });
    hubHooks().auswahlLnwMenue(hub, id, year.timer);
    auto* host = qobject_cast<LnwAuswertungScreen*>(year.navigator->top());
    if (!host) {
        std::fputs("the evaluation host did not open\n", stderr);
        return 1;
    }
    const char* namen[4] = {"2_seite0_punkte", "3_seite1_schluessel", "4_seite2_nachschrift_punkte",
                            "5_seite3_nachschrift_schluessel"};
    for (int seite = 0; seite < 4; ++seite) {
        host->seitenwahl(seite);
        shot(&year.window, namen[seite]);
    }
    DialogRunner::setNextAnswer([](QDialog& d) {
        d.resize(d.sizeHint());
        d.show();
        shot(&d, "6_datum_nachschrift");
        d.hide();
        return int(QDialog::Rejected);
    });
    host->datenKachel();
    host->zurueck();
    shot(&year.window, "7_zurueck_seite1");
    host->zurueck();
    bench::settle();
    shot(&year.window, "8_zurueck_klasse");
    std::printf("top page after the way back: %s\n", qPrintable(year.navigator->top()->objectName()));
    return 0;
}
