#include "start_up.h"

#include "models/backup/backup_password.h"
#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/data_notices.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_repair_report.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_names.h"
#include "models/folders/pfade.h"
#include "models/preference_keys.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stored_text.h"
#include "platform/app_logger.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/private_files.h"
#include "platform/window_manager.h"
#include "screens/start/start_fehler_screen.h"
#include "unterricht.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kobrix {

namespace {

// Application type ids are stored this much higher; below are the store's own.
constexpr int kStoredTypeIdOffset = 32;

// Runs an action on the event-loop turn after the widget's first paint, or
// after fallbackMs when it does not paint by then (minimised, no display).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> action, int fallbackMs)
        : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_scheduled) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (m_done)
            return;
        m_done = true;
        m_action();
        deleteLater();
    }

    std::function<void()> m_action;
    bool m_scheduled = false;
    bool m_done = false;
};

void requireWritten(bool written, const QString& key)
{
    if (!written)
        throw std::runtime_error("could not write the preference " + key.toStdString());
}

// The empty backup password removes the secret (and a plain value an older
// version left in the preferences); it is last of the defaults and nothing at
// start reads it, so it waits for the first paint, and then waits for no
// keyring either. It never stops anything.
void clearBackupPasswordAfterPaint(QWidget& window)
{
    new AfterFirstPaint(
        &window,
        [] {
            try {
                const Platform& platform = currentPlatform();
                if (platform.preferences && platform.secureStore)
                    removeBackupPasswordLater(*platform.preferences, *platform.secureStore);
            } catch (const std::exception& e) {
                appLogger().warning(QStringLiteral("Could not remove the backup password: ") +
                                    QString::fromLocal8Bit(e.what()));
            }
        },
        1000);
}

void writeFirstStartDefaults(Preferences& preferences, QWidget& window)
{
    requireWritten(preferences.setInt(prefkeys::authenticateInactivity(), prefkeys::kNoInactivityLock),
                   prefkeys::authenticateInactivity());
    requireWritten(preferences.setBool(prefkeys::authenticateStart(), prefkeys::kAuthenticateStartDefault),
                   prefkeys::authenticateStart());
    requireWritten(preferences.setInt(prefkeys::backupZeitraum(), prefkeys::kBackupOff), prefkeys::backupZeitraum());
    requireWritten(preferences.setString(prefkeys::backupVerzeichnis(), QString()), prefkeys::backupVerzeichnis());
    clearBackupPasswordAfterPaint(window);
}

// The folder of the school year to open at start: the one pfadboxStart names,
// when schuljahrbox holds it and its folder is there. Anything else would
// make the store create an empty year in a wrong or new folder.
std::optional<std::pair<QString, QString>> lastSchoolYear(const wisp::Box<SchuljahrData>& schuljahrbox,
                                                          const wisp::Box<wisp::Value>& pfadboxStart,
                                                          const QString& root)
{
    const wisp::Value akt = pfadboxStart.get(wisp::Key(pfadkeys::kAktSchuljahr.name));
    if (!akt.isString() || akt.asString().empty())
        return std::nullopt;
    if (!schuljahrbox.containsKey(wisp::Key(akt.asString())))
        return std::nullopt;
    const QString key = fromStoredUtf8(akt.asString());
    const std::optional<QString> folder = schuljahrFolder(root, key);
    if (!folder || !QFileInfo(*folder).isDir())
        return std::nullopt;
    return std::make_pair(key, *folder);
}

// The school-year boxes in the order start-up opens them; pfadbox last.
const std::vector<std::string> kStartYearBoxes{
    boxnames::kKlassenbox,      boxnames::kStundentafelbox, boxnames::kStundenplanbox, boxnames::kTerminbox,
    boxnames::kVertretungsbox,  boxnames::kSettingsbox,     boxnames::kPupilbox,       boxnames::kKlassenbuchbox,
    boxnames::kStundenthemabox, boxnames::kPfadbox};

// Back at the root after a school year failed to open: its boxes closed,
// the root's bell schedule as before any school year was opened, and the
// start screen (with the message) to choose another year.
void fallBackToRoot(wisp::WispImpl& store, const QString& root, const QString& message)
{
    boxsets::closeBoxesExcept(store, {wisp::WispImpl::lowerCase(boxnames::kSchuljahrbox),
                                      wisp::WispImpl::lowerCase(boxnames::kPfadboxStart)});
    store.init(root.toStdString());
    boxsets::openLevelBox(store, boxnames::kStundentafelbox);
    addDataNotice(message);
}

void printFailure(bool isException)
{
    std::fputs(isException ? "exception\n" : "error\n", stdout);
    std::fflush(stdout);
}

struct StartBoxes {
    bool firstStart = false;
    QString year; // the key of the school year opened, empty at the root
};

// Opens the boxes of the school year last used, or of the root folder. A
// school-year box that cannot be opened leads back to the root (see
// fallBackToRoot); a root box that cannot be opened throws BoxOpenError.
StartBoxes openStartBoxes(wisp::WispImpl& store, const QString& root, Preferences* preferences, QWidget& window)
{
    if (!preferences)
        throw std::runtime_error("no preferences store");
    StartBoxes opened;
    boxsets::openLevelBox(store, boxnames::kSchuljahrbox);
    const auto schuljahrbox = store.box<SchuljahrData>(boxnames::kSchuljahrbox);
    if (schuljahrbox.isNotEmpty()) {
        boxsets::openLevelBox(store, boxnames::kPfadboxStart);
        const auto pfadboxStart = store.box<wisp::Value>(boxnames::kPfadboxStart);
        const auto year = lastSchoolYear(schuljahrbox, pfadboxStart, root);
        bool inYear = false;
        if (year) {
            const auto& [key, folder] = *year;
            try {
                store.init(folder.toStdString());
                // Everything is open before anything is written, so a box
                // that fails leaves the year as it was.
                boxsets::openLevelBoxes(store, kStartYearBoxes);
                const auto pfadbox = store.box<wisp::Value>(boxnames::kPfadbox);
                // Written only where they differ: a value written again adds a
                // frame to the file on every start and has the close sync it.
                for (const auto& [name, text] : {std::pair{pfadkeys::kRoot, root}, {pfadkeys::kAktSchuljahr, key}})
                    if (pfadbox.get(name.name) != textValue(text))
                        write(pfadbox, name, text);
                inYear = true;
                opened.year = key;
            } catch (const BoxOpenError& e) {
                logBoxOpenError(e);
                printFailure(true);
                fallBackToRoot(store, root, schuljahrFailureText(key, e.userText()));
            }
        } else {
            // The year last opened is gone: the root's boxes, as before any
            // school year was opened, and the start screen to choose one.
            boxsets::openLevelBox(store, boxnames::kStundentafelbox);
        }
        opened.firstStart = !inYear;
    } else {
        writeFirstStartDefaults(*preferences, window);
        opened.firstStart = true;
        boxsets::openLevelBox(store, boxnames::kPfadboxStart);
        boxsets::openLevelBox(store, boxnames::kStundentafelbox);
        write(store.box<wisp::Value>(boxnames::kPfadboxStart), pfadkeys::kRoot, root);
    }

    if (preferences->getBool(prefkeys::erstmalOeffnenPfadwechsel()).value_or(false))
        opened.firstStart = true;
    if (preferences->getBool(prefkeys::erstmalOeffnenPfadwechsel()) != false)
        requireWritten(preferences->setBool(prefkeys::erstmalOeffnenPfadwechsel(), false),
                       prefkeys::erstmalOeffnenPfadwechsel());
    return opened;
}

// In place of a blank window when start-up cannot go on: every box closed
// and a page with the reason, "Backup laden" and "Beenden".
QWidget* showStartFailure(QMainWindow& window, wisp::WispImpl& store, const QString& message)
{
    try {
        store.close();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    // Damage found before the failure has no next screen to be shown on.
    QString text = message;
    for (const QString& notice : takeDataNotices())
        text += QStringLiteral("\n\n") + notice;
    auto* page = new StartFehlerScreen(text, &window);
    // Once "Backup laden" has made the root readable, start-up goes on
    // from the start; later, since it replaces the page that calls.
    page->setWeiter([&window, &store] {
        QTimer::singleShot(0, &window, [&window, &store] {
            try {
                store.close();
            } catch (...) {
                reportUnhandledError(std::current_exception());
            }
            startUp(window, store);
        });
    });
    window.setCentralWidget(page);
    return page;
}

// Once per start and off the start-up path: what the program keeps below the
// data folder loses the bits for others, also what an older version or a
// looser umask made before. On a worker, so a large tree holds up nothing.
void makeDataFolderPrivateAfterPaint(QWidget& window, const QString& root)
{
    new AfterFirstPaint(
        &window,
        [root] {
            QThreadPool::globalInstance()->start([root] {
                const QStringList left = makeTreePrivate(root);
                if (left.isEmpty())
                    return;
                constexpr qsizetype kNamed = 20;
                appLogger().warning(QStringLiteral("%1 files and folders below the data folder stay readable by "
                                                   "others: ")
                                        .arg(left.size()) +
                                    left.mid(0, kNamed).join(QStringLiteral(", ")) +
                                    (left.size() > kNamed ? QStringLiteral(", ...") : QString()));
            });
        },
        1000);
}

// The lock of the data folder, held until the process ends. A later start-up
// in the same process on the same folder (tests) keeps the lock it has.
const InstanceLock& holdDataFolder(const QString& root)
{
    static std::unique_ptr<InstanceLock> held;
    if (held && held->folder() == root && held->state() == InstanceLock::State::Held)
        return *held;
    held.reset();
    held = std::make_unique<InstanceLock>(root);
    return *held;
}

// Another kobrix owns the data folder: this one opens no box and writes
// nothing (its log neither), and only offers to end.
QWidget* showAlreadyRunning(QMainWindow& window, const QString& root)
{
    logsink::setLogFile(QString());
    appLogger().info(QStringLiteral("kobrix is already running with the data folder ") + root);
    auto* page = new StartFehlerScreen(
        QStringLiteral("Das Programm ist bereits geöffnet. Bitte wechsle zu dem geöffneten Fenster."), &window,
        StartFehlerScreen::Angebot::NurBeenden);
    window.setCentralWidget(page);
    return page;
}

} // namespace

StartUpResult startUp(QMainWindow& window, wisp::WispImpl& store)
{
    const Platform& platform = currentPlatform();
    if (platform.windowManager)
        platform.windowManager->setMainWindow(&window);

    // Registered once per store (a second start-up in one process finds them).
    if (!store.findAdapterForTypeId(SchuljahrDataAdapter::kTypeId + kStoredTypeIdOffset))
        registerRecordAdapters(store);
    const QString root = pfade::getRootPfad();
    store.init(root.toStdString());

    // Not waited for: nothing below needs the window's size.
    if (platform.windowManager)
        platform.windowManager->maximize();
    else
        window.showMaximized();

    // Before anything is opened or written, also the log.
    makePrivatePath(root);
    const InstanceLock& lock = holdDataFolder(root);
    if (lock.state() == InstanceLock::State::HeldElsewhere) {
        StartUpResult second;
        second.errorPage = showAlreadyRunning(window, root);
        return second;
    }

    Preferences* preferences = platform.preferences;
    setupLogging(root);
    // A folder that cannot be locked (a file system without locks) is still
    // used: each box keeps its own lock.
    if (lock.state() == InstanceLock::State::Failed)
        appLogger().warning(QStringLiteral("The data folder could not be locked: ") + instanceLockFile(root) +
                            QStringLiteral(": ") + lock.error());
    makeDataFolderPrivateAfterPaint(window, root);
    installQtMessageHandler();
    installTerminateHandler();
    installStoreErrorHandler();
    installBoxRepairReport(store);

    StartUpResult result;
    try {
        StartBoxes opened = openStartBoxes(store, root, preferences, window);
        try {
            result.root = new Unterricht(opened.firstStart, &window);
        } catch (...) {
            // A value of a foreign type where the first screen expects a
            // record: the school year cannot be shown, the others can.
            if (opened.year.isEmpty())
                throw;
            const std::exception_ptr error = std::current_exception();
            appLogger().severe(QStringLiteral("School year could not be shown: ") + opened.year + QStringLiteral(": ") +
                               exceptionText(error));
            QString reason = QStringLiteral("Ein Teil seiner Daten ist beschädigt und konnte nicht gelesen werden. Es "
                                            "wurde nichts verändert.");
            if (const std::optional<BoxOpenError> foreign = foreignValueError(error, store)) {
                logBoxOpenError(*foreign);
                reason = foreign->userText();
            }
            printFailure(true);
            delete result.root;
            result.root = nullptr;
            fallBackToRoot(store, root, schuljahrFailureText(opened.year, reason));
            opened.firstStart = true;
            result.root = new Unterricht(true, &window);
        }
        result.firstStart = opened.firstStart;
        window.setCentralWidget(result.root);
    } catch (const BoxOpenError& e) {
        logBoxOpenError(e);
        printFailure(true);
        delete result.root;
        result = {};
        result.errorPage = showStartFailure(window, store, e.userText());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        appLogger().severe(QStringLiteral("Start-up failed: ") + exceptionText(error));
        bool isException = false;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception&) {
            isException = true;
        } catch (...) {
        }
        printFailure(isException);
        delete result.root;
        result = {};
        result.errorPage = showStartFailure(window, store,
                                            QStringLiteral("kobrix konnte nicht gestartet werden. Näheres steht in der "
                                                           "Protokolldatei „app.log“."));
    }
    return result;
}

StartUpResult startUp(QMainWindow& window)
{
    return startUp(window, wisp::Wisp());
}

} // namespace kobrix
