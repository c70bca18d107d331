// Start-up of kobrix to the painted home screen on a full school year, as a
// whole process, beside a bare Qt program that shows and paints an empty
// maximised window. Each run is a fresh process; the time is the wall time
// from fork to exit, the memory its peak resident set (as /usr/bin/time -v
// reports it). The data set is the full school year of
// support/school_year_data, with 25 classes (STARTUP_BENCH_CLASSES sets
// another count; STARTUP_BENCH_GROSS=1 gives them the pupils and grades of
// the big year).
//
// Runs under the display the caller gives (DISPLAY, QT_QPA_PLATFORM); without
// either it uses the offscreen platform. Both programs run twice: without a
// session bus, and on a session bus of their own with an unlocked keyring
// (dbus-daemon and gnome-keyring-daemon, started once for the run; left out,
// with the reason, when either cannot be started).

#include "support/school_year_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kobrix;

namespace {

int kKlassen = bench::kKlassen;

std::string text(const QString& s)
{
    return s.toStdString();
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
// Every run's time and the peak memory, per program and bus (0 bare, 1
// kobrix, 2 and 3 the same on the session bus).
std::vector<double> g_runs[4];
long g_rss[4] = {0, 0, 0, 0};
// The environment on the session bus; empty without one.
std::vector<std::string> g_busEnv;

void measure(benchmark::State& state, const std::string& program, int which)
{
    const std::vector<std::string>& env = which >= 2 ? g_busEnv : g_setup->env;
    long rss = 0;
    for (auto _ : state) {
        const Run run = runProcess(program, env);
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

// A session bus with an unlocked keyring for the run, as a desktop has one.
struct SessionBus {
    QProcess bus;
    qint64 keyringPid = 0;
    QString address;
    QString failure;

    explicit SessionBus(const QStringList& env)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (daemon.isEmpty() || keyring.isEmpty()) {
            failure = QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed");
            return;
        }
        bus.setEnvironment(env);
        bus.start(daemon,
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus.waitForReadyRead(5000)) {
            failure = QStringLiteral("dbus-daemon did not start");
            return;
        }
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QProcess unlock;
        QStringList keyringEnv = env;
        keyringEnv << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address;
        unlock.setEnvironment(keyringEnv);
        unlock.start(keyring, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        unlock.write("\n"); // the empty password of a test keyring
        unlock.closeWriteChannel();
        if (!unlock.waitForFinished(10000) || unlock.exitCode() != 0) {
            failure = QStringLiteral("gnome-keyring-daemon --unlock failed");
            return;
        }
        // It forks and prints its control socket and pid.
        for (const QByteArray& line : unlock.readAllStandardOutput().split('\n'))
            if (line.startsWith("GNOME_KEYRING_PID="))
                keyringPid = line.mid(18).toLongLong();
    }
    ~SessionBus()
    {
        if (keyringPid > 0)
            kill(pid_t(keyringPid), SIGTERM);
        bus.terminate();
        bus.waitForFinished(3000);
    }
};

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
    bench::YearSize size{kKlassen};
    if (qEnvironmentVariableIntValue("STARTUP_BENCH_GROSS") == 1) {
        size = bench::kGrossesJahr;
        size.klassen = kKlassen;
    }
    bench::generateSchoolYear(root, size);
    g_setup = &setup;

    // One start outside the measurement, so both programs find the files cached.
    runProcess(setup.kobrix, setup.env);
    runProcess(setup.bare, setup.env);

    QStringList env;
    for (const std::string& e : setup.env)
        env << QString::fromStdString(e);
    SessionBus bus(env);
    if (bus.failure.isEmpty()) {
        g_busEnv = setup.env;
        g_busEnv.push_back("DBUS_SESSION_BUS_ADDRESS=" + text(bus.address));
        runProcess(setup.kobrix, g_busEnv);
        benchmark::RegisterBenchmark("BM_BareQtWindowOnSessionBus",
                                     [](benchmark::State& state) { measure(state, g_setup->bare, 2); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_KobrixToHomeScreenOnSessionBus",
                                     [](benchmark::State& state) { measure(state, g_setup->kobrix, 3); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int bus = 0; bus < 2; ++bus) {
        const double bare = median(g_runs[2 * bus]);
        const double kobrix = median(g_runs[2 * bus + 1]);
        if (bare > 0 && kobrix > 0)
            std::printf("%d classes%s: kobrix / bare: %.2f x (medians of %zu and %zu runs: %.1f ms / %.1f ms), peak "
                        "RSS %ld kB / %ld kB\n",
                        kKlassen, bus ? " on a session bus with a keyring" : "", kobrix / bare,
                        g_runs[2 * bus + 1].size(), g_runs[2 * bus].size(), kobrix * 1000, bare * 1000,
                        g_rss[2 * bus + 1], g_rss[2 * bus]);
    }
    if (!bus.failure.isEmpty())
        std::printf("not run on a session bus: %s\n", text(bus.failure).c_str());
    return 0;
}
