// The class hub as a teacher meets it, saved as pictures: the home screen,
// a class opened as a tile tap opens it, the five pages, the half-year
// button, the date arrows, the plan edit mode, the pupil info panel, and the
// way back to the home screen. Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/hub_demo /tmp/hub

#include "models/folders/folder_move_hooks.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "screens/home/home_screen.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/schuelerinfo/schuelerinfo_widget.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QTest>

#include <cstdio>

using namespace kobrix;
using bench::settle;
using bench::shot;

int main(int argc, char** argv)
{
    // A Wednesday during the third lesson (09:45 to 10:30).
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 10, 14), QTime(10, 10)));
    auto& year = demo.year;
    installHomeScreenHook();
    installClassHubHook();

    year.navigator->pushReplacement(new HomeScreen(year.timer, false));
    shot(&year.window, "1_home");

    auto* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;
    shot(&year.window, "2_hub_klassenzimmer");
    for (int seite : {0, 1, 3, 4}) {
        hub->barTapped(seite);
        shot(&year.window, QStringLiteral("3_hub_seite%1").arg(seite).toLatin1().constData());
    }
    hub->barTapped(3);
    hub->halbjahrWeiter();
    hub->halbjahrWeiter();
    shot(&year.window, "4_hub_noten_hj2");
    hub->barTapped(2);
    hub->datumZurueck();
    shot(&year.window, "5_hub_datum_zurueck");
    hub->sitzplanUmschalten();
    shot(&year.window, "6_hub_sitzplan_bearbeiten");
    hub->sitzplanUmschalten();

    // The info panel of the first pupil of the class, with a reset carry.
    const auto pupils = wisp::Wisp().box<Pupil>("pupilbox");
    qint64 sid = -1;
    for (const auto& p : pupils.values())
        if (p->klasse == year.klassen[0]->klassenID) {
            sid = p->sid;
            break;
        }
    auto carry = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(QDate(2026, 10, 11)), 1);
    carry->anzahl = -1;
    wisp::Wisp()
        .box<KlassenbuchEintrag>("klassenbuchbox")
        .put(klassenbuchKey(*carry->datum, sid, 1).toStdString(), carry);
    {
        SchuelerInfoWidget panel(sid);
        panel.resize(panel.sizeHint().expandedTo(QSize(800, 480)));
        panel.show();
        shot(&panel, "7_schuelerinfo");
        SchuelerInfoWidgetOhneNoten ohne(sid);
        ohne.resize(ohne.sizeHint().expandedTo(QSize(800, 480)));
        ohne.show();
        shot(&ohne, "8_schuelerinfo_ohne_noten");
    }

    hub->zurueck();
    settle();
    shot(&year.window, "9_zurueck_home");
    std::printf("top page after the way back: %s\n", qPrintable(year.navigator->top()->objectName()));
    return 0;
}
