// The grade overview of a class of 35 pupils with about 60 grade columns
// (per half-year 5 large and 7 small assessments, 11 binding oral grades per
// pupil over the four categories and three impressions each) in a window of
// 1920 x 1080, against a FixedColumnTable of the same rows, columns and
// sizes filled from ready texts, in the same run: opening with the first
// paint, scrolling end to end in 20 painted steps, 50 painted hover moves,
// and one new oral grade with the refresh that recomputes everything.
// Runs under the display the caller gives (offscreen without one).

#include "models/box_keys.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/noten/noten_screen.h"
#include "support/class_store.h"
#include "ui/fixed_column_table.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QThread>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kobrix;

// Sizes every window and both screens; Basis takes its table's geometry from it too, so changing
// it changes both sides of the comparison alike.
const QSize kWindow(1920, 1080);
// The pupils, the class record and the settings entry all carry this same ID, so it must be
// changed here and not at one of its uses.
const QString kKlasse = QStringLiteral("9c§Deutsch_1712345678901234");
constexpr int kPupils = 35;

// Gives midnight of the day. The day must exist in the month, since QDate turns an impossible one
// into an invalid date; the callers below stay between 1 and 28.
RecordDateTime tag(int jahr, int monat, int t)
{
    return RecordDateTime(QDateTime(QDate(jahr, monat, t), QTime(0, 0)));
}

// The class's boxes in a temporary folder, filled once per process.
class Klasse : bench::ClassStore {
public:
    Klasse()
    {
        auto& store = wisp::Wisp();
        auto settings = store.box("settingsboxKlasse");
        auto klasse = std::make_shared<KlasseData>();
        klasse->klassenID = kKlasse;
        store.box<KlasseData>("klassenbox").add(klasse);
        settings.put("klassenID", kKlasse.toStdString());
        // The half-years start on 9 September 2024 and 3 February 2025. The entries below are
        // dated from October and from March on, so each falls clearly into its own half-year.
        write(settings, klassekeys::kHj1, tag(2024, 9, 9));
        write(settings, klassekeys::kHj2, tag(2025, 2, 3));
        write(settings, klassekeys::kOberstufe, false);
        auto pupils = store.box<Pupil>("pupilbox");
        const QStringList namen{QStringLiteral("Adler"),  QStringLiteral("Berger"), QStringLiteral("Cakir"),
                                QStringLiteral("Dorn"),   QStringLiteral("Engel"),  QStringLiteral("Fischer"),
                                QStringLiteral("Günther")};
        // Seven surnames are reused with the index appended, so i = 8 gives "Berger8" and no two
        // pupils share a name.
        for (int i = 0; i < kPupils; ++i) {
            auto p = std::make_shared<Pupil>(kKlasse, namen[i % namen.size()] + QString::number(i),
                                             QStringLiteral("Vorname%1").arg(i));
            p->sid = i + 1;
            // The key equals the sid, 1 to 35. The grade loops below count s over the same range,
            // so each entry belongs to an existing pupil.
            pupils.put(std::int64_t(i + 1), p);
        }
        auto lnwbox = store.box<LNW>("lnwbox");
        auto schriftlich = store.box<NotenSchriftlichEintrag>("schriftlichbox");
        auto noten = store.box<NotenEintrag>("notenbox");
        for (int h = 0; h < 2; ++h) {
            const int monat = h == 0 ? 10 : 3;
            const int jahr = h == 0 ? 2024 : 2025;
            for (int n = 0; n < 12; ++n) {
                auto l = std::make_shared<LNW>();
                l->lnwID = QStringLiteral("lnw%1_%2").arg(h).arg(n);
                // Six dates per month, four days apart: n = 7 in the first half-year gives month
                // 10 + 1 and day 1 + 4 * 1, which is 5 November.
                l->datum = tag(jahr, monat + n / 6, 1 + 4 * (n % 6));
                // n = 0 to 4 gives the five assessments of art 1, n = 5 to 11 the seven of art 2;
                // the short name on the next line splits at the same place.
                l->art = n < 5 ? 1 : 2;
                l->kurzbezeichnung = n < 5 ? QStringLiteral("SA") : QStringLiteral("Ex");
                l->gewichtung = 1.0;
                lnwbox.put(l->lnwID->toStdString(), l);
                for (int s = 1; s <= kPupils; ++s) {
                    // Spreads the grades over 1 to 6: s = 4, n = 1 gives 1 + 5 % 6 = 6, and the
                    // next pupil starts again at 1.
                    auto e = std::make_shared<NotenSchriftlichEintrag>(*l->lnwID, l->datum, s, l->art, 1 + (s + n) % 6);
                    e->tendenz = QStringLiteral("  ");
                    schriftlich.put(schriftlichKey(*l->lnwID, s).toStdString(), e);
                }
            }
            for (int s = 1; s <= kPupils; ++s) {
                // Counts one pupil's oral entries in the half-year across the categories, so that
                // each gets a day of its own. The key is built from date, sid and art, so two
                // entries of the same art on one day would share a key.
                int d = 0;
                for (int k = 2; k <= 5; ++k) {
                    // Three binding grades in categories 2 to 4 and two in category 5 make the 11;
                    // with three impressions in each category a pupil has 23 entries per
                    // half-year.
                    const int grades = k == 5 ? 2 : 3;
                    for (int g = 0; g < grades + 3; ++g) {
                        // With 23 entries d ends at 22, so the days run from 1 to 23 and the month
                        // stays the same. The division only matters from the 29th entry on, which
                        // would move to day 1 of the next month.
                        const RecordDateTime datum = tag(jahr, monat + d / 28, 1 + d % 28);
                        ++d;
                        auto e = std::make_shared<NotenEintrag>();
                        e->sid = s;
                        e->art = g < grades ? 1 : 2;
                        e->note = 1 + (s + g + k) % 6;
                        e->datum = datum;
                        e->kategorie = k;
                        // g = 1 is a binding grade in each category, as there are at least two of
                        // them, so one binding grade per category counts double and the averages
                        // are truly weighted.
                        e->gewichtung = g == 1 ? 2.0 : 1.0;
                        e->geloescht = false;
                        const QString key = notenKey(datum.date(), s, e->art);
                        e->notenID = key;
                        noten.put(key.toStdString(), e);
                    }
                }
            }
        }
    }
};

// The store is filled on the first call and kept until the process ends. Benchmarks call this
// before their timed loop, so that filling is not measured.
Klasse& klasse()
{
    static Klasse k;
    return k;
}

// The same rows, columns and sizes as the grade overview, from ready texts.
class FertigModel final : public CellTableModel {
public:
    // Copies every text and size out of the model once and keeps no reference to it. Grades added
    // later therefore don't change a baseline that already exists.
    explicit FertigModel(const NotenTableModel& vorlage)
    {
        const auto& t = vorlage.tabelle();
        for (int c = 0; c < vorlage.columnCount(); ++c) {
            m_breiten.push_back(vorlage.columnWidth(c));
            // Row -1 stands for the header row in text().
            m_kopf.push_back(vorlage.text(-1, c));
        }
        for (int r = 0; r < vorlage.rowCount(); ++r) {
            m_hoehen.push_back(vorlage.rowHeight(r));
            std::vector<QString> zeile;
            for (int c = 0; c < vorlage.columnCount(); ++c)
                zeile.push_back(vorlage.text(r, c));
            m_texte.push_back(std::move(zeile));
        }
        m_kopfHoehe = vorlage.headerHeight();
        m_fs = t.masse.fs;
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_texte.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_breiten.size()); }
    // The index is not checked here or in rowHeight(), cell() and headerCell(); callers must stay
    // within the counts above.
    int columnWidth(int c) const override { return m_breiten[std::size_t(c)]; }
    int rowHeight(int r) const override { return m_hoehen[std::size_t(r)]; }
    int headerHeight() const override { return m_kopfHoehe; }
    // Only hands out a stored text with fixed formatting, so the baseline's painting contains no
    // grade calculation.
    void cell(int row, int column, TableCell& cell) const override
    {
        cell.add(m_texte[std::size_t(row)][std::size_t(column)]);
        cell.pixelSize = m_fs;
        cell.alignment = Qt::AlignCenter;
        // Black at alpha 31 of 255, a line of about 12 % opacity.
        cell.borders.right = {1, QColor(0, 0, 0, 31)};
    }
    void headerCell(int column, TableCell& cell) const override
    {
        cell.add(m_kopf[std::size_t(column)]).weight = QFont::DemiBold;
        cell.pixelSize = m_fs - 1;
        cell.alignment = Qt::AlignCenter;
    }

private:
    std::vector<int> m_breiten;
    std::vector<int> m_hoehen;
    std::vector<QString> m_kopf;
    std::vector<std::vector<QString>> m_texte;
    int m_kopfHoehe = 0;
    double m_fs = 13;
};

struct Fenster {
    // Shows the window while it is still empty. Widgets added to a visible parent stay hidden
    // until they are shown themselves, which is why the users of this struct call show() on their
    // content.
    Fenster()
    {
        window.resize(kWindow);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
};

// update() only schedules a repaint; processEvents() then delivers it, so the painting is done
// when this returns.
void paint(QWidget& w)
{
    w.update();
    for (QWidget* child : w.findChildren<QWidget*>())
        child->update();
    QApplication::processEvents();
}

FakeTimerBackend& backend()
{
    static FakeTimerBackend b;
    return b;
}
RestartableTimer& timer()
{
    // The call to backend() finishes building the backend before the timer exists, so at exit the
    // timer is destroyed first and never outlives what it was given. All screens share this one
    // timer.
    static RestartableTimer t(5, backend());
    return t;
}

// The baseline's table in a window like the screen's.
struct Basis {
    // The table is a member and also a Qt child of the window, so a Basis must be destroyed before
    // its Fenster. Otherwise the window would try to delete a widget that was not allocated with
    // new.
    explicit Basis(Fenster& f, const NotenTableModel& vorlage) : model(vorlage), table(&f.window)
    {
        table.setFixedColumnCount(NotenTableModel::kFesteSpalten);
        table.setModel(&model);
        // Leaves 25 on the left, 35 at the top, 20 on the right and 10 at the bottom, so the table
        // is 1875 x 1035.
        table.setGeometry(25, 35, kWindow.width() - 45, kWindow.height() - 45);
        table.show();
    }
    // Declared before the table, so that the table is destroyed first and its model is still there
    // while it goes.
    FertigModel model;
    FixedColumnTable table;
};

// Declared ahead because BasisSeite needs it before its definition further down.
NotenTableModel& vorlage();

// The baseline's table open in its window.
struct BasisSeite {
    BasisSeite() : basis(fenster, vorlage()) { QApplication::processEvents(); }
    // Must stay above basis: members are built in this order and destroyed in reverse, so the
    // table has a parent window for its whole life.
    Fenster fenster;
    Basis basis;
};

// Holds the template's window where main() can reach it, because widgets have to be destroyed
// while the QApplication still exists.
std::unique_ptr<Fenster>& vorlagenFenster()
{
    static std::unique_ptr<Fenster> f;
    return f;
}

// Builds one real screen on the first call and returns its model as the template for each
// baseline. The screen belongs to the window held above, so this must not be called once main()
// has reset that window.
NotenTableModel& vorlage()
{
    std::unique_ptr<Fenster>& f = vorlagenFenster();
    static NotenScreen* s = nullptr;
    if (!s) {
        klasse();
        f = std::make_unique<Fenster>();
        s = new NotenScreen(timer(), &f->window);
        s->resize(kWindow);
        s->show();
        QApplication::processEvents();
    }
    return s->model();
}

// The grade page open in its window.
struct Seite {
    Seite()
    {
        klasse();
        // Owned by the window through its Qt parent, so it is deleted with fenster and needs no
        // delete here.
        screen = new NotenScreen(timer(), &fenster.window);
        screen->resize(kWindow);
        screen->show();
        QApplication::processEvents();
    }
    Fenster fenster;
    NotenScreen* screen = nullptr;
};

void OpenAndFirstPaint_NotenScreen(benchmark::State& state)
{
    klasse();
    for (auto _ : state) {
        // Creating and destroying the window lies inside the loop, so each iteration starts
        // without a window and teardown counts too, as in the baseline.
        Fenster f;
        auto* s = new NotenScreen(timer(), &f.window);
        s->resize(kWindow);
        s->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(s->model().rowCount());
    }
}

void OpenAndFirstPaint_Baseline(benchmark::State& state)
{
    // Fetched before the loop, so opening the template screen is not measured. Copying its texts
    // into a new FertigModel is, as that happens in each Basis.
    const NotenTableModel& v = vorlage();
    for (auto _ : state) {
        Fenster f;
        Basis b(f, v);
        QApplication::processEvents();
        benchmark::DoNotOptimize(b.model.rowCount());
    }
}

void scrollEndToEnd(FixedColumnTable& table)
{
    QScrollBar* bar = table.body()->horizontalScrollBar();
    // Back to the left edge, because the previous iteration ended at the right one. This can add
    // one paint to the 20 steps.
    bar->setValue(0);
    QApplication::processEvents();
    for (int i = 1; i <= 20; ++i) {
        // Multiplying before dividing keeps the last step exact: with a maximum of 1010 step 1
        // goes to 50, and step 20 reaches 1010 precisely.
        bar->setValue(bar->maximum() * i / 20);
        QApplication::processEvents();
    }
}

void Scroll20Steps_NotenScreen(benchmark::State& state)
{
    Seite seite;
    NotenScreen* s = seite.screen;
    for (auto _ : state)
        scrollEndToEnd(*s->table());
}

void Scroll20Steps_Baseline(benchmark::State& state)
{
    BasisSeite seite;
    Basis& b = seite.basis;
    for (auto _ : state)
        scrollEndToEnd(b.table);
}

// 50 moves over body cells of changing rows and columns; each is painted.
void hover(FixedColumnTable& table, const std::function<void()>& afterMove)
{
    QWidget* viewport = table.body()->viewport();
    const int columns = table.model()->columnCount();
    for (int i = 0; i < 50; ++i) {
        // Jumps instead of moving to a neighbour: with 40 rows, i = 5 gives row 35 and i = 6 gives
        // 42 % 40 = 2.
        const int row = (i * 7) % table.model()->rowCount();
        const int column = NotenTableModel::kFesteSpalten + (i * 5) % (columns - NotenTableModel::kFesteSpalten);
        // Brings the cell into view first, so that the rectangle taken next lies within the
        // viewport.
        table.scrollTo(row, column);
        const QPointF pos = table.cellRect(row, column).center();
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
        // sendEvent() delivers at once, so the event may live on the stack.
        QApplication::sendEvent(viewport, &move);
        if (afterMove)
            afterMove();
        QApplication::processEvents();
    }
}

void Hover50_NotenScreen(benchmark::State& state)
{
    // The page is opened once outside the loop; the empty callback leaves all repainting to the
    // screen's own reaction to the mouse.
    Seite seite;
    NotenScreen* s = seite.screen;
    for (auto _ : state)
        hover(*s->table(), {});
}

void Hover50_Baseline(benchmark::State& state)
{
    BasisSeite seite;
    Basis& b = seite.basis;
    // The baseline repaints what a hover changes: the whole table.
    for (auto _ : state)
        hover(b.table, [&] {
            // The fixed columns are a view of their own, so both viewports have to be updated; the
            // processEvents() in hover() then paints them.
            b.table.body()->viewport()->update();
            b.table.fixedPart()->viewport()->update();
        });
}

void NewGradeRefresh_NotenScreen(benchmark::State& state)
{
    Seite seite;
    NotenScreen* s = seite.screen;
    auto noten = wisp::Wisp().box<NotenEintrag>("notenbox");
    int n = 0;
    for (auto _ : state) {
        // Storing, rebuilding and painting are all timed. The entries stay in the box, so later
        // iterations compute over slightly more grades.
        auto e = std::make_shared<NotenEintrag>();
        e->sid = 1 + n % kPupils;
        e->art = 1;
        e->note = 2;
        e->datum = tag(2024, 12, 1 + n % 20);
        e->kategorie = 2 + n % 4;
        e->geloescht = false;
        // The running number, padded to six digits, takes the place of the day, which makes the
        // key different in each iteration: n = 36 gives "2024-12-000036 00:00:00.0002_1" for sid
        // 2.
        const QString key = QStringLiteral("2024-12-%1 00:00:00.000%2_1").arg(n, 6, 10, QLatin1Char('0')).arg(e->sid);
        e->notenID = key;
        ++n;
        noten.put(key.toStdString(), e);
        s->build();
        QApplication::processEvents();
    }
}

// The counterpart to the refresh with a new grade: the same repaint of a full table, with nothing
// stored or recomputed.
void Repaint_Baseline(benchmark::State& state)
{
    BasisSeite seite;
    Basis& b = seite.basis;
    for (auto _ : state)
        paint(b.table);
}

// Benchmarks run in the order of registration by default. The one that adds grades comes after the
// other screen benchmarks, so those open the class as it was first filled.
BENCHMARK(OpenAndFirstPaint_NotenScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndFirstPaint_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Scroll20Steps_NotenScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Scroll20Steps_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Hover50_NotenScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Hover50_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(NewGradeRefresh_NotenScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Repaint_Baseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before the QApplication is built, as it picks its platform plugin then. If
    // either variable is set, the caller's choice stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("cores", std::to_string(QThread::idealThreadCount()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go before the application and the store.
    vorlagenFenster().reset();
    wisp::Wisp().close();
    return 0;
}
