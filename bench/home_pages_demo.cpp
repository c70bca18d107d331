// Home pages 1 and 3 with data, saved as pictures of the screen: the week
// plan with planned and ticked topics, a field being typed in, the
// substitution page with its list and balance, the substitution form, and
// the lesson topics dialog of an open class; last the home screen of a
// school year without classes.
// Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/home_pages_demo /tmp/home

#include "models/box_keys.h"
#include "models/records/klasse_data.h"
#include "models/records/record_keys.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/vertretung_data.h"
#include "screens/home/home_app_bar.h"
#include "screens/home/home_screen.h"
#include "screens/home/wochenplan_screen.h"
#include "screens/home/wochenplan_widget.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/stundenthema/edit_stundenplanung.h"
#include "screens/vertretung/edit_vertretung.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/paged_view.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

using namespace kobrix;

namespace {

using bench::settle;

void shot(const char* name)
{
    bench::screenShot(name);
}

void addVertretung(const QDate& tag, qint64 wert, const char* stufe, const char* buchstabe)
{
    auto box = wisp::Wisp().box<VertretungData>(boxnames::kVertretungsbox);
    auto e = std::make_shared<VertretungData>();
    e->datum = RecordDateTime(QDateTime(tag, QTime(8, 0)));
    e->wert = wert;
    e->stufe = QString::fromUtf8(stufe);
    e->buchstabe = QString::fromUtf8(buchstabe);
    const auto key = box.add(e);
    e->vID = key;
    box.put(key, e);
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 10, 14), QTime(10, 10)));
    auto& year = demo.year;
    installHomeScreenHook();

    // Topics of this week: some planned, some ticked.
    auto themen = wisp::Wisp().box<Stundenthema>(boxnames::kStundenthemabox);
    const auto plan = wisp::Wisp().box<StundenplanData>(boxnames::kStundenplanbox);
    const char* texte[] = {"Bruchrechnung: Kürzen und Erweitern", "Gedichtanalyse", "Photosynthese", "Present Perfect",
                           "Die Französische Revolution"};
    int n = 0;
    for (int tag = 1; tag <= 5; ++tag) {
        const QDate datum = QDate(2026, 10, 12).addDays(tag - 1);
        for (int p = 0; p < 3; ++p) {
            const auto slot = plan.get(std::int64_t(tag * 100 + p));
            if (!slot || !slot->klassenID)
                continue;
            auto t = std::make_shared<Stundenthema>();
            t->content = QString::fromUtf8(texte[n % 5]);
            t->datum = RecordDateTime::startOfDay(datum);
            t->klassenID = slot->klassenID;
            t->erledigt = n % 3 == 0;
            t->hausaufgabe = QString();
            t->erinnerung = QString();
            themen.put(stundenthemaKey(*slot->klassenID, datum).toStdString(), t);
            ++n;
        }
    }
    wisp::Wisp().box<VertretungData>(boxnames::kVertretungsbox).clear();
    write(wisp::Wisp().box(boxnames::kSettingsbox), settingskeys::kLastAbrechnung,
          RecordDateTime::startOfDay(QDate(2026, 5, 1)));
    addVertretung(QDate(2026, 5, 12), 3, "7", "b");
    addVertretung(QDate(2026, 5, 20), 2, "Aufsicht", "");
    addVertretung(QDate(2026, 6, 3), -2, "9", "a");
    addVertretung(QDate(2026, 7, 1), 4, "10", "c");
    addVertretung(QDate(2026, 9, 15), 1, "5", "d");
    addVertretung(QDate(2026, 10, 6), -1, "Sonstiges", "");

    auto* home = new HomeScreen(year.timer, false);
    year.navigator->pushReplacement(home);
    settle();
    // The bottom bar's tap, as the user does it.
    emit home->bottomBar()->tapped(1);
    shot("1_wochenplan");
    auto* plan1 = home->findChild<WochenplanWidget*>();
    if (plan1 && !plan1->eintraege(2).empty()) {
        QPlainTextEdit* feld = plan1->eintraege(2).front()->thema();
        feld->setFocus();
        feld->moveCursor(QTextCursor::End);
        QTest::keyClicks(feld, QStringLiteral(" mit Beispielen"));
        home->newTime();
        shot("2_wochenplan_tippen");
    }
    emit home->bottomBar()->tapped(3);
    shot("3_vertretungen");
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.show();
        dialog.findChild<QComboBox*>(QStringLiteral("stunden"))->setCurrentText(QStringLiteral("2"));
        shot("4_vertretung_neu");
        return int(QDialog::Rejected);
    });
    emit home->appBar()->vertretungRequested();
    settle();

    // The lesson topics dialog over the first class opened.
    installClassHubHook();
    if (!bench::openFirstClass(year))
        return 1;
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.show();
        shot("5_stundenthema");
        return int(QDialog::Rejected);
    });
    createEditPlanungScreen(year.navigator->top());
    settle();

    // The first screen of a new school year: no classes, no bell schedule.
    wisp::Wisp().box<StundenplanData>(boxnames::kStundenplanbox).clear();
    wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox).clear();
    wisp::Wisp().box<StundentafelEintrag>(boxnames::kStundentafelbox).clear();
    year.navigator->pushReplacement(new HomeScreen(year.timer, false));
    shot("6_ohne_klassen");
    return 0;
}
