// The evaluation of a written assessment as a teacher meets it, saved as
// pictures: the assessment menu opened from the grade book's head, the
// evaluation host after "Aufgaben & Punkte" on its four pages, the make-up
// date dialog, and the way back; then the host of an assessment graded by
// exam parts on its two results pages. Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/lnw_auswertung_demo /tmp/lnw

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/folders/change_to_class.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "screens/lnw/lnw_hooks.h"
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

    // Exam parts: a text by content and language, 30 BE and 20 BE; the first
    // pupil writes at the make-up date. The grades are stored as the points
    // grid stores them.
    daten.datum = RecordDateTime::startOfDay(QDate(2026, 12, 3));
    const QString fsId = lnwSpeichern(daten, std::nullopt);
    lnwAendern(fsId, [](LNW& l) {
        l.modus = true;
        l.inhaltprozent = 0.4;
        l.aufgaben = NumberGrid{{0.5, -1, 1}, {0.3, 30, 2}, {0.2, 20, 4}};
        l.aufgabenNT = l.aufgaben;
        l.schluesselNT = l.schluessel;
    });
    wisp::Wisp().box("settingsboxKlasse").put(QString(QStringLiteral("lnw_") + fsId).toStdString(), true);
    auto schriftlich = wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    const NumberGrid leer{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    const QString klasse = read(wisp::Wisp().box("settingsboxKlasse"), klassekeys::kKlassenID);
    int n = 0;
    for (const auto& p : wisp::Wisp().box<Pupil>("pupilbox").values()) {
        if (!p || p->klasse.value_or(QString()) != klasse)
            continue;
        auto e = std::make_shared<NotenSchriftlichEintrag>(fsId, daten.datum, p->sid, 5, -1);
        const NumberGrid punkte{{double(1 + n % 5), double(1 + (n + 2) % 5), -1},
                                {double(10 + 3 * (n % 7)), -1, -1},
                                {double(8 + n % 12), -1, -1}};
        e->nachschrift = n == 0;
        e->geloescht = false;
        e->einzelpunkte = n == 0 ? leer : punkte;
        e->einzelpunkteNT = n == 0 ? punkte : leer;
        schriftlich.put(schriftlichKey(fsId, p->sid).toStdString(), e);
        ++n;
    }
    refreshGrades(fsId, einzelpunkte::kPruefungsteile);
    refreshGrades(fsId, einzelpunkte::kPruefungsteileNT);
    auto* fsHost = new LnwAuswertungScreen(fsId, true, year.timer);
    year.navigator->push(fsHost);
    fsHost->seitenwahl(1);
    shot(&year.window, "9_fs_seite1_ergebnisse");
    fsHost->seitenwahl(3);
    shot(&year.window, "10_fs_seite3_nachtermin");
    return 0;
}
