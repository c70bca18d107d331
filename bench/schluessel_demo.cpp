// The key pages of an assessment as a teacher meets them, saved as pictures:
// the make-up page of a grade class with its statistics and key, a key row
// chosen and adjusted, the default key saved and loaded, the same page in an
// upper-school class; the main date's page in both scales at 1920 × 1080 and
// 1280 × 720; the grade distribution chart in a window of its own; the
// results pages of an assessment graded by exam parts (one part by content
// and language, two in BE) for both dates, both scales and both sizes. Run under
// Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/schluessel_demo /tmp/schluessel

#include "models/folders/box_sets.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/schluessel_werte.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/schluessel/schluessel_screen.h"
#include "styles/light_theme.h"
#include "support/demo_shots.h"
#include "ui/noten_verteilung_chart.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace kobrix;
using bench::shot;

namespace {

const QString kId = QStringLiteral("2026-11-20 10:00:00.000002_2");

void fuellen()
{
    auto& store = wisp::Wisp();
    auto l = std::make_shared<LNW>();
    l->lnwID = kId;
    l->datum = RecordDateTime::startOfDay(QDate(2026, 11, 20));
    l->art = 2;
    l->modus = false;
    l->aufgaben = {{4, 4, 4}, {4, 4}, {2, 2}};
    l->aufgabenNT = NumberGrid{{4, 4, 4}, {4, 4}, {2, 2}};
    l->schluessel = standardSchluessel();
    l->schluesselNT = standardSchluessel();
    store.box<LNW>("lnwbox").put(kId.toStdString(), l);
    const char* namen[][2] = {{"Ärger", "Paula"},
                              {"Adler", "Jonas"},
                              {"Becker", "Lina"},
                              {"Yilmaz", "Can"},
                              {"Schmidt", "Maximilian-Alexander"},
                              {"Huber", "Eva"}};
    const double punkte[] = {22, 17.5, 12, 9, 5.5, 14};
    auto pupils = store.box<Pupil>("pupilbox");
    auto schriftlich = store.box<NotenSchriftlichEintrag>("schriftlichbox");
    for (int s = 0; s < 6; ++s) {
        auto p = std::make_shared<Pupil>(QString(), QString::fromUtf8(namen[s][0]), QString::fromUtf8(namen[s][1]));
        p->sid = s + 1;
        pupils.put(static_cast<std::int64_t>(s + 1), p);
        auto e = std::make_shared<NotenSchriftlichEintrag>(kId, *l->datum, s + 1, 2, -1);
        e->nachschrift = true;
        e->geloescht = s == 5;
        const double rest = std::max(0.0, punkte[s] - 12);
        e->einzelpunkteNT =
            NumberGrid{{std::min(4.0, punkte[s]), std::min(4.0, std::max(0.0, punkte[s] - 4)),
                        std::min(4.0, std::max(0.0, punkte[s] - 8))},
                       {std::min(4.0, rest), std::min(4.0, std::max(0.0, rest - 4))},
                       {std::min(2.0, std::max(0.0, rest - 8)), std::max(0.0, std::min(2.0, rest - 10))}};
        schriftlich.put(schriftlichKey(kId, s + 1).toStdString(), e);
    }
    // Pupils who wrote at the main date: points of 24 spread over the grades.
    const char* haupt[][2] = {{"Berger", "Tom"},  {"Celik", "Aylin"}, {"Dietrich", "Lea"}, {"Engel", "Ben"},
                              {"Fischer", "Mia"}, {"Graf", "Noah"},   {"Kaya", "Elif"},    {"Lang", "Paul"}};
    const double hauptPunkte[] = {23, 20.5, 18, 16, 14.5, 12, 9.5, 21};
    for (int s = 0; s < 8; ++s) {
        auto p = std::make_shared<Pupil>(QString(), QString::fromUtf8(haupt[s][0]), QString::fromUtf8(haupt[s][1]));
        p->sid = s + 11;
        pupils.put(static_cast<std::int64_t>(s + 11), p);
        auto e = std::make_shared<NotenSchriftlichEintrag>(kId, *l->datum, s + 11, 2, -1);
        e->nachschrift = false;
        e->geloescht = false;
        const double x = hauptPunkte[s];
        e->einzelpunkte =
            NumberGrid{{std::min(4.0, x), std::min(4.0, std::max(0.0, x - 4)), std::min(4.0, std::max(0.0, x - 8))},
                       {std::min(4.0, std::max(0.0, x - 12)), std::min(4.0, std::max(0.0, x - 16))},
                       {std::min(2.0, std::max(0.0, x - 20)), std::max(0.0, std::min(2.0, x - 22))}};
        schriftlich.put(schriftlichKey(kId, s + 11).toStdString(), e);
    }
}

const QString kFsId = QStringLiteral("2026-11-21 10:00:00.000003_2");

// An assessment graded by exam parts: a text by content and language, a
// listening part of 30 BE and a mediation of 20 BE; eight pupils at the main
// date, three at the make-up date, one of them not counted. The grades are
// stored as the points grid stores them.
void fuellenFs()
{
    auto& store = wisp::Wisp();
    auto l = std::make_shared<LNW>();
    l->lnwID = kFsId;
    l->datum = RecordDateTime::startOfDay(QDate(2026, 11, 21));
    l->art = 2;
    l->modus = true;
    l->inhaltprozent = 0.4;
    l->aufgaben = NumberGrid{{0.5, -1, 1}, {0.3, 30, 2}, {0.2, 20, 4}};
    l->aufgabenNT = l->aufgaben;
    l->schluessel = standardSchluessel();
    l->schluesselNT = standardSchluessel();
    store.box<LNW>("lnwbox").put(kFsId.toStdString(), l);
    auto schriftlich = store.box<NotenSchriftlichEintrag>("schriftlichbox");
    // content, language, BE of 30, BE of 20 per pupil (sid 11 to 18), -1 empty.
    const double haupt[][4] = {{1, 2, 28, 19}, {2, 2, 25, 15},  {3, 2, 20, 12}, {2, 3, 22.5, 16},
                               {4, 4, 14, 9},  {3, -1, 18, 11}, {5, 4, 8, 6},   {2, 1, 27, 18}};
    for (int s = 0; s < 8; ++s) {
        auto e = std::make_shared<NotenSchriftlichEintrag>(kFsId, *l->datum, s + 11, 2, -1);
        e->nachschrift = false;
        e->geloescht = false;
        e->einzelpunkte = NumberGrid{{haupt[s][0], haupt[s][1], -1}, {haupt[s][2], -1, -1}, {haupt[s][3], -1, -1}};
        schriftlich.put(schriftlichKey(kFsId, s + 11).toStdString(), e);
    }
    const double nach[][4] = {{2, 3, 24, 14}, {4, 5, 12, 8}, {1, 1, 29, 20}};
    for (int s = 0; s < 3; ++s) {
        auto e = std::make_shared<NotenSchriftlichEintrag>(kFsId, *l->datum, s + 1, 2, -1);
        e->nachschrift = true;
        e->geloescht = s == 2;
        e->einzelpunkte = NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
        e->einzelpunkteNT = NumberGrid{{nach[s][0], nach[s][1], -1}, {nach[s][2], -1, -1}, {nach[s][3], -1, -1}};
        schriftlich.put(schriftlichKey(kFsId, s + 1).toStdString(), e);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LightTheme::apply(app);
    bench::demoFolder() = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(bench::demoFolder().path());
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    auto& store = wisp::Wisp();
    registerRecordAdapters(store);
    store.init(dir.path().toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    boxsets::openLevelBoxes(store, boxsets::kKlasse);
    auto settings = store.box("settingsboxKlasse");
    settings.put("oberstufe", false);
    fuellen();
    FakeTimerBackend backend;
    RestartableTimer timer(10, backend);
    {
        SchluesselScreen page(schluessel::kNachtermin, kId, timer);
        page.resize(1280, 800);
        page.show();
        shot(&page, "1_noten");
        page.setSelectedKeyRow(103);
        page.findChild<QSlider*>(QStringLiteral("schwelleSlider"))->setValue(60);
        shot(&page, "2_note3_angepasst");
        page.setSelectedKeyRow(-1);
        bench::settle();
        page.findChild<QPushButton*>(QStringLiteral("standardFestlegen"))->click();
        shot(&page, "3_standard_gespeichert");
        bench::settle();
        QTest::qWait(2100);
        page.findChild<QPushButton*>(QStringLiteral("standardLaden"))->click();
        shot(&page, "4_standard_geladen");
    }
    settings.put("oberstufe", true);
    {
        SchluesselScreen page(schluessel::kNachtermin, kId, timer);
        page.resize(1280, 800);
        page.show();
        page.setSelectedKeyRow(7);
        shot(&page, "5_oberstufe");
    }
    // The main date's page in both scales and two window sizes, a panel open.
    struct Blick {
        bool oberstufe;
        QSize groesse;
        int zeile;
        const char* name;
    };
    const Blick blicke[] = {{false, {1920, 1080}, -1, "7_haupt_noten_1920"},
                            {false, {1280, 720}, 103, "8_haupt_noten_1280_note3"},
                            {true, {1920, 1080}, -1, "9_haupt_oberstufe_1920"},
                            {true, {1280, 720}, 12, "10_haupt_oberstufe_1280_12punkte"}};
    for (const Blick& b : blicke) {
        settings.put("oberstufe", b.oberstufe);
        SchluesselScreen page(schluessel::kHaupttermin, kId, timer);
        page.resize(b.groesse);
        page.show();
        page.setSelectedKeyRow(b.zeile);
        shot(&page, b.name);
    }
    fuellenFs();
    struct FsBlick {
        const SchluesselVariante& variante;
        bool oberstufe;
        QSize groesse;
        const char* name;
    };
    const FsBlick fsBlicke[] = {{schluessel::kFs, false, {1920, 1080}, "11_fs_noten_1920"},
                                {schluessel::kFs, true, {1280, 720}, "12_fs_oberstufe_1280"},
                                {schluessel::kFsNT, false, {1280, 720}, "13_fsnt_noten_1280"},
                                {schluessel::kFsNT, true, {1920, 1080}, "14_fsnt_oberstufe_1920"},
                                {schluessel::kFs, true, {1920, 1080}, "15_fs_oberstufe_1920"},
                                {schluessel::kFs, false, {1280, 720}, "16_fs_noten_1280"}};
    for (const FsBlick& b : fsBlicke) {
        settings.put("oberstufe", b.oberstufe);
        refreshGrades(kFsId, einzelpunkte::kPruefungsteile);
        refreshGrades(kFsId, einzelpunkte::kPruefungsteileNT);
        SchluesselScreen page(b.variante, kFsId, timer);
        page.resize(b.groesse);
        page.show();
        shot(&page, b.name);
    }
    NotenVerteilungChart chart;
    NotenStatistik s;
    s.teilnehmer = 10;
    s.anzahl = {2, 1, 0, 3, 0, 1};
    s.bewertet = 7;
    s.summe = 22;
    chart.setDaten(notenVerteilung(s));
    chart.resize(480, 316);
    chart.show();
    shot(&chart, "6_chart");
    std::printf("pictures in %s\n", qPrintable(bench::demoFolder().path()));
    store.close();
    return 0;
}
