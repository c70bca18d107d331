// The points tables and the points screens of a task-scored and of an
// exam-part assessment for a class of the demo school year, saved as
// pictures: the tables with points for every pupil at the start and
// scrolled sideways and down (1280 × 800, then 760 × 560); the screens as
// the points page after typing, keypad taps, an undo and
// with the menu collapsed. Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/einzelpunkte_demo /tmp/einzelpunkte

#include "models/lnw/create_lnw.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "support/demo_shots.h"
#include "support/open_school_year.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

using namespace kobrix;

namespace {

// Points for every entry of the assessment: a spread of values, some empty.
void punkteEintragen(const QString& id, bool pruefungsteile)
{
    auto box = wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    int i = 0;
    for (const auto& e : box.values()) {
        if (!e || e->lnwID != id || !e->einzelpunkte)
            continue;
        auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
        NumberGrid& raster = *kopie->einzelpunkte;
        for (int t = 0; t < raster.size(); ++t) {
            for (int s = 0; s < raster[t].size(); ++s) {
                if (pruefungsteile)
                    raster[t][s] = s == 2 ? -1.0 : (s == 0 && t == 1 ? double((i * 7 + 3) % 21) : 1 + (i + t + s) % 6);
                else
                    raster[t][s] = (i + t + s) % 7 == 0 ? -1.0 : double((i * 3 + t + s) % 5) + ((i + s) % 2) * 0.5;
            }
        }
        if (i == 4)
            kopie->geloescht = true;
        box.put(schriftlichKey(id, *e->sid).toStdString(), kopie);
        ++i;
    }
}

void zeigen(const QString& id, const EinzelpunkteVariante& variante, const char* name)
{
    EinzelpunkteTable table(variante, id);
    table.resize(1280, 800);
    table.show();
    table.model().oeffnen();
    punkteEintragen(id, variante.pruefungsteile);
    table.refresh();
    table.model().setAuswahl({2, 1, 1, 0});
    bench::shot(&table, QByteArray(QByteArray(name) + "_1_start").constData());
    // A smaller window, so that the body scrolls sideways too.
    table.resize(760, 560);
    table.refresh();
    table.table().setScrollPosition({300, 300});
    bench::shot(&table, QByteArray(QByteArray(name) + "_2_gescrollt").constData());
}

void taste(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
}

// The points screen of the assessment: typed values, keypad taps, an undo,
// then the menu collapsed and the direction down the rows.
void bildschirm(const QString& id, const EinzelpunkteVariante& variante, RestartableTimer& timer, const char* name)
{
    QWidget host;
    host.resize(1280, 800);
    auto* s = new EinzelpunkteScreen(variante, id, timer, &host);
    s->resize(host.size());
    host.show();
    bench::settle();
    s->model().setAuswahl({0, 0, 0, 0});
    for (int k : {Qt::Key_3, Qt::Key_Tab, Qt::Key_4, Qt::Key_Comma, Qt::Key_Tab})
        taste(s, k, k == Qt::Key_Tab ? QString() : QString(QChar(k)));
    s->kachelTippen(2);
    s->kachelTippen(3);
    s->rueckgaengig();
    bench::shot(&host, QByteArray(QByteArray(name) + "_3_bildschirm").constData());
    wisp::Wisp().box("settingsboxKlasse").put("notenMenu", false);
    wisp::Wisp().box("settingsboxKlasse").put("punkteGeheNachUnten", true);
    bench::shot(&host, QByteArray(QByteArray(name) + "_4_menu_zu").constData());
    wisp::Wisp().box("settingsboxKlasse").put("notenMenu", true);
    wisp::Wisp().box("settingsboxKlasse").put("punkteGeheNachUnten", false);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::startDemo(app, argc, argv);
    // Each reading a millisecond later: the two assessments get ids of their own.
    qint64 ms = 0;
    ScopedAppClock clock([&ms] { return QDateTime(QDate(2026, 10, 14), QTime(10, 10)).addMSecs(ms++); });
    bench::OpenSchoolYear year;
    installClassHubHook();
    if (!bench::openFirstClass(year))
        return 1;
    wisp::Wisp().box("settingsboxKlasse").put("oberstufe", false);

    LnwFormDaten daten;
    daten.datum = RecordDateTime::startOfDay(QDate(2026, 10, 20));
    const QString aufgaben = lnwSpeichern(daten, std::nullopt);
    lnwAendern(aufgaben, [](LNW& l) { l.aufgaben = {{2, 2, 2}, {4, 3.5}, {6}, {1, 1, 1, 1, 1, 1}, {3, 3}, {5}}; });
    const QString fs = lnwSpeichern(daten, std::nullopt);
    lnwAendern(fs, [](LNW& l) {
        l.modus = true;
        l.aufgaben = {{0.4, -1, 1}, {0.3, 20, 2}, {0.2, -1, 4}, {0.1, 10, 3}};
    });
    zeigen(aufgaben, einzelpunkte::kAufgaben, "aufgaben");
    zeigen(fs, einzelpunkte::kPruefungsteile, "pruefungsteile");
    bildschirm(aufgaben, einzelpunkte::kAufgaben, year.timer, "aufgaben");
    bildschirm(fs, einzelpunkte::kPruefungsteile, year.timer, "pruefungsteile");
    return 0;
}
