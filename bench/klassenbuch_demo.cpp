// The class register's dialogs as a teacher meets them, saved as pictures of
// the whole screen: the pupil info panel of a class, a tap on its tile, the
// choice dialog, a new entry on a picked day, a reset and its undoing; then
// the consequence, measure, reminder list and new-reminder dialogs. Run under
// Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/klassenbuch_demo /tmp/kb

#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/pupil.h"
#include "models/records/store_box_access.h"
#include "screens/home/home_screen.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/klassenbuch/auswahl_klassenbuch.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/erinnerung_dialoge.h"
#include "screens/klassenbuch/klassenbuch_hooks_install.h"
#include "screens/klassenbuch/pop_up_konsequenz.h"
#include "screens/klassenbuch/pop_up_massnahme.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "screens/schuelerinfo/schuelerinfo_widget.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/shell/navigator.h"
#include "ui/shell/snack_bar.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace kobrix;

namespace {

void settle(int ms = 250)
{
    QTest::qWait(ms);
}

// The whole screen, once a dialog opened on a timer has had time to show.
void shot(const char* name)
{
    settle();
    bench::screenShot(name);
}

// Runs `step` on the modal dialog that opens next (once it shows).
void next(std::function<void(QDialog*)> step)
{
    QTimer::singleShot(400, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fputs("no dialog showed\n", stderr);
            return;
        }
        step(dialog);
    });
}

template <class T> T* child(QDialog* d, const char* name)
{
    return d->findChild<T*>(QString::fromLatin1(name));
}

void kachel(int nummer)
{
    next([nummer](QDialog* d) {
        shot(nummer == 1 ? "2_auswahl" : nummer == 2 ? "5_auswahl_reset" : "7_auswahl_undo");
        if (nummer == 1)
            next([](QDialog* picker) {
                picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 10, 12));
                shot("3_datum");
                picker->accept();
            });
        child<QPushButton>(d, nummer == 1 ? "tile1" : nummer == 2 ? "tile2" : "tile3")->click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 10, 14), QTime(10, 10)));
    auto& year = demo.year;
    installClassHubHook();
    installHomeScreenHook();
    installMessageHooks();
    installKlassenbuchHooks();
    year.window.resize(1280, 800);
    year.window.show();

    auto* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;
    const auto pupils = wisp::Wisp().box<Pupil>("pupilbox");
    qint64 sid = -1;
    for (const auto& p : pupils.values())
        if (p->klasse == year.klassen[0]->klassenID) {
            sid = p->sid;
            break;
        }
    auto klassenbuch = wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox");
    StoreBoxAccess access(klassenbuch);
    for (const QDate& day : {QDate(2026, 9, 21), QDate(2026, 10, 5)})
        putKlassenbuchEintrag(access, std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), 1));

    // Info panel -> tile "Fehltage" -> "neuer \nEintrag" on 12 Oct, then reset, then undo.
    next([sid](QDialog* info) {
        shot("1_info");
        auto* panel = info->findChild<SchuelerInfoWidget*>();
        kachel(1);
        panel->kachelTap(1);
        shot("4_nach_neuem_eintrag");
        kachel(2);
        panel->kachelTap(1);
        shot("6_nach_reset");
        kachel(3);
        panel->kachelTap(1);
        shot("8_nach_undo");
        std::printf("count after undo: %s\n",
                    qPrintable(klassenbuch::panelText(
                        QStringLiteral("Fehltage"),
                        klassenbuch::zaehle(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"), sid, 1))));
        info->accept();
    });
    createSchuelerInfo(hub, sid);

    next([](QDialog* d) {
        d->findChild<EintragDialogRahmen*>()->waehle(2);
        shot("9_konsequenz");
        d->reject();
    });
    popupKonsequenz(hub, QDate(2026, 10, 14), sid);

    next([](QDialog* d) {
        d->findChild<EintragDialogRahmen*>()->waehle(2);
        child<QPushButton>(d, "uhrzeit")->setText(QStringLiteral("opt."));
        shot("10_massnahme");
        next([](QDialog* picker) {
            shot("11_massnahme_datum");
            picker->accept();
        });
        child<QPushButton>(d, "datum")->click();
        shot("12_massnahme_datum_gesetzt");
        d->reject();
    });
    popupMassnahme(hub, QDate(2026, 10, 14), sid);

    putKlassenbuchEintrag(access,
                          std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(QDate(2026, 10, 13)),
                                                               KlassenbuchEintrag::kHausaufgabe));
    next([sid](QDialog* d) {
        shot("13_erinnerungen");
        next([](QDialog* add) {
            shot("14_erinnerung_neu");
            add->reject();
        });
        popupErinnerung(d, sid);
        d->accept();
    });
    createErinnerungsListe(hub, sid);

    // The register table (hub page 1) and the weekly report (home page 2) in
    // two window sizes, light and dark.
    auto settings = wisp::Wisp().box("settingsbox");
    const QSize groessen[] = {QSize(1600, 1000), QSize(1024, 600)};
    hub->barTapped(1);
    for (const QSize& g : groessen) {
        year.window.resize(g);
        shot(QStringLiteral("15_klassenbuch_%1").arg(g.width()).toLatin1().constData());
    }
    hub->zurueck();
    settle();
    for (const char* theme : {"", "dark"}) {
        settings.put("theme", theme);
        for (const char* key : {"abwesenheitZeigen", "spaetZeigen", "jokerZeigen", "materialZeigen"})
            settings.put(key, true);
        year.navigator->pushReplacement(new HomeScreen(year.timer, false));
        settle();
        auto* home = qobject_cast<HomeScreen*>(year.navigator->top());
        if (!home) {
            std::fputs("the home screen did not open\n", stderr);
            return 1;
        }
        // A week of the year with entries of every kind.
        home->jumpToWeek(QDateTime(QDate(2026, 10, 26), QTime(0, 0)));
        emit home->bottomBar()->tapped(2);
        for (const QSize& g : groessen) {
            year.window.resize(g);
            shot(QStringLiteral("16_wochenbericht_%1_%2")
                     .arg(g.width())
                     .arg(QString::fromLatin1(*theme ? theme : "hell"))
                     .toLatin1()
                     .constData());
        }
    }
    return 0;
}
