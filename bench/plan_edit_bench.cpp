// Editing the main seating plan of 35 seats in a class with a full school
// year (see support/seat_year.h), each step timed to the repainted window:
// a group move of every seat (a seat dragged with all others selected and
// dropped further right) against as many plain puts of seats plus one
// repaint; a template of 60 seats laid out against 61 plain puts plus one
// repaint; 50 steps of the width slider against 50 repaints of ready tiles
// resized to the same sizes. Each runs by turns with its baseline; the
// figures are ratios of medians of the same run.

#include "models/box_values.h"
#include "models/records/plan_tile_data.h"
#include "models/sitzplan/plan_editor.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "models/sitzplan/sitzplan_vorlage.h"
#include "screens/sitzplan/plan_area.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/sitzplan_edit_panel.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "screens/sitzplan/sitzplan_page_model.h"
#include "support/class_store.h"
#include "support/medians.h"
#include "support/plan_page_window.h"
#include "support/seat_year.h"

#include <QApplication>
#include <QScrollArea>
#include <QSlider>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

std::map<int, std::vector<double>> g_times;
SitzplanPage* g_page = nullptr;
QWidget* g_window = nullptr;

wisp::Box<PieceData> pieces()
{
    return wisp::Wisp().box<PieceData>(kHauptplan.pieceBox);
}

// A box no page watches, for the plain puts of the baselines.
wisp::Box<PieceData> spare()
{
    return wisp::Wisp().box<PieceData>(kGruppeB.pieceBox);
}

std::shared_ptr<PieceData> seat(qint64 key, qint64 sid, double x, double y)
{
    auto piece = std::make_shared<PieceData>();
    piece->pieceID = key;
    piece->sid = sid;
    piece->x = x;
    piece->y = y;
    return piece;
}

// The 35 seats and the desk where the year's data put them, all selected.
void grundplan()
{
    std::vector<std::pair<wisp::Key, std::shared_ptr<PieceData>>> plan;
    for (int i = 0; i <= bench::kSeats; ++i)
        plan.emplace_back(
            i, seat(i, i < bench::kSeats ? i : PieceData::kDeskSid, 0.02 + (i % 7) * 0.13, 0.05 + (i / 7) * 0.17));
    pieces().clear();
    pieces().putAll(plan);
    g_page->editor()->alleMarkieren(false);
    QCoreApplication::processEvents();
}

// `puts` plain puts of seats into a box no page watches plus one repaint.
void plainPutsAndRepaint(int puts, int round)
{
    const double dx = 0.001 * (round % 10);
    for (int i = 0; i < puts; ++i)
        spare().put(i, seat(i, i, 0.02 + (i % 7) * 0.13 + dx, 0.05 + (i / 7) * 0.17));
    g_window->repaint();
}

// A group move of all seats and, by turns with it, as many plain puts and a
// repaint; the plan is laid out anew before each.
void BM_GroupMoveAgainstPlainPuts(benchmark::State& state)
{
    PlanEditor& editor = *g_page->editor();
    int round = 0;
    bench::timeByTurns(
        state, g_times[bench::kSeats], [&] { plainPutsAndRepaint(bench::kSeats, round); }, g_times[100],
        [&] {
            // Seat 0 (at 0.02, 0.05) dragged a little to the right: every
            // other selected tile moves with it.
            editor.seatDragStarted(0);
            editor.drop(0, 0.02 + 0.005 * (1 + ++round % 5), 0.05);
            QCoreApplication::processEvents();
            g_window->repaint();
        },
        grundplan);
}

// A template of 60 seats and, by turns with it, 61 plain puts and a repaint.
void BM_TemplateAgainstPlainPuts(benchmark::State& state)
{
    auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    VorlageWahl wahl;
    wahl.bloecke = {3, 3, 3, 3};
    wahl.reihen = 5;
    const VorlagePlan plan = sitzplanVorlage(wahl, g_window->size(), QSizeF(80, 50), 1, 1);
    int round = 0;
    bench::timeByTurns(
        state, g_times[61], [&] { plainPutsAndRepaint(61, ++round); }, g_times[101],
        [&] {
            vorlageAnlegen(plan, kHauptplan, settings);
            QCoreApplication::processEvents();
            g_window->repaint();
        },
        grundplan);
}

// The width factor of step i of 50: 0.5 .. 1.48 and back.
int schritt(int i)
{
    return 50 + 2 * (i % 50);
}

// 50 steps of the width slider and, by turns with them, 50 repaints of the
// ready tiles resized to the same sizes.
void BM_SliderStepsAgainstReadyTileRepaints(benchmark::State& state)
{
    // The panel in the context slot now (one made before may still wait for
    // its deletion).
    const auto breite = [] {
        return qobject_cast<SitzplanEditPanel*>(qobject_cast<QScrollArea*>(g_page->contextPanel())->widget())->breite();
    };
    const QSizeF board = g_page->planArea()->boardSize();
    bench::timeByTurns(
        state, g_times[103],
        [&] {
            for (int i = 0; i < 50; ++i) {
                const QSizeF tile = planSizes(board, schritt(i) / 100.0, 1.0).tile;
                for (const auto& [key, item] : g_page->seats())
                    item->setSize(tile);
                // The scene's turn, which paints the resized tiles (the
                // window's repaint alone does not paint the plan's view),
                // then one paint of the window as in the slider steps.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                g_window->repaint();
            }
        },
        g_times[102],
        [&] {
            for (int i = 0; i < 50; ++i) {
                breite()->setValue(schritt(i));
                // The page's refresh, which the write posts for the next
                // turn, then one paint of the window.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                g_window->repaint();
            }
        },
        [] { QCoreApplication::processEvents(); });
}

BENCHMARK(BM_GroupMoveAgainstPlainPuts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TemplateAgainstPlainPuts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SliderStepsAgainstReadyTileRepaints)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ClassStore classStore;
    bench::fillSeatYear();
    write(wisp::Wisp().box(boxnames::kSettingsboxKlasse), sitzplankeys::kGedrueckt, qint64(16));
    {
        bench::PlanPageWindow plan;
        g_page = plan.page;
        g_window = &plan.window;
        grundplan();
        bench::runBenchmarks(argc, argv);
        g_page = nullptr;
        g_window = nullptr;
    }
    bench::printRatio("group move of all seats / as many plain puts and a repaint", g_times[100],
                      g_times[bench::kSeats]);
    bench::printRatio("template of 60 seats / 61 plain puts and a repaint", g_times[101], g_times[61]);
    bench::printRatio("50 width slider steps / 50 repaints of ready tiles at the same sizes", g_times[102],
                      g_times[103]);
    return 0;
}
