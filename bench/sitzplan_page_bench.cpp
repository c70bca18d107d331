// The seating plan page during a lesson, on a school year of 20,000
// register entries and 3,000 grades with 35 seats and the desk on the plan:
// a seat tap in mode 1 (the register write, the page's refresh on the next
// turn and the repaint of the window) against one register write plus the
// repaint of the window with the tiles' looks made before, the two by
// turns; and a tick of the desk's countdown (its look read anew and painted)
// against painting the desk from a look made before. The figures are ratios
// of medians of the same run.

#include "models/records/klassenbuch_store.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/sitzplan/seat_looks.h"
#include "models/sitzplan/seat_taps.h"
#include "screens/sitzplan/pult.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/seat_tile.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "support/class_store.h"
#include "support/medians.h"
#include "support/plan_page_window.h"
#include "support/seat_year.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <vector>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

using bench::kSeats;

std::map<int, std::vector<double>> g_times;
SitzplanPage* g_page = nullptr;
QWidget* g_window = nullptr;
int g_day = 0;

// The register write of a tap: a new absence of pupil sid on another day.
void eintragen(qint64 sid)
{
    const RecordDateTime datum = RecordDateTime::startOfDay(bench::kSeatYearStart.addDays(400 + g_day++));
    StoreBoxAccess access(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"));
    putKlassenbuchEintrag(access, std::make_shared<KlassenbuchEintrag>(sid, datum, 1));
}

void record(benchmark::State& state, int slot, const std::function<void()>& work)
{
    bench::timeEach(state, g_times[slot], work);
}

// The tap and its baseline by turns, so that both meet the same load.
void BM_SeatTapAgainstPutAndPaintReady(benchmark::State& state)
{
    QCoreApplication::processEvents();
    auto& store = wisp::Wisp();
    std::vector<qint64> sids;
    for (qint64 sid = 0; sid < kSeats; ++sid)
        sids.push_back(sid);
    const SeatLooks ready(store.box("settingsboxKlasse"), store.box<Pupil>("pupilbox"),
                          store.box<KlassenbuchEintrag>("klassenbuchbox"), store.box<NotenEintrag>("notenbox"), sids,
                          std::nullopt);
    std::vector<PieceLook> looks;
    for (qint64 sid : sids)
        looks.push_back(ready.look(PieceInput{false, sid, 1, {}}));
    std::vector<PieceDraggable*> seats;
    for (const auto& [key, seat] : g_page->seats())
        seats.push_back(seat);
    qint64 sid = 0;
    std::size_t next = 0;
    bench::timeByTurns(
        state, g_times[0],
        [&] {
            eintragen(sid++ % kSeats);
            // The looks as they were: the page is painted without its refresh.
            for (std::size_t i = 0; i < seats.size(); ++i)
                seats[i]->setLook(looks[i]);
            g_window->repaint();
        },
        g_times[1],
        [&] {
            seats[next++ % seats.size()]->taps().tap(g_page);
            QCoreApplication::processEvents();
            g_window->repaint();
        },
        [] { QCoreApplication::processEvents(); });
}

void BM_DeskRepaintReady(benchmark::State& state)
{
    PultDraggable* desk = g_page->desks().begin()->second;
    const PultLook look = desk->look();
    QImage image(desk->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    record(state, 2, [&] {
        QPainter painter(&image);
        paintPult(painter, desk->boundingRect().size(), look);
    });
}

void BM_DeskTick(benchmark::State& state)
{
    PultDraggable* desk = g_page->desks().begin()->second;
    QImage image(desk->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    record(state, 3, [&] {
        QPainter painter(&image);
        paintPult(painter, desk->boundingRect().size(), desk->look());
    });
}

BENCHMARK(BM_SeatTapAgainstPutAndPaintReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_DeskRepaintReady)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DeskTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ClassStore classStore;
    bench::fillSeatYear();
    // The register write a tap makes in mode 1.
    seatTapHooks().saveEintrag = [](QWidget*, qint64 sid, qint64, const std::optional<RecordDateTime>&) {
        eintragen(sid);
    };
    {
        bench::PlanPageWindow plan;
        plan.page->modusGewaehlt(1);
        g_page = plan.page;
        g_window = &plan.window;
        bench::runBenchmarks(argc, argv);
        g_page = nullptr;
        g_window = nullptr;
    }
    bench::printRatio("seat tap to painted page / register write and painting ready tiles", g_times[1], g_times[0]);
    bench::printRatio("desk tick / desk repaint from a ready look", g_times[3], g_times[2]);
    return 0;
}
