// Raising the task count of an assessment of 35 pupils in the tasks and
// points dialog (the record, the 35 reshaped entries, the dialog built
// anew and painted) beside 36 plain puts of the same records, in the same
// run.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/lnw/create_lnw.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "screens/lnw/bepunktung_festlegen.h"
#include "support/class_boxes.h"
#include "support/widget_bench_main.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace kobrix;

constexpr int kPupils = 35;
const QString kKlassenID = QStringLiteral("7b§Mathe_1712345678901234");

// The pupils are put before the assessment is saved. Nothing here puts written-grade entries, so
// the ones plainPuts collects have to come out of lnwSpeichern.
struct ClassStore : bench::ClassBoxes {
    ClassStore() : ClassBoxes(kKlassenID)
    {
        for (int i = 0; i < kPupils; ++i) {
            auto p = std::make_shared<Pupil>(kKlassenID, QStringLiteral("Name%1").arg(i), QStringLiteral("V"));
            // The pupil's own number is the key it is put under, 0 to 34.
            p->sid = i;
            wisp::Wisp().box<Pupil>(boxnames::kPupilbox).put(i, p);
        }
        LnwFormDaten daten;
        daten.datum = RecordDateTime::startOfDay(QDate(2025, 3, 4));
        id = lnwSpeichern(daten, std::nullopt);
    }

    QString id;
};

void paint(QWidget& w)
{
    // This has to run before the children are listed: the rebuild replaces widgets, and an
    // update() sent to the old ones would paint nothing of the new dialog.
    QApplication::processEvents(); // the box watch builds the dialog anew
    for (QWidget* child : w.findChildren<QWidget*>())
        child->update();
    // update() only marks a widget dirty; the painting happens in the processEvents() that
    // follows, so it falls inside the caller's timing.
    w.update();
    QApplication::processEvents();
}

void raiseTaskCount(benchmark::State& state)
{
    ClassStore store;
    BepunktungFestlegen body(bepunktung::haupttermin(), store.id, QSize(1280, 800));
    body.resize(896, 444);
    body.show();
    // The first build and paint stay outside the timed loop.
    paint(body);
    int n = 3;
    for (auto _ : state) {
        // The count goes 4, 3, 4 and so on, so each pass asks for another count than the pass
        // before and the grid does not grow with the number of iterations.
        n = n == 3 ? 4 : 3;
        body.setAnzahlAufgaben(n);
        paint(body);
    }
}

void plainPuts(benchmark::State& state)
{
    ClassStore store;
    auto lnwbox = wisp::Wisp().box<LNW>(boxnames::kLnwbox);
    auto schriftlich = wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    const auto lnw = lnwbox.get(store.id.toStdString());
    // Keys and records are collected before the timing starts, so the loop measures no reading of
    // the box.
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> eintraege;
    for (const auto& [key, e] : schriftlich.toMap())
        eintraege.emplace_back(key, e);
    for (auto _ : state) {
        // Each put gets a fresh copy, not the object read from the box. With 35 entries a pass
        // makes 1 + 35 = 36 puts, and the copying is timed too.
        lnwbox.put(store.id.toStdString(), std::make_shared<LNW>(*lnw));
        for (const auto& [key, e] : eintraege)
            schriftlich.put(key, std::make_shared<NotenSchriftlichEintrag>(*e));
    }
}

BENCHMARK(raiseTaskCount)->Name("TaskCount/DialogWithReshape")->Unit(benchmark::kMicrosecond);
BENCHMARK(plainPuts)->Name("TaskCount/36PlainPuts")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
