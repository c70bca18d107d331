// One digit typed into the points screen of an assessment of 35 pupils with
// 20 subtasks (the value stored, the grades refreshed, the screen painted)
// beside a forced repaint of the same screen, in the same run; the class
// holds 20 such assessments. Offscreen at 1920 × 1080.

#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/records/pupil.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/timer_backend.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "support/class_boxes.h"
#include "support/widget_bench_main.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kobrix;

constexpr int kPupils = 35;
constexpr int kAssessments = 20;
const QString kKlassenID = QStringLiteral("7b§Mathe_1712345678901234");

// Each reading of the clock is a millisecond later than the one before, starting at 09:00, so
// assessments saved in quick succession do not share a time.
struct ClassStore : bench::ClassBoxes {
    ClassStore()
        : ClassBoxes(kKlassenID), clock([this] { return QDateTime(QDate(2025, 3, 4), QTime(9, 0)).addMSecs(ms++); })
    {
        wisp::Wisp().box(boxnames::kSettingsboxKlasse).put("oberstufe", false);
        for (int i = 0; i < kPupils; ++i) {
            auto p = std::make_shared<Pupil>(kKlassenID, QStringLiteral("Name%1").arg(i), QStringLiteral("V"));
            p->sid = i;
            wisp::Wisp().box<Pupil>(boxnames::kPupilbox).put(i, p);
        }
        for (int a = 0; a < kAssessments; ++a) {
            LnwFormDaten daten;
            daten.datum = RecordDateTime::startOfDay(QDate(2025, 3, 4).addDays(a));
            const QString lnw = lnwSpeichern(daten, std::nullopt);
            // Four tasks of five subtasks make the 20 subtasks, each with the value 4.0; the digit
            // typed later, 3, stays below that.
            lnwAendern(lnw, [](LNW& l) { l.aufgaben = NumberGrid(4, NumberList(5, 4.0)); });
            // Only the first assessment is opened by the benchmarks; the other 19 just fill the
            // boxes.
            if (a == 0)
                id = lnw;
        }
    }

    // Must stay declared before the clock: members are initialised in this order, and the clock's
    // function reads and raises this counter.
    qint64 ms = 0;
    ScopedAppClock clock;
    QString id;
};

struct Screen {
    explicit Screen(const QString& id) : screen(einzelpunkte::kAufgaben, id, timer)
    {
        screen.resize(1920, 1080);
        screen.show();
        paint();
    }
    // Marks the screen and all its children dirty, then lets the event loop paint them. Both
    // benchmarks use it, so the time digitTyped takes beyond forcedRepaint is the cost of
    // selecting, storing and refreshing.
    void paint()
    {
        for (QWidget* child : screen.findChildren<QWidget*>())
            child->update();
        screen.update();
        QApplication::processEvents();
    }

    // The order matters: the timer is built on the backend and the screen on the timer, and
    // destruction runs the other way round.
    FakeTimerBackend backend;
    RestartableTimer timer{10, backend};
    EinzelpunkteScreen screen;
};

void digitTyped(benchmark::State& state)
{
    ClassStore store;
    Screen s(store.id);
    int row = 0;
    for (auto _ : state) {
        s.screen.model().setAuswahl({row, 1, 2, 0});
        // Moves through rows 0 to 34 and then back to 0, so from the 36th pass on the digit goes
        // to a place that was typed into before.
        row = (row + 1) % kPupils;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        // sendEvent() delivers at once and does not take ownership, so the event may live on the
        // stack and has been handled before the painting starts.
        QApplication::sendEvent(&s.screen, &key);
        s.paint();
    }
}

// Builds the same store and screen as digitTyped, so that only the typing differs.
void forcedRepaint(benchmark::State& state)
{
    ClassStore store;
    Screen s(store.id);
    for (auto _ : state)
        s.paint();
}

BENCHMARK(digitTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(forcedRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
