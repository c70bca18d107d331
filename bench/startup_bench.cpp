// Start-up of kobrix to the painted home screen on a full school year, as a
// whole process, beside a bare Qt program that shows and paints an empty
// maximised window. Each run is a fresh process; the time is the wall time
// from fork to exit, the memory its peak resident set (as /usr/bin/time -v
// reports it). The data set: 25 classes (STARTUP_BENCH_CLASSES sets another
// count) of 30 pupils, 40 oral and written grades per pupil, 7 register
// entries per pupil and a filled timetable.
//
// Runs under the display the caller gives (DISPLAY, QT_QPA_PLATFORM); without
// either it uses the offscreen platform.

#include "models/folders/folder_paths.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/wisp_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kobrix;

namespace {

int kKlassen = 25;
constexpr int kSchueler = 30;
constexpr int kNoten = 40;    // oral and written grades per pupil, half each
constexpr int kEintraege = 7; // register entries per pupil
const QString kSchuljahr = QStringLiteral("SJ2026_27");

std::string text(const QString& s)
{
    return s.toStdString();
}

std::shared_ptr<StundentafelEintrag> tafel(qint64 nummer, int beginMinute, int minutes)
{
    auto row = std::make_shared<StundentafelEintrag>();
    row->nummer = nummer;
    row->art = nummer < 0 ? QStringLiteral("Pause") : QStringLiteral("Stunde");
    const auto hm = [](int m) {
        return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    row->begin = hm(beginMinute);
    row->end = hm(beginMinute + minutes);
    return row;
}

// Writes the school year into root (the application-support folder).
void generate(const QString& root)
{
    wisp::WispImpl store;
    registerRecordAdapters(store);
    store.init(text(root));
    const QDate start(2026, 9, 14);
    auto sj = std::make_shared<SchuljahrData>();
    sj->schuljahrID = kSchuljahr;
    sj->bezeichnung = QStringLiteral("2026/27");
    sj->hj1 = RecordDateTime::startOfDay(start);
    sj->hj2 = RecordDateTime::startOfDay(QDate(2027, 2, 15));
    store.openBox<SchuljahrData>("schuljahrbox").put(text(kSchuljahr), sj);
    auto pfadStart = store.openBox("pfadboxStart");
    pfadStart.put("root", text(root));
    pfadStart.put("aktSchuljahr", text(kSchuljahr));
    store.close();

    const QString year = schuljahrPath(root, kSchuljahr);
    QDir().mkpath(year);
    store.init(text(year));
    auto pfad = store.openBox("pfadbox");
    pfad.put("root", text(root));
    pfad.put("aktSchuljahr", text(kSchuljahr));
    auto settings = store.openBox("settingsbox");
    settings.put("schuljahr", wisp::Value(sj));
    settings.put("erstesSchuljahr", true);
    settings.put("terminFirstTime", false);

    // Bell schedule: 10 lessons with three breaks; the timetable fills it.
    auto stundentafel = store.openBox<StundentafelEintrag>("stundentafelbox");
    std::vector<std::shared_ptr<StundentafelEintrag>> rows;
    int minute = 8 * 60;
    for (int stunde = 1; stunde <= 10; ++stunde) {
        rows.push_back(tafel(stunde, minute, 45));
        minute += 45;
        if (stunde == 2 || stunde == 4 || stunde == 6) {
            rows.push_back(tafel(-stunde, minute, 15));
            minute += 15;
        }
    }
    stundentafel.addAll(rows);

    auto klassen = store.openBox<KlasseData>("klassenbox");
    auto pupils = store.openBox<Pupil>("pupilbox");
    auto klassenbuch = store.openBox<KlassenbuchEintrag>("klassenbuchbox");
    auto stundenplan = store.openBox<StundenplanData>("stundenplanbox");
    auto termine = store.openBox<TerminData>("terminbox");
    auto vertretungen = store.openBox<VertretungData>("vertretungsbox");
    auto themen = store.openBox<Stundenthema>("stundenthemabox");

    std::vector<QString> ids;
    qint64 sid = 1;
    for (int k = 0; k < kKlassen; ++k) {
        auto klasse = std::make_shared<KlasseData>();
        const QString name = QStringLiteral("%1%2").arg(5 + k / 5).arg(QChar(u'a' + k % 5));
        const QString id = name + QStringLiteral("§Mathematik_") + QString::number(1700000000000000LL + k);
        klasse->klassenID = id;
        klasse->klassenname = name;
        klasse->fach = QStringLiteral("Mathematik");
        klasse->kurzbezeichnung = QStringLiteral("M");
        klasse->farbe = QStringLiteral("0xFF%1").arg(0x204060 + k * 0x050403, 6, 16, QLatin1Char('0'));
        klassen.put(text(id), klasse);
        ids.push_back(id);

        const QString folder = klassenPath(root, kSchuljahr, id);
        QDir().mkpath(folder);
        std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> klassePupils;
        std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> eintraege;
        for (int s = 0; s < kSchueler; ++s, ++sid) {
            auto p = std::make_shared<Pupil>(name, QStringLiteral("Nachname%1").arg(sid),
                                             QStringLiteral("Vorname%1").arg(sid));
            p->sid = sid;
            klassePupils.emplace_back(wisp::Key(std::int64_t(sid)), p);
            for (int e = 0; e < kEintraege; ++e) {
                const QDate day = start.addDays(e * 9 + s % 5);
                auto entry = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), 1 + e % 7);
                const QString key = klassenbuchKey(*entry->datum, sid, *entry->art);
                entry->eintragID = key;
                eintraege.emplace_back(text(key), entry);
            }
        }
        pupils.putAll(klassePupils);
        klassenbuch.putAll(eintraege);

        // The class's grades live in its own folder.
        wisp::WispImpl classStore;
        registerRecordAdapters(classStore);
        classStore.init(text(folder));
        auto noten = classStore.openBox<NotenEintrag>("notenbox");
        auto schriftlich = classStore.openBox<NotenSchriftlichEintrag>("schriftlichbox");
        std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> oral;
        std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> written;
        for (int s = 0; s < kSchueler; ++s) {
            const qint64 pupil = sid - kSchueler + s;
            for (int g = 0; g < kNoten / 2; ++g) {
                const QDate day = start.addDays(g * 7);
                auto n = std::make_shared<NotenEintrag>();
                n->datum = RecordDateTime::startOfDay(day);
                n->sid = pupil;
                n->note = 1 + (pupil + g) % 6;
                n->kategorie = 2;
                n->notenID = notenKey(day, pupil, 1);
                oral.emplace_back(text(*n->notenID), n);
                const QString lnw = QStringLiteral("LNW%1").arg(g);
                auto w = std::make_shared<NotenSchriftlichEintrag>(lnw, RecordDateTime::startOfDay(day), pupil, 1,
                                                                   1 + (pupil * 3 + g) % 6);
                written.emplace_back(text(schriftlichKey(lnw, pupil)), w);
            }
        }
        noten.putAll(oral);
        schriftlich.putAll(written);
        classStore.close();
    }

    // Timetable: every lesson of the week taught, duties in the breaks.
    for (int day = 1; day <= 5; ++day) {
        for (int pos = 0; pos < int(rows.size()); ++pos) {
            auto slot = std::make_shared<StundenplanData>();
            if (*rows[std::size_t(pos)]->nummer > 0)
                slot->klassenID = ids[std::size_t((day * 7 + pos) % kKlassen)];
            else
                slot->dienst = QStringLiteral("Aufsicht");
            slot->raum = QStringLiteral("R%1").arg(100 + pos);
            stundenplan.put(day * 100 + pos, slot);
        }
    }
    for (int t = 0; t < 30; ++t) {
        auto termin = std::make_shared<TerminData>();
        termin->content = QStringLiteral("Termin %1").arg(t);
        termin->datum = RecordDateTime::startOfDay(start.addDays(t * 3));
        const auto key = termine.add(termin);
        termin->terminID = key;
        termine.put(key, termin);
    }
    for (int v = 0; v < 40; ++v) {
        auto vt = std::make_shared<VertretungData>();
        vt->datum = RecordDateTime::startOfDay(start.addDays(v * 4));
        vt->wert = v % 3 == 0 ? -1 : 1;
        const auto key = vertretungen.add(vt);
        vt->vID = key;
        vertretungen.put(key, vt);
    }
    for (int d = 0; d < 60; ++d) {
        auto thema = std::make_shared<Stundenthema>();
        const QDate day = start.addDays(d);
        themen.put(text(stundenthemaKey(ids[std::size_t(d % kKlassen)], day)), thema);
    }
    store.close();
}

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int status = 0;
};

Run runProcess(const std::string& program, const std::vector<std::string>& env)
{
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        // The programs' own messages would disturb the table.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Run run;
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

struct Setup {
    QTemporaryDir home;
    std::string kobrix;
    std::string bare;
    std::vector<std::string> env;
};

Setup* g_setup = nullptr;
// Every run's time and the peak memory, per program (0 bare, 1 kobrix).
std::vector<double> g_runs[2];
long g_rss[2] = {0, 0};

void measure(benchmark::State& state, const std::string& program, int which)
{
    long rss = 0;
    for (auto _ : state) {
        const Run run = runProcess(program, g_setup->env);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the program did not end normally");
            return;
        }
        state.SetIterationTime(run.seconds);
        g_runs[which].push_back(run.seconds);
        rss = std::max(rss, run.maxRssKb);
    }
    state.counters["peak_rss_kB"] = double(rss);
    g_rss[which] = std::max(g_rss[which], rss);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_BareQtWindow(benchmark::State& state)
{
    measure(state, g_setup->bare, 0);
}
void BM_KobrixToHomeScreen(benchmark::State& state)
{
    measure(state, g_setup->kobrix, 1);
}

// Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// so that the two programs take turns on a busy machine.
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KobrixToHomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int classes = qEnvironmentVariableIntValue("STARTUP_BENCH_CLASSES"); classes > 0)
        kKlassen = classes;
    Setup setup;
    const QString dir = QCoreApplication::applicationDirPath();
    setup.kobrix = text(QFileInfo(dir + QStringLiteral("/../kobrix")).absoluteFilePath());
    setup.bare = text(dir + QStringLiteral("/bare_window"));
    // STARTUP_BENCH_HOME keeps the generated home folder for a closer look.
    const QString home = qEnvironmentVariableIsEmpty("STARTUP_BENCH_HOME") ? setup.home.path()
                                                                           : qEnvironmentVariable("STARTUP_BENCH_HOME");
    QDir(home).removeRecursively();
    const QString dataHome = home + QStringLiteral("/data");
    const QString configHome = home + QStringLiteral("/config");
    setup.env = {"HOME=" + text(home), "XDG_DATA_HOME=" + text(dataHome), "XDG_CONFIG_HOME=" + text(configHome),
                 "XDG_CACHE_HOME=" + text(home + QStringLiteral("/cache")), "KOBRIX_EXIT_AFTER_FIRST_PAINT=1"};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setup.env.push_back("QT_QPA_PLATFORM=offscreen");

    const QString root = dataHome + QStringLiteral("/kobrix/kobrix");
    QDir().mkpath(root);
    generate(root);
    g_setup = &setup;

    // One start outside the measurement, so both programs find the files cached.
    runProcess(setup.kobrix, setup.env);
    runProcess(setup.bare, setup.env);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bare = median(g_runs[0]);
    const double kobrix = median(g_runs[1]);
    if (bare > 0 && kobrix > 0)
        std::printf("%d classes: kobrix / bare: %.2f x (medians of %zu and %zu runs: %.1f ms / %.1f ms), peak RSS %ld "
                    "kB / %ld kB\n",
                    kKlassen, kobrix / bare, g_runs[1].size(), g_runs[0].size(), kobrix * 1000, bare * 1000, g_rss[1],
                    g_rss[0]);
    return 0;
}
