// The seating plan page during a lesson, on a school year of 20,000
// register entries and 3,000 grades with 35 seats and the desk on the plan:
// a seat tap in mode 1 (the register write, the page's refresh on the next
// turn and the repaint of the window) against one register write plus the
// repaint of the window with the tiles' looks made before; and a tick of the desk's
// countdown (its look read anew and painted) against painting the desk from
// a look made before. The figures are ratios of medians of the same run.

#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/sitzplan/seat_looks.h"
#include "models/sitzplan/seat_taps.h"
#include "screens/sitzplan/piece.h"
#include "screens/sitzplan/piece_draggable.h"
#include "screens/sitzplan/pult.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "support/class_store.h"
#include "support/medians.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

constexpr int kSeats = 35;
constexpr int kPupils = 750;
const QString kKlasse = QStringLiteral("7b§Deutsch_1712345678901234");
const QDate kStart(2024, 8, 19);

std::map<int, std::vector<double>> g_times;
SitzplanPage* g_page = nullptr;
QWidget* g_window = nullptr;
int g_day = 0;

void fillYear()
{
    auto& store = wisp::Wisp();
    auto pupils = store.box<Pupil>("pupilbox");
    for (int sid = 0; sid < kPupils; ++sid) {
        auto p = std::make_shared<Pupil>(sid < kSeats ? kKlasse : QStringLiteral("x"),
                                         QStringLiteral("Nachname%1").arg(sid), QStringLiteral("Vorname%1").arg(sid));
        p->sid = sid;
        p->sitzplan = sid < kSeats;
        pupils.put(sid, p);
    }
    std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> entries;
    const qint64 arten[] = {1, 2, 3, 4, 5, 6, 7, 18, 44};
    for (int i = 0; i < 20000; ++i) {
        const qint64 sid = (i * 7) % kPupils;
        const qint64 art = arten[i % 9];
        const RecordDateTime datum = RecordDateTime::startOfDay(kStart.addDays((i / kPupils) * 7 + i % 5));
        entries.emplace_back(klassenbuchKey(datum, sid, art).toStdString(),
                             std::make_shared<KlassenbuchEintrag>(sid, datum, art));
    }
    store.box<KlassenbuchEintrag>("klassenbuchbox").putAll(entries);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> grades;
    for (int i = 0; i < 3000; ++i) {
        auto n = std::make_shared<NotenEintrag>();
        const QDate day = kStart.addDays(i / kSeats);
        n->datum = RecordDateTime::startOfDay(day);
        n->sid = i % kSeats;
        n->art = 1 + i % 2;
        grades.emplace_back(notenKey(day, n->sid, n->art).toStdString(), n);
    }
    store.box<NotenEintrag>("notenbox").putAll(grades);
    auto pieces = store.box<PieceData>("piecebox");
    for (int i = 0; i <= kSeats; ++i) {
        auto piece = std::make_shared<PieceData>();
        piece->pieceID = i;
        piece->sid = i < kSeats ? i : PieceData::kDeskSid;
        piece->x = 0.02 + (i % 7) * 0.13;
        piece->y = 0.05 + (i / 7) * 0.17;
        pieces.put(i, piece);
    }
    auto settings = store.box("settingsboxKlasse");
    settings.put("klassenID", kKlasse.toStdString());
    settings.put("datum", RecordDateTime::startOfDay(kStart.addDays(300)).toWisp());
    settings.put("gedrueckt", 1);
    settings.put("timerOn", true);
    settings.put("timerZeit", 600);
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18})
        settings.put("color" + std::to_string(mode), std::int64_t(0xFF80CBC4));
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = kKlasse;
    klasse->klassenname = QStringLiteral("7b");
    klasse->fach = QStringLiteral("Deutsch");
    klasse->farbe = QStringLiteral("#ff1a237e");
    store.box<KlasseData>("klassenbox").add(klasse);
    store.box("pfadbox").put("aktKlasse", kKlasse.toStdString());
}

// The register write of a tap: a new absence of pupil sid on another day.
void eintragen(qint64 sid)
{
    const RecordDateTime datum = RecordDateTime::startOfDay(kStart.addDays(400 + g_day++));
    StoreBoxAccess access(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"));
    putKlassenbuchEintrag(access, std::make_shared<KlassenbuchEintrag>(sid, datum, 1));
}

void record(benchmark::State& state, int slot, const std::function<void()>& work)
{
    bench::timeEach(state, g_times[slot], work);
}

void BM_PutAndPaintReady(benchmark::State& state)
{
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
    record(state, 0, [&] {
        eintragen(sid++ % kSeats);
        // The looks as they were: the page is painted without its refresh.
        for (std::size_t i = 0; i < seats.size(); ++i)
            seats[i]->setLook(looks[i]);
        g_window->repaint();
    });
    QCoreApplication::processEvents();
}

void BM_SeatTapToPaintedPage(benchmark::State& state)
{
    QCoreApplication::processEvents();
    std::vector<PieceDraggable*> seats;
    for (const auto& [key, seat] : g_page->seats())
        seats.push_back(seat);
    std::size_t next = 0;
    record(state, 1, [&] {
        seats[next++ % seats.size()]->taps().tap(g_page);
        QCoreApplication::processEvents();
        g_window->repaint();
    });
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

BENCHMARK(BM_PutAndPaintReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SeatTapToPaintedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_DeskRepaintReady)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DeskTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ClassStore classStore;
    fillYear();
    // The register write a tap makes in mode 1.
    seatTapHooks().saveEintrag = [](QWidget*, qint64 sid, qint64, const std::optional<RecordDateTime>&) {
        eintragen(sid);
    };
    {
        QWidget window;
        window.resize(1280, 800);
        auto* page = new SitzplanPage(kHauptplanSpec, nullptr, &window);
        page->setGeometry(window.rect());
        window.show();
        QCoreApplication::processEvents();
        page->modusGewaehlt(1);
        g_page = page;
        g_window = &window;

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_page = nullptr;
        g_window = nullptr;
    }
    const auto ratio = [](int slot, int base, const char* what) {
        const double t = bench::median(g_times[slot]);
        const double b = bench::median(g_times[base]);
        if (t > 0 && b > 0)
            std::printf("%s: %.2f x (median %.3f ms / %.3f ms)\n", what, t / b, t * 1000, b * 1000);
    };
    ratio(1, 0, "seat tap to painted page / register write and painting ready tiles");
    ratio(3, 2, "desk tick / desk repaint from a ready look");
    return 0;
}
