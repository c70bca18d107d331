// Encrypting and decrypting a school-year-like folder tree (about 50 MiB of
// box-sized files) with copyDirectory, beside a floor with the backup's
// durability: `openssl enc -aes-256-cbc` over the same bytes as one stream,
// written out again as files of the tree's sizes in its folders, each file
// synced (four at a time, as the backup syncs) and then each folder. The
// figure is the encryption's speed against the floor's: the floor's time over
// the encryption's, the two run in turn, the median of the pairs and their
// spread.
#include "models/folders/copy_directory.h"
#include "platform/file_sync.h"
#include "support/medians.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const QString kPassword = QStringLiteral("Bench-Passwort-1");

// Each encryption's and each floor's seconds, for the ratio at the end.
std::vector<double> g_encrypt;
std::vector<double> g_floor;

struct Tree {
    QTemporaryDir dir;
    QString plain;     // the source tree
    QString encrypted; // its encrypted copy
    QString joined;    // all plain bytes in one file, for the openssl floor
    qint64 bytes = 0;
    int files = 0;
    // Each file's path below the tree and its size, in the order joined holds them.
    std::vector<std::pair<QString, qint64>> layout;
};

void writeRandom(const QString& path, qint64 size, QRandomGenerator& gen, QFile& joined)
{
    std::vector<quint32> words(size_t(size + 3) / 4);
    gen.fillRange(words.data(), qsizetype(words.size()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(words.data()), size) != size ||
        joined.write(reinterpret_cast<const char*>(words.data()), size) != size)
        qFatal("cannot write bench file");
}

// 25 class folders with 10 boxes each, plus the year's own boxes: sizes from
// a few KiB to about 1.5 MiB, 50 MiB in all.
Tree& tree()
{
    static std::unique_ptr<Tree> t = [] {
        auto t = std::make_unique<Tree>();
        t->plain = t->dir.filePath(QStringLiteral("SJ24_25"));
        t->encrypted = t->dir.filePath(QStringLiteral("enc"));
        t->joined = t->dir.filePath(QStringLiteral("joined.bin"));
        QRandomGenerator gen(42);
        QFile joined(t->joined);
        if (!joined.open(QIODevice::WriteOnly))
            qFatal("cannot write bench file");
        const qint64 target = 50ll << 20;
        QDir().mkpath(t->plain);
        for (int k = 0; t->bytes < target; ++k) {
            const QString folder = k < 8 ? t->plain : t->plain + QStringLiteral("/K%1").arg(k / 10);
            QDir().mkpath(folder);
            // Mostly small boxes, some larger ones.
            qint64 size = 2048 + qint64(gen.bounded(60000));
            if (k % 5 == 0)
                size = 200000 + qint64(gen.bounded(1300000));
            size = std::min(size, target - t->bytes);
            writeRandom(folder + QStringLiteral("/box%1.wisp").arg(k), size, gen, joined);
            t->layout.emplace_back(QDir(t->plain).relativeFilePath(folder + QStringLiteral("/box%1.wisp").arg(k)),
                                   size);
            t->bytes += size;
            ++t->files;
        }
        joined.close();
        QDir().mkpath(t->encrypted);
        if (!kobrix::copyDirectory(t->plain, t->encrypted, kPassword, 1).isEmpty())
            qFatal("bench tree cannot be encrypted");
        return t;
    }();
    return *t;
}

// One encryption of the tree into a fresh folder; its seconds, or a
// negative number with `error` set.
double encryptOnce(Tree& t, const QString& target, std::string& error)
{
    QDir().mkpath(target);
    const auto begin = std::chrono::steady_clock::now();
    const QString result = kobrix::copyDirectory(t.plain, target, kPassword, 1);
    const double seconds = kobrix::bench::secondsSince(begin);
    QDir(target).removeRecursively();
    if (!result.isEmpty()) {
        error = result.toStdString();
        return -1;
    }
    return seconds;
}

// The floor: one openssl process encrypting all bytes of the tree as one
// stream, its output cut into the tree's files and made as durable as the
// backup makes its copy. Its seconds, or a negative number with `error` set.
double floorOnce(Tree& t, const QString& target, std::string& error)
{
    const QString out = t.dir.filePath(QStringLiteral("joined.enc"));
    const auto begin = std::chrono::steady_clock::now();
    QFile::remove(out);
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), QString(64, u'1'),
             QStringLiteral("-iv"), QString(32, u'2'), QStringLiteral("-in"), t.joined, QStringLiteral("-out"), out});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        error = "openssl enc failed";
        return -1;
    }
    QFile enc(out);
    if (!enc.open(QIODevice::ReadOnly)) {
        error = "cannot read the openssl output";
        return -1;
    }
    std::vector<QString> written;
    QDir().mkpath(target);
    std::set<QString> folders{target};
    for (const auto& [path, size] : t.layout) {
        const QString file = target + u'/' + path;
        const QString folder = QFileInfo(file).absolutePath();
        if (folders.insert(folder).second)
            QDir().mkpath(folder);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(enc.read(size)) != size) {
            error = "cannot write a floor file";
            return -1;
        }
        written.push_back(file);
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> syncers;
    for (int i = 0; i < 4; ++i)
        syncers.emplace_back([&] {
            for (std::size_t n; (n = next.fetch_add(1)) < written.size();)
                kobrix::syncToDisk(written[n]);
        });
    for (std::thread& s : syncers)
        s.join();
    for (const QString& folder : folders)
        kobrix::syncToDisk(folder);
    const double seconds = kobrix::bench::secondsSince(begin);
    QDir(target).removeRecursively();
    return seconds;
}

// The encryption and the floor in turn, the first of each pair alternating,
// so that a machine whose speed drifts moves both alike; the iteration's
// time is the encryption's.
void BM_EncryptTreeAgainstFloor(benchmark::State& state)
{
    Tree& t = tree();
    int round = 0;
    std::string error;
    for (auto _ : state) {
        const QString target = t.dir.filePath(QStringLiteral("out%1").arg(round));
        const QString floorTarget = t.dir.filePath(QStringLiteral("floor%1").arg(round));
        double encrypt = 0;
        double floor = 0;
        if (round++ % 2 == 0) {
            encrypt = encryptOnce(t, target, error);
            floor = encrypt < 0 ? -1 : floorOnce(t, floorTarget, error);
        } else {
            floor = floorOnce(t, floorTarget, error);
            encrypt = floor < 0 ? -1 : encryptOnce(t, target, error);
        }
        if (encrypt < 0 || floor < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(encrypt);
        g_encrypt.push_back(encrypt);
        g_floor.push_back(floor);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * t.bytes);
    state.counters["files"] = t.files;
}

void BM_DecryptTree(benchmark::State& state)
{
    Tree& t = tree();
    int round = 0;
    for (auto _ : state) {
        const QString target = t.dir.filePath(QStringLiteral("dec%1").arg(round++));
        QDir().mkpath(target);
        const QString result = kobrix::copyDirectory(t.encrypted, target, kPassword, -1);
        if (!result.isEmpty())
            state.SkipWithError(result.toStdString().c_str());
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * t.bytes);
}

// Fixed cost per file (key derivation, header, creating the file).
void BM_EncryptSmallFile(benchmark::State& state)
{
    Tree& t = tree();
    const QString folder = t.dir.filePath(QStringLiteral("small"));
    const QString target = t.dir.filePath(QStringLiteral("small.out"));
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/one.wisp"));
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(1024, 'x')) != 1024)
        qFatal("cannot write bench file");
    f.close();
    for (auto _ : state) {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        benchmark::DoNotOptimize(kobrix::copyDirectory(folder, target, kPassword, 1));
    }
}

BENCHMARK(BM_EncryptTreeAgainstFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_DecryptTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EncryptSmallFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_encrypt.empty() && g_encrypt.size() == g_floor.size()) {
        // Each pair's ratio: the floor's time over the encryption's.
        std::vector<double> ratios;
        for (std::size_t i = 0; i < g_encrypt.size(); ++i)
            ratios.push_back(g_floor[i] / g_encrypt[i]);
        std::printf("encryption against the floor with an fsync per file: %.2f x its speed (median of %zu pairs, "
                    "%.2f to %.2f; medians %.1f ms / %.1f ms)\n",
                    kobrix::bench::median(ratios), ratios.size(), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), kobrix::bench::median(g_encrypt) * 1000,
                    kobrix::bench::median(g_floor) * 1000);
    }
    return 0;
}
