// One step of a criterion slider of the oral grade dialog against one bare
// tempbox put, in the same run: the step sets the slider's value, writes
// the rating and its moved flag into tempbox, and the open dialog recomputes
// its grade on the next turn of the event loop; the bare put writes one
// value with the same turn of the event loop and nothing listening. The
// store writes to a temporary folder in both.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "screens/muendlich/plume_sliders.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "support/widget_bench_main.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct ClassFolder {
    ClassFolder()
    {
        auto& store = wisp::Wisp();
        store.close();
        if (!store.findAdapterForTypeId(kobrix::PupilAdapter::kTypeId + 32))
            kobrix::registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        kobrix::boxsets::openLevelBoxes(store, kobrix::boxsets::kSchuljahr);
        kobrix::boxsets::openLevelBoxes(store, kobrix::boxsets::kKlasse);
        store.box("settingsboxKlasse").put("radioNote", 2);
    }
    ~ClassFolder() { wisp::Wisp().close(); }
    QTemporaryDir dir;
};

void sliderStep(benchmark::State& state)
{
    ClassFolder folder;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* dialog = new kobrix::FixeNoteEintragen(1, 1, std::nullopt, &window);
    auto* slider = new kobrix::PlumeSliderPoints(10, QStringLiteral("BeobachtungQualitaet"), 1, std::nullopt);
    layout->addWidget(dialog);
    layout->addWidget(slider);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    int richtung = 1;
    for (auto _ : state) {
        const int step = slider->slider()->step();
        if (step + richtung > slider->slider()->maximum() || step + richtung < 0)
            richtung = -richtung;
        QKeyEvent key(QEvent::KeyPress, richtung > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(slider->slider(), &key);
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(dialog->ergebnisText());
}

void barePut(benchmark::State& state)
{
    ClassFolder folder;
    const auto temp = wisp::Wisp().box("tempbox");
    QApplication::processEvents();
    double wert = 0;
    for (auto _ : state) {
        wert = wert >= 10 ? 0 : wert + 0.1;
        temp.put("BeobachtungQualitaet", wert);
        QApplication::processEvents();
    }
}

BENCHMARK(barePut)->Name("TempboxPut/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(sliderStep)->Name("TempboxPut/SliderStep")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
