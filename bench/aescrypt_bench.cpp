// Encrypting and decrypting a school-year-like folder tree (about 50 MiB of
// box-sized files) with copyDirectory, beside `openssl enc -aes-256-cbc` over
// the same bytes as the floor.
#include "models/backup/copy_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const QString kPassword = QStringLiteral("Bench-Passwort-1");

struct Tree {
    QTemporaryDir dir;
    QString plain;     // the source tree
    QString encrypted; // its encrypted copy
    QString joined;    // all plain bytes in one file, for the openssl floor
    qint64 bytes = 0;
    int files = 0;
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

void runCopy(benchmark::State& state, bool encrypt)
{
    Tree& t = tree();
    int round = 0;
    for (auto _ : state) {
        const QString target = t.dir.filePath(QStringLiteral("out%1").arg(round++));
        QDir().mkpath(target);
        const QString result = encrypt ? kobrix::copyDirectory(t.plain, target, kPassword, 1)
                                       : kobrix::copyDirectory(t.encrypted, target, kPassword, -1);
        if (!result.isEmpty())
            state.SkipWithError(result.toStdString().c_str());
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * t.bytes);
    state.counters["files"] = t.files;
}

void BM_EncryptTree(benchmark::State& state)
{
    runCopy(state, true);
}
void BM_DecryptTree(benchmark::State& state)
{
    runCopy(state, false);
}

// The floor: one openssl process encrypting all bytes of the tree as one stream.
void BM_OpensslEncFloor(benchmark::State& state)
{
    Tree& t = tree();
    const QString out = t.dir.filePath(QStringLiteral("joined.enc"));
    for (auto _ : state) {
        QFile::remove(out);
        QProcess p;
        p.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                                            QString(64, u'1'), QStringLiteral("-iv"), QString(32, u'2'),
                                            QStringLiteral("-in"), t.joined, QStringLiteral("-out"), out});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            state.SkipWithError("openssl enc failed");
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

BENCHMARK(BM_EncryptTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DecryptTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OpensslEncFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EncryptSmallFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
