#include "models/folders/copy_directory.h"

#include "platform/aes_crypt.h"
#include "platform/file_sync.h"
#include "platform/private_files.h"
#include "platform/secret_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace kobrix {

QString copyFailureMessage(const QString& errorText)
{
    return QStringLiteral("Bei der Sicherung ist etwas schiefgelaufen. Möglicherweise ist die Sicherung nicht "
                          "vollständig.\nFehler: ") +
           errorText;
}

QString skippedFileMessage(const QString& path)
{
    return QStringLiteral("Die Datei %1 wurde nicht geladen: Ihr Name ergibt entschlüsselt keinen gültigen Dateinamen.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// The tree is listed and its target folders are created first; then all its
// files are processed by a few threads at once: reading, sealing and writing
// box-sized files (and, when restoring, each file's key derivation) run well
// side by side. Written
// files are made durable only after all are written: the first sync then
// flushes them together, the others find little left to do. Results are read
// in tree order afterwards, so the outcome is that of copying folder by folder
// and file by file. Indices are claimed in order.
constexpr int kMaxThreads = 4;

template <typename F> void forEachParallel(QThreadPool& pool, qsizetype count, F&& fn)
{
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        try {
            for (qsizetype i; (i = next.fetch_add(1)) < count;)
                fn(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            failure = std::current_exception();
            next = count;
        }
    };
    const int helpers = int(std::min<qsizetype>(count, pool.maxThreadCount() + 1)) - 1;
    QSemaphore finished;
    for (int h = 0; h < helpers; ++h) {
        pool.start([&] {
            work();
            finished.release();
        });
    }
    work();
    finished.acquire(std::max(helpers, 0));
    if (failure)
        std::rethrow_exception(failure);
}

class Copier {
public:
    Copier(const QString& password, const QString& target) : m_topTarget(QFileInfo(target).canonicalFilePath())
    {
        try {
            m_crypt.setPassword(password);
        } catch (const AesCryptError& e) {
            throw CopyDirectoryError(e.message());
        }
        m_pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), kMaxThreads) - 1));
        m_crypt.setSyncEachFile(false);
    }

    // Lists `source` without copying anything (throws when it cannot be read).
    void checkListable(const QString& source) const { list(source); }

    QString encrypt(const QString& source, const QString& target, const CopyFailureHandler& onFileFailed)
    {
        walk(source, target, -1);
        // One key derivation for the whole copy instead of one per file.
        try {
            m_crypt.shareSalt();
        } catch (const AesCryptError& e) {
            throw CopyDirectoryError(e.message());
        }
        forEachParallel(m_pool, qsizetype(m_jobs.size()), [&](qsizetype i) {
            Job& job = m_jobs[size_t(i)];
            // Lock files of open boxes are left out, and empty files carry
            // nothing. The parts of a damaged box kept aside are copied like
            // the rest: the user was told they are kept.
            if (job.file.fileName().endsWith(QLatin1String(".lock")) || job.file.size() == 0)
                return;
            const QString destination =
                m_levels[size_t(job.level)].target + QLatin1Char('/') + job.file.fileName() + QLatin1String(".aes");
            try {
                m_crypt.encryptFileToFile(job.file.absoluteFilePath(), destination);
                job.written = destination;
            } catch (const AesCryptError& e) {
                job.failure = e.message();
            }
        });
        syncWritten();
        // Every failure is reported, in tree order, on the calling thread.
        QString lastFailure;
        for (const Job& job : m_jobs) {
            if (job.failure.isEmpty())
                continue;
            lastFailure = job.failure;
            if (onFileFailed)
                onFileFailed(copyFailureMessage(job.failure));
        }
        return lastFailure;
    }

    QString decrypt(const QString& source, const QString& target, const CopyFailureHandler& onFileSkipped)
    {
        walk(source, target, -1);
        forEachParallel(m_pool, qsizetype(m_jobs.size()), [&](qsizetype i) {
            Job& job = m_jobs[size_t(i)];
            if (failedWithin(job.level))
                return; // a folder that failed, or lies in one, is not restored
            const QString name = job.file.fileName();
            const qsizetype aes = name.indexOf(QLatin1String(".aes"));
            const QString plainName = aes < 0 ? name : name.left(aes);
            // "..aes" would name the folder itself or its parent: such a file
            // cannot be one of ours and is left out.
            if (plainName.isEmpty() || plainName == QLatin1String(".") || plainName == QLatin1String("..")) {
                job.skipped = true;
                return;
            }
            const QString destination = m_levels[size_t(job.level)].target + QLatin1Char('/') + plainName;
            try {
                m_crypt.decryptFileToFile(job.file.absoluteFilePath(), destination);
                job.written = destination;
            } catch (const AesCryptError& e) {
                job.failure = e.message();
                m_levels[size_t(job.level)].failed = true;
            }
        });
        syncWritten();
        if (onFileSkipped) {
            for (const Job& job : m_jobs) {
                if (job.skipped && !failedWithin(job.level))
                    onFileSkipped(skippedFileMessage(job.file.absoluteFilePath()));
            }
        }
        return settleDecrypted(0);
    }

private:
    struct Level {
        QString target;
        int parent = -1;
        std::vector<int> children;
        size_t firstJob = 0, endJob = 0;
        std::atomic<bool> failed{false};
    };
    struct Job {
        QFileInfo file;
        int level = 0;
        QString written; // the destination, once written
        QString failure;
        bool skipped = false; // left out for its name
    };
    struct Listing {
        QFileInfoList files;
        QFileInfoList dirs;
    };

    // Depth first: a folder's files, then each subfolder, created in the target on the way.
    void walk(const QString& source, const QString& target, int parent)
    {
        const Listing listing = list(source);
        const int index = int(m_levels.size());
        Level& level = m_levels.emplace_back();
        level.target = target;
        level.parent = parent;
        if (parent >= 0)
            m_levels[size_t(parent)].children.push_back(index);
        level.firstJob = m_jobs.size();
        for (const QFileInfo& file : listing.files)
            m_jobs.push_back(Job{file, index, QString(), QString(), false});
        m_levels[size_t(index)].endJob = m_jobs.size();
        for (const QFileInfo& dir : listing.dirs)
            walk(dir.absoluteFilePath(), subfolder(target, dir.fileName()), index);
    }

    // A file that cannot be made durable counts as failed.
    void syncWritten()
    {
        forEachParallel(m_pool, qsizetype(m_jobs.size()), [&](qsizetype i) {
            Job& job = m_jobs[size_t(i)];
            if (job.written.isEmpty() || failedWithin(job.level))
                return;
            const QString failure = syncToDisk(job.written);
            if (!failure.isEmpty()) {
                job.failure =
                    QStringLiteral("Die Datei %1 kann nicht gespeichert werden: %2").arg(job.written, failure);
                m_levels[size_t(job.level)].failed = true;
            }
        });
        // The folders hold the new entries.
        for (const Level& level : m_levels)
            syncToDisk(level.target);
    }

    bool failedWithin(int level) const
    {
        for (; level >= 0; level = m_levels[size_t(level)].parent) {
            if (m_levels[size_t(level)].failed)
                return true;
        }
        return false;
    }

    // A folder is restored whole or not at all: one with a failed file loses
    // its target, subfolders included. Result: the first failure in tree order.
    QString settleDecrypted(int index)
    {
        const Level& level = m_levels[size_t(index)];
        if (level.failed) {
            QDir(level.target).removeRecursively();
            for (size_t j = level.firstJob; j < level.endJob; ++j) {
                if (!m_jobs[j].failure.isEmpty())
                    return m_jobs[j].failure;
            }
        }
        QString firstFailure;
        for (int child : level.children) {
            const QString failure = settleDecrypted(child);
            if (firstFailure.isEmpty())
                firstFailure = failure;
        }
        return firstFailure;
    }

    Listing list(const QString& source) const
    {
        const QDir dir(source);
        if (!dir.exists() || !dir.isReadable())
            throw CopyDirectoryError(QStringLiteral("Der Ordner %1 kann nicht gelesen werden.").arg(source));
        Listing listing;
        // Regular files only: a pipe or device would block or never end.
        listing.files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        const QFileInfoList dirs =
            dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& d : dirs) {
            // A target inside the source would otherwise be copied into itself without end.
            if (m_topTarget.isEmpty() || d.canonicalFilePath() != m_topTarget)
                listing.dirs << d;
        }
        return listing;
    }

    static QString subfolder(const QString& target, const QString& name)
    {
        const QString path = QDir(target).absoluteFilePath(name);
        if (!makePrivateDir(path))
            throw CopyDirectoryError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(path));
        return path;
    }

    AesCrypt m_crypt; // only read while files are processed, so the threads share it
    QThreadPool m_pool;
    QString m_topTarget;
    std::deque<Level> m_levels; // a deque: levels hold atomics and must not move
    std::vector<Job> m_jobs;
};

} // namespace

QString copyDirectory(const QString& source, const QString& target, const QString& password, int encrypt,
                      const CopyFailureHandler& onFileFailed)
{
    Copier copier(password, target);
    if (encrypt == 1)
        return copier.encrypt(source, target, onFileFailed);
    if (encrypt == -1)
        return copier.decrypt(source, target, onFileFailed);
    copier.checkListable(source);
    return QString();
}

QFuture<CopyDirectoryResult> copyDirectoryAsync(QObject* context, const QString& source, const QString& target,
                                                const QString& password, int encrypt,
                                                std::function<void(const CopyDirectoryResult&)> done,
                                                CopyFailureHandler onFileFailed)
{
    // Shared with the worker, but the pointer to the context is only read on
    // the UI thread.
    struct Sink {
        QPointer<QObject> context;
        CopyFailureHandler onFileFailed;
    };
    if (!context)
        context = QCoreApplication::instance();
    auto sink = std::make_shared<const Sink>(Sink{context, std::move(onFileFailed)});
    CopyFailureHandler post;
    if (sink->onFileFailed) {
        post = [sink](const QString& message) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [sink, message] {
                    if (sink->context)
                        sink->onFileFailed(message);
                },
                Qt::QueuedConnection);
        };
    }
    // The worker holds a copy of the password of its own and wipes it.
    QFuture<CopyDirectoryResult> future =
        QtConcurrent::run([source, target, secret = unsharedCopy(password), encrypt, post]() mutable {
            CopyDirectoryResult result;
            try {
                result.text = copyDirectory(source, target, secret, encrypt, post);
            } catch (const CopyDirectoryError& e) {
                result.error = e.message();
            } catch (const std::exception& e) {
                result.error = QString::fromLocal8Bit(e.what());
            }
            wipeSecret(secret);
            return result;
        });
    if (done)
        future.then(context, [done = std::move(done)](const CopyDirectoryResult& result) { done(result); });
    return future;
}

} // namespace kobrix
