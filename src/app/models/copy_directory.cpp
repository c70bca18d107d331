/*
 * Copies a folder tree while encrypting or decrypting its files, either on the calling thread or
 * in the background. Each level is listed, its files are shared out among a few threads, and only
 * then are its subfolders entered one after another. Encryption carries on past files that fail
 * and reports them, whereas decryption gives up the folder concerned. A folder that cannot be read
 * or created ends the whole run with an exception, which the background variant turns into an
 * error text.
 */
#include "models/copy_directory.h"

#include "platform/aes_crypt.h"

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

namespace {

// Files of one folder are processed by a few threads at once: for box-sized
// files the per-file key derivation and the final fsync dominate, and they
// run side by side. Indices are claimed in listing order, so everything
// before a file that was started has been started too.
constexpr int kMaxThreads = 4;

// Calls fn once for each index below count, unless a call throws. The caller works along with the
// helpers and returns only when they are done, which is why they may hold references to these
// local variables.
template <typename F> void forEachParallel(QThreadPool& pool, qsizetype count, F&& fn)
{
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        try {
            // fetch_add hands each index to one thread only. With count 3 the threads draw 0, 1
            // and 2, and any later draw ends its loop.
            for (qsizetype i; (i = next.fetch_add(1)) < count;)
                fn(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            failure = std::current_exception();
            // Stops further indices from being claimed; calls already running still finish.
            next = count;
        }
    };
    // The caller is one of the workers: 10 files and a pool of 3 give min(10, 4) - 1 = 3 helpers,
    // so four threads work. One file needs no helper, and an empty folder gives -1, hence the
    // max(helpers, 0) below.
    const int helpers = int(std::min<qsizetype>(count, pool.maxThreadCount() + 1)) - 1;
    QSemaphore finished;
    for (int h = 0; h < helpers; ++h) {
        pool.start([&] {
            work();
            finished.release();
        });
    }
    work();
    // Must come before the rethrow: leaving earlier would destroy the counter and mutex while
    // helpers still use them.
    finished.acquire(std::max(helpers, 0));
    if (failure)
        std::rethrow_exception(failure);
}

// Holds the state of one run. The last failure is not reset between calls, so a new run takes a
// new Copier, and the failure handler is kept by reference and must outlive it.
class Copier {
public:
    Copier(const QString& password, const QString& target, const CopyFailureHandler& onFileFailed)
        : m_onFileFailed(onFileFailed)
    {
        try {
            m_crypt.setPassword(password);
        } catch (const AesCryptError& e) {
            throw CopyDirectoryError(e.message());
        }
        // Canonical, so that the comparison in list() also works when the paths are spelled
        // differently; it is empty if the target does not exist, and then no folder is skipped.
        m_topTarget = QFileInfo(target).canonicalFilePath();
        // One less than the wanted number, as the calling thread works too: 8 cores give min(8, 4)
        // - 1 = 3. The pool keeps at least one thread.
        m_pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), kMaxThreads) - 1));
    }

    // Returns the last failure of the whole tree so far, or an empty text. A failed file does not
    // stop the others.
    QString encryptLevel(const QString& source, const QString& target)
    {
        const Listing listing = list(source);
        // One slot per file lets the threads store messages without a lock; an empty slot means no
        // failure.
        std::vector<QString> failures(size_t(listing.files.size()));
        forEachParallel(m_pool, listing.files.size(), [&](qsizetype i) {
            const QFileInfo& file = listing.files[i];
            // Lock files of open boxes are left out; empty files carry nothing.
            if (file.fileName().endsWith(QLatin1String(".lock")) || file.size() == 0)
                return;
            try {
                m_crypt.encryptFileToFile(file.absoluteFilePath(),
                                          target + QLatin1Char('/') + file.fileName() + QLatin1String(".aes"));
            } catch (const AesCryptError& e) {
                failures[size_t(i)] = e.message();
            }
        });
        // Reported on the calling thread, in listing order.
        for (const QString& failure : failures) {
            if (failure.isEmpty())
                continue;
            m_lastFailure = failure;
            if (m_onFileFailed)
                m_onFileFailed(copyFailureMessage(failure));
        }
        // The files of this level are finished by now, so the pool is free for the next level.
        for (const QFileInfo& dir : listing.dirs)
            encryptLevel(dir.absoluteFilePath(), subfolder(target, dir.fileName()));
        return m_lastFailure;
    }

    // Returns the first failure in listing order, or an empty text. Unlike encryption, it does not
    // call the failure handler.
    QString decryptLevel(const QString& source, const QString& target)
    {
        const Listing listing = list(source);
        std::vector<QString> failures(size_t(listing.files.size()));
        std::atomic<bool> failed{false};
        forEachParallel(m_pool, listing.files.size(), [&](qsizetype i) {
            if (failed)
                return; // no new file once one has failed
            const QString name = listing.files[i].fileName();
            // "a.aes" is written as "a"; a name without the ending is kept, but its content is
            // decrypted all the same.
            const qsizetype aes = name.indexOf(QLatin1String(".aes"));
            try {
                m_crypt.decryptFileToFile(listing.files[i].absoluteFilePath(),
                                          target + QLatin1Char('/') + (aes < 0 ? name : name.left(aes)));
            } catch (const AesCryptError& e) {
                failures[size_t(i)] = e.message();
                failed = true;
            }
        });
        if (failed) {
            // A folder is restored whole or not at all.
            QDir(target).removeRecursively();
            return *std::find_if(failures.begin(), failures.end(), [](const QString& f) { return !f.isEmpty(); });
        }
        QString firstFailure;
        // A subfolder that fails is removed by its own call, while its siblings are still
        // restored; the first message is kept.
        for (const QFileInfo& dir : listing.dirs) {
            const QString failure = decryptLevel(dir.absoluteFilePath(), subfolder(target, dir.fileName()));
            if (firstFailure.isEmpty())
                firstFailure = failure;
        }
        return firstFailure;
    }

    struct Listing {
        QFileInfoList files;
        QFileInfoList dirs;
    };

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
        // mkdir also returns false for a folder that already exists, so only a path that is no
        // folder afterwards counts as a failure.
        if (!QDir(target).mkdir(name) && !QFileInfo(path).isDir())
            throw CopyDirectoryError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(path));
        return path;
    }

private:
    AesCrypt m_crypt; // only read while files are processed, so the threads share it
    QThreadPool m_pool;
    QString m_topTarget;
    QString m_lastFailure;
    const CopyFailureHandler& m_onFileFailed;
};

} // namespace

// 1 encrypts and -1 decrypts. Any other value copies nothing and only checks that the source can
// be read, which throws if it cannot.
QString copyDirectory(const QString& source, const QString& target, const QString& password, int encrypt,
                      const CopyFailureHandler& onFileFailed)
{
    Copier copier(password, target, onFileFailed);
    if (encrypt == 1)
        return copier.encryptLevel(source, target);
    if (encrypt == -1)
        return copier.decryptLevel(source, target);
    copier.list(source);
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
    auto sink = std::make_shared<const Sink>(Sink{context, std::move(onFileFailed)});
    CopyFailureHandler post;
    if (sink->onFileFailed) {
        // Called on the worker thread; the queued call moves the message to the application
        // object's thread.
        post = [sink](const QString& message) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [sink, message] {
                    // The context may be gone by the time the message arrives, and the message is
                    // then dropped.
                    if (sink->context)
                        sink->onFileFailed(message);
                },
                Qt::QueuedConnection);
        };
    }
    // The texts are captured by value because the caller's references may end before the worker
    // does. Failures of single files arrive in text, an aborted run in error.
    QFuture<CopyDirectoryResult> future = QtConcurrent::run([source, target, password, encrypt, post] {
        CopyDirectoryResult result;
        try {
            result.text = copyDirectory(source, target, password, encrypt, post);
        } catch (const CopyDirectoryError& e) {
            result.error = e.message();
        } catch (const std::exception& e) {
            result.error = QString::fromLocal8Bit(e.what());
        }
        return result;
    });
    if (done)
        future.then(context, [done = std::move(done)](const CopyDirectoryResult& result) { done(result); });
    return future;
}

} // namespace kobrix
