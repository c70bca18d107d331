// The week plan and the substitution page beside bare Qt views, in the same
// run. Typing: 200 characters typed into a week-plan entry while the school
// year holds the topics of 25 classes on 190 days, each keystroke storing the
// record, against the same keystrokes into a bare QPlainTextEdit. Build: the
// substitution page made and painted with 600 entries over 13 months,
// against a QTableView showing the same texts.

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/records/klasse_data.h"
#include "models/records/record_keys.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/vertretung_data.h"
#include "platform/app_clock.h"
#include "screens/home/wochenplan_screen.h"
#include "screens/home/wochenplan_widget.h"
#include "screens/vertretung/vertretung_screen.h"
#include "support/class_boxes.h"
#include "support/widget_bench_main.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kobrix;

// The Monday of the week shown in the typing case; kJetzt is the Thursday of that same week.
const QDate kMontag(2026, 2, 23);
const QDateTime kJetzt(QDate(2026, 2, 26), QTime(10, 0));

// 25 classes, each in one period of the week, and a topic for each class on
// 190 school days.
void fillTopics()
{
    auto& store = wisp::Wisp();
    auto klassen = store.box<KlasseData>(boxnames::kKlassenbox);
    auto plan = store.box<StundenplanData>(boxnames::kStundenplanbox);
    auto tafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    for (int i = 0; i < 6; ++i)
        tafel.add(std::make_shared<StundentafelEintrag>());
    std::vector<std::pair<wisp::Key, std::shared_ptr<Stundenthema>>> themen;
    for (int k = 0; k < 25; ++k) {
        auto klasse = std::make_shared<KlasseData>();
        // Five classes to a grade: k = 7 gives 5 + 1 and the letter c, so "6c". The class ID below
        // ends in k padded to two digits, here 07.
        klasse->klassenname = QStringLiteral("%1%2").arg(5 + k / 5).arg(QChar(u'a' + k % 5));
        klasse->fach = QStringLiteral("Deutsch");
        klasse->klassenID =
            klasse->klassenname.value() + QStringLiteral("§Deutsch_17000000000000%1").arg(k, 2, 10, QChar(u'0'));
        klasse->farbe = QStringLiteral("#FF2196F3");
        klasse->kurzbezeichnung = klasse->klassenname;
        klassen.add(klasse);
        auto slot = std::make_shared<StundenplanData>();
        slot->klassenID = klasse->klassenID;
        // The hundreds run from 1 to 5 and the units from 0 to 4, so no two classes share a slot:
        // k = 7 gives (2 + 1) * 100 + 1 = 301.
        plan.put(std::int64_t((k % 5 + 1) * 100 + k / 5), slot);
        QDate tag(2025, 9, 1);
        // The date moves on with each pass but d only on weekdays, as the continue skips its
        // increment. The 190 days therefore span 38 full weeks, from Monday 1 September 2025 to
        // Friday 22 May 2026, which includes the week on show.
        for (int d = 0; d < 190; tag = tag.addDays(1)) {
            if (tag.dayOfWeek() > 5)
                continue;
            auto t = std::make_shared<Stundenthema>();
            t->content = QStringLiteral("Thema %1").arg(d);
            t->datum = RecordDateTime::startOfDay(tag);
            t->klassenID = klasse->klassenID;
            t->erledigt = d % 2 == 0;
            t->hausaufgabe = QString();
            t->erinnerung = QString();
            themen.emplace_back(stundenthemaKey(*klasse->klassenID, tag).toStdString(), t);
            ++d;
        }
    }
    // All 4750 topics (25 * 190) go in with a single call.
    store.box<Stundenthema>(boxnames::kStundenthemabox).putAll(themen);
}

void type200(QWidget* field, benchmark::State& state)
{
    // The keys cycle through A to Z. The event turn after the loop is still timed, so work and
    // repaints the typing has queued count too.
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(field, Qt::Key(Qt::Key_A + i % 26), Qt::NoModifier);
    QApplication::processEvents();
    // Emptying the field is left out of the timing, along with the events it causes. Without it
    // the text would grow by 200 characters per iteration. The cast is unchecked, so callers must
    // pass a QPlainTextEdit.
    state.PauseTiming();
    static_cast<QPlainTextEdit*>(field)->clear();
    QApplication::processEvents();
    state.ResumeTiming();
}

void typeWochenplan(benchmark::State& state)
{
    // Declared before the screen and therefore destroyed after it, so the boxes outlive the
    // widgets; the topics are stored before the screen is made.
    bench::ClassBoxes year{QString()};
    fillTopics();
    WochenplanScreen screen;
    screen.resize(1280, 700);
    screen.show();
    screen.setDatum(QDateTime(kMontag, QTime(9, 0)), 1280);
    QApplication::processEvents();
    QPlainTextEdit* field = screen.wochenplan()->eintraege(0).at(0)->thema();
    field->setFocus();
    for (auto _ : state)
        type200(field, state);
}

void typeBare(benchmark::State& state)
{
    // No record stands behind this field, so the case measures the typing cost of the Qt widget
    // alone.
    QPlainTextEdit field;
    field.resize(240, 60);
    field.show();
    field.setFocus();
    QApplication::processEvents();
    for (auto _ : state)
        type200(&field, state);
}

void fillVertretungen()
{
    auto box = wisp::Wisp().box<VertretungData>(boxnames::kVertretungsbox);
    std::vector<std::shared_ptr<VertretungData>> alle;
    for (int i = 0; i < 600; ++i) {
        auto e = std::make_shared<VertretungData>();
        // Multiplying before dividing spreads 600 entries over 390 days: entries 2 and 3 both fall
        // on day 1, and entry 599 on day 389, 25 February 2026, the day before kJetzt.
        e->datum = RecordDateTime(QDateTime(QDate(2025, 2, 1).addDays(i * 390 / 600), QTime(8, 0)));
        // Every fourth value is negative, from -1 to -3, the others run from 1 to 5, and none is
        // zero: entry 4 gets -2, entry 7 gets 3.
        e->wert = i % 4 == 0 ? -(1 + i % 3) : 1 + i % 5;
        e->stufe = QString::number(5 + i % 9);
        e->buchstabe = QStringLiteral("b");
        e->vID = i;
        alle.push_back(e);
    }
    box.addAll(alle);
    // Set to the day of the earliest entry, so no entry is dated before it.
    write(wisp::Wisp().box(boxnames::kSettingsbox), settingskeys::kLastAbrechnung,
          RecordDateTime::startOfDay(QDate(2025, 2, 1)));
}

void buildVertretungScreen(benchmark::State& state)
{
    bench::ClassBoxes year{QString()};
    fillVertretungen();
    ScopedAppClock clock(kJetzt);
    for (auto _ : state) {
        // The page lives inside the loop body, so its destruction is timed as well, as it is for
        // the model and view of the table case.
        VertretungScreen page(kJetzt);
        page.resize(1280, 700);
        page.show();
        QApplication::processEvents();
        // Guards the comparison: a page listing fewer entries would look faster than it is, so the
        // run is reported as an error instead.
        if (page.zeilenAnzahl() != 600)
            state.SkipWithError("not every entry is listed");
    }
}

void buildTableView(benchmark::State& state)
{
    bench::ClassBoxes year{QString()};
    fillVertretungen();
    // The texts are made before the loop, which leaves only filling the model and showing the view
    // to be timed. Entry 0 has "5b" in its second column and "-1" in its third.
    std::vector<QStringList> texte;
    for (const auto& e : wisp::Wisp().box<VertretungData>(boxnames::kVertretungsbox).values()) {
        const QDate tag = e->datum->toQDateTime().date();
        texte.push_back({QString::number(tag.day()) + QStringLiteral(". ") + german_dates::monthName(tag.month()),
                         e->stufe.value_or(QString()) + e->buchstabe.value_or(QString()),
                         QString::number(e->wert.value_or(0))});
    }
    for (auto _ : state) {
        // The model takes ownership of the items set below and frees them. It is declared before
        // the view, so the view is destroyed first.
        QStandardItemModel model(int(texte.size()), 3);
        for (int r = 0; r < int(texte.size()); ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(texte[std::size_t(r)][c]));
        QTableView view;
        view.setModel(&model);
        view.resize(1280, 700);
        view.show();
        QApplication::processEvents();
    }
}

// The part before the slash is shared by a case and its baseline, so a name filter can run the two
// together.
BENCHMARK(typeWochenplan)->Name("Type200/WochenplanEntry")->Unit(benchmark::kMillisecond);
BENCHMARK(typeBare)->Name("Type200/BarePlainTextEdit")->Unit(benchmark::kMillisecond);
BENCHMARK(buildVertretungScreen)->Name("Build/VertretungScreen600")->Unit(benchmark::kMillisecond);
BENCHMARK(buildTableView)->Name("Build/QTableView600")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
