#pragma once

// A data folder, platform and store for tests of the start-up and the lock:
// fake services whose option and secret writes go into one journal, a file
// system that notes which boxes are opened (by their lock files) and can
// refuse one, a clock that moves only when told to, and the main window.

#include "app/support/log_capture.h"
#include "models/data_notices.h"
#include "models/folders/folder_move_hooks.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/restartable_timer.h"
#include "platform/fake_platform.h"
#include "platform/timer_backend.h"
#include "start_up.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"
#include "unterricht.h"
#include "wisp/io/file_error.h"
#include "wisp/io/file_system.h"
#include "wisp/wisp_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>

namespace kobrix::test {

class JournalPreferences : public MemoryPreferences {
public:
    explicit JournalPreferences(QStringList& journal) : m_journal(journal) {}
    bool setValue(const QString& key, const QVariant& value) override
    {
        m_journal.append(key + QLatin1Char('=') + value.toString());
        return MemoryPreferences::setValue(key, value);
    }

private:
    QStringList& m_journal;
};

class JournalSecureStore : public MemorySecureStore {
public:
    explicit JournalSecureStore(QStringList& journal) : m_journal(journal) {}
    bool write(const QString& key, const QString& secret) override
    {
        m_journal.append(QStringLiteral("secret ") + key + QLatin1Char('=') + secret);
        return MemorySecureStore::write(key, secret);
    }
    // Noted as writing the empty text is, which it stands for.
    void removeLater(const QString& key) override
    {
        m_journal.append(QStringLiteral("secret ") + key + QLatin1Char('='));
        MemorySecureStore::removeLater(key);
    }

private:
    QStringList& m_journal;
};

// The real file system; notes every lock taken (one per opened box) and
// refuses the failLockAt-th one.
class OpeningFileSystem : public wisp::FileSystem {
public:
    std::unique_ptr<wisp::FileHandle> open(const std::string& path, OpenMode mode) override
    {
        return base().open(path, mode);
    }
    std::vector<std::uint8_t> readAll(const std::string& path) override { return base().readAll(path); }
    bool exists(const std::string& path) override { return base().exists(path); }
    void createFolders(const std::string& path) override { base().createFolders(path); }
    void rename(const std::string& from, const std::string& to) override { base().rename(from, to); }
    void remove(const std::string& path) override { base().remove(path); }
    void syncFolder(const std::string& path) override { base().syncFolder(path); }
    std::unique_ptr<wisp::FileLock> lock(const std::string& path) override
    {
        if (++m_locks == failLockAt)
            throw wisp::FileError(EIO, "lock", path);
        locked.append(QString::fromStdString(path));
        return base().lock(path);
    }

    int failLockAt = 0;
    QStringList locked;

private:
    static wisp::FileSystem& base() { return wisp::posixFileSystem(); }
    int m_locks = 0;
};

class StartUpFixture : public ::testing::Test {
protected:
    StartUpFixture() : fake(dir.path()), preferences(journal), secureStore(journal)
    {
        platform = fake.platform();
        platform.preferences = &preferences;
        platform.secureStore = &secureStore;
        m_previous = installPlatform(&platform);
        // Pages and locks that earlier tests let go are deleted on the next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing_hooks::resetRestartableTimer(&timers);
        folderMoveHooks() = {};
        takeDataNotices();
        DialogRunner::clearAnswers();
        store.close();
        store.setFileSystem(files);
    }
    ~StartUpFixture() override
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store.close();
        store.setFileSystem(wisp::posixFileSystem());
        folderMoveHooks() = {};
        takeDataNotices();
        setDataNoticeListener({});
        DialogRunner::clearAnswers();
        testing_hooks::resetRestartableTimer(nullptr);
        installPlatform(m_previous);
        qInstallMessageHandler(nullptr);
    }

    QString root() const { return fake.userFolders.applicationSupport(); }

    // Stores a school year in schuljahrbox; aktSchuljahr names `akt` unless
    // it is empty; the year's folder is made when withFolder.
    void seedSchoolYear(const QString& key, const QString& akt, bool withFolder)
    {
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(root().toStdString());
        auto record = std::make_shared<SchuljahrData>();
        record->schuljahrID = key;
        seed.openBox<SchuljahrData>("schuljahrbox").put(wisp::Key(key.toStdString()), record);
        if (!akt.isEmpty())
            seed.openBox<wisp::Value>("pfadboxStart").put(wisp::Key("aktSchuljahr"), wisp::Value(akt.toStdString()));
        seed.close();
        if (withFolder)
            QDir().mkpath(root() + QLatin1Char('/') + key);
    }

    // The opened boxes as folder-relative lock paths without ".lock".
    QStringList openedBoxes() const
    {
        QStringList out;
        for (QString path : files.locked) {
            path.remove(0, root().size() + 1);
            path.chop(int(qstrlen(".lock")));
            out.append(path);
        }
        return out;
    }

    StartUpResult start()
    {
        result = startUp(*window, store);
        return result;
    }

    QWidget* topPage() const
    {
        return result.root && result.root->navigator() ? result.root->navigator()->top() : nullptr;
    }

    QTemporaryDir dir;
    QStringList journal;
    FakePlatform fake;
    JournalPreferences preferences;
    JournalSecureStore secureStore;
    Platform platform;
    FakeTimerBackend timers;
    LogCapture log;
    OpeningFileSystem files;
    // The process's store, as the screens use it.
    wisp::WispImpl& store = wisp::Wisp();
    QMainWindow* window = new QMainWindow;
    StartUpResult result;

private:
    const Platform* m_previous = nullptr;
};

} // namespace kobrix::test
