// The pupil table of a class of 35 beside a bare fixed-column table showing
// the same texts, in the same run. Build: a new table model made from the
// store (pupil order, texts, sizes, line factors) and shown, against a bare
// model filled with the finished texts and shown. Refresh: one pupil
// changed in the store and the model made anew in place, against one text
// changed in the bare model. Each step ends with the table painted, as the
// views repaint a shown table after every change of its model anyway.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "screens/klasse/pupil_list_options.h"
#include "screens/klasse/pupil_table_model.h"
#include "support/class_boxes.h"
#include "support/widget_bench_main.h"
#include "ui/fixed_column_table.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace kobrix;

constexpr int kPupils = 35;
const QSize kWindow(1280, 800);
const QString kKlassenID = QStringLiteral("7b§Deutsch_1712345678901234");

// The class's boxes in a temporary folder with 35 pupils of varied data.
struct ClassStore : bench::ClassBoxes {
    ClassStore() : ClassBoxes(kKlassenID)
    {
        auto klasse = std::make_shared<KlasseData>();
        klasse->klassenID = kKlassenID;
        klasse->klassenname = QStringLiteral("7b");
        klassen().add(klasse);
        static const char* const kNamen[] = {
            "Albrecht", "Bauer",  "Çelik", "Dietrich",         "Engel",   "Fischer", "Graf",   "Hoffmann", "Ivanova",
            "Jäger",    "Krüger", "Lange", "Meier-Westerhold", "Neumann", "Öztürk",  "Peters", "Quast"};
        for (int i = 0; i < kPupils; ++i) {
            auto p = std::make_shared<Pupil>(kKlassenID, QString::fromUtf8(kNamen[i % 17]) + QString::number(i),
                                             QStringLiteral("Vorname"));
            p->sid = i;
            p->geburt = RecordDateTime::startOfDay(QDate(2012, 1 + i % 12, 1 + i % 28));
            if (i % 3 == 0)
                p->mail = QStringLiteral("schueler%1@gymnasium-nord.de").arg(i);
            if (i % 5 == 1)
                p->zeitzuschlag = 25.0;
            p->dys = i % 5 == 1;
            p->ads = i % 4 == 3;
            if (i % 6 == 4)
                p->besonderheit = QStringLiteral("Sitzplatz vorne");
            pupils().put(i, p);
        }
    }

    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>(boxnames::kPupilbox); }
    static wisp::Box<KlasseData> klassen() { return wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox); }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box(boxnames::kSettingsboxKlasse); }
};

// The same cells with their texts, sizes and colours given in advance.
class BareModel final : public CellTableModel {
public:
    explicit BareModel(const PupilTableModel& like)
    {
        for (int r = 0; r < like.rowCount(); ++r) {
            heights.push_back(like.rowHeight(r));
            for (int c = 0; c < like.columnCount(); ++c) {
                TableCell cell;
                like.cell(r, c, cell);
                texts.push_back(cell.plainText());
            }
        }
        for (int c = 0; c < like.columnCount(); ++c)
            widths.push_back(like.columnWidth(c));
        columns = like.columnCount();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(heights.size()); }
    int columnCount(const QModelIndex& = {}) const override { return columns; }
    int columnWidth(int column) const override { return widths[std::size_t(column)]; }
    int rowHeight(int row) const override { return heights[std::size_t(row)]; }
    void cell(int row, int column, TableCell& cell) const override
    {
        cell.add(texts[std::size_t(row * columns + column)]);
        cell.pixelSize = 12;
        cell.maxLines = 3;
        if (row % 2 == 0)
            cell.background = QColor(33, 150, 243, 4);
    }

    std::vector<QString> texts;
    std::vector<int> widths;
    std::vector<int> heights;
    int columns = 0;
};

struct Shown {
    Shown()
    {
        table.setFixedColumnCount(1);
        table.resize(kWindow);
        table.show();
        QApplication::processEvents();
    }
    void paint()
    {
        for (QWidget* w : table.findChildren<QWidget*>())
            w->update();
        QApplication::processEvents();
    }
    // Shows `model`, paints it and takes it off again.
    void showOnce(CellTableModel& model)
    {
        table.setModel(&model);
        paint();
        table.setModel(nullptr);
    }
    FixedColumnTable table;
};

PupilListOptions options()
{
    return readPupilListOptions(ClassStore::settings());
}

// What every case starts from: the class's store, the shown table and the
// pupil table model made from the store.
struct Setup {
    Setup() { rebuild(pupils); }
    ~Setup() { shown.table.setModel(nullptr); }
    void rebuild(PupilTableModel& model) const
    {
        model.rebuild(store.pupils(), store.klassen(), kKlassenID, kWindow, options());
    }
    ClassStore store;
    Shown shown;
    PupilTableModel pupils;
};

void buildPupilTable(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state) {
        PupilTableModel model;
        setup.rebuild(model);
        setup.shown.showOnce(model);
    }
}

void buildBare(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state) {
        BareModel model(setup.pupils);
        setup.shown.showOnce(model);
    }
}

void refreshPupilTable(benchmark::State& state)
{
    Setup setup;
    setup.shown.table.setModel(&setup.pupils);
    int i = 0;
    for (auto _ : state) {
        auto p = std::make_shared<Pupil>(*setup.store.pupils().get(5));
        p->besonderheit = QStringLiteral("Brille %1").arg(++i % 10);
        setup.store.pupils().put(5, p);
        setup.rebuild(setup.pupils);
        setup.shown.paint();
    }
}

void refreshBare(benchmark::State& state)
{
    Setup setup;
    BareModel model(setup.pupils);
    setup.shown.table.setModel(&model);
    int i = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("Brille %1").arg(++i % 10);
        model.refresh(model.rowCount(), model.columnCount(),
                      [&] { model.texts[std::size_t(5 * model.columns + PupilTableModel::Besonderheit)] = text; });
        setup.shown.paint();
    }
    setup.shown.table.setModel(nullptr);
}

BENCHMARK(buildPupilTable)->Name("Build/PupilTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(buildBare)->Name("Build/BareFixedColumnTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(refreshPupilTable)->Name("Refresh/PupilTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(refreshBare)->Name("Refresh/BareFixedColumnTable")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
