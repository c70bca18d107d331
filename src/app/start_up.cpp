#include "start_up.h"

#include "models/backup/backup_password.h"
#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/folder_names.h"
#include "models/folders/pfade.h"
#include "models/preference_keys.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "platform/app_logger.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/window_manager.h"
#include "unterricht.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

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
// start reads it, so it waits for the first paint instead of the keyring. It
// never stops anything.
void clearBackupPasswordAfterPaint(QWidget& window)
{
    new AfterFirstPaint(
        &window,
        [] {
            try {
                const Platform& platform = currentPlatform();
                if (platform.preferences && platform.secureStore)
                    writeBackupPassword(*platform.preferences, *platform.secureStore, QString());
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
    const QString key = QString::fromStdString(akt.asString());
    const std::optional<QString> folder = schuljahrFolder(root, key);
    if (!folder || !QFileInfo(*folder).isDir())
        return std::nullopt;
    return std::make_pair(key, *folder);
}

// Opens the boxes of the school year last used, or of the root folder.
// Returns the first-start flag.
bool openStartBoxes(wisp::WispImpl& store, const QString& root, Preferences* preferences, QWidget& window)
{
    if (!preferences)
        throw std::runtime_error("no preferences store");
    bool firstStart = false;
    const auto schuljahrbox = store.openBox<SchuljahrData>("schuljahrbox");
    if (schuljahrbox.isNotEmpty()) {
        const auto pfadboxStart = store.openBox<wisp::Value>("pfadboxStart");
        if (const auto year = lastSchoolYear(schuljahrbox, pfadboxStart, root)) {
            const auto& [key, folder] = *year;
            store.init(folder.toStdString());
            store.openBox<KlasseData>("klassenbox");
            store.openBox<StundentafelEintrag>("stundentafelbox");
            store.openBox<StundenplanData>("stundenplanbox");
            store.openBox<TerminData>("terminbox");
            store.openBox<VertretungData>("vertretungsbox");
            store.openBox<wisp::Value>("settingsbox");
            store.openBox<Pupil>("pupilbox");
            store.openBox<KlassenbuchEintrag>("klassenbuchbox");
            store.openBox<Stundenthema>("stundenthemabox");
            const auto pfadbox = store.openBox<wisp::Value>("pfadbox");
            write(pfadbox, pfadkeys::kRoot, root);
            write(pfadbox, pfadkeys::kAktSchuljahr, key);
        } else {
            // The year last opened is gone: the root's boxes, as before any
            // school year was opened, and the start screen to choose one.
            store.openBox<StundentafelEintrag>("stundentafelbox");
            firstStart = true;
        }
    } else {
        writeFirstStartDefaults(*preferences, window);
        firstStart = true;
        const auto pfadboxStart = store.openBox<wisp::Value>("pfadboxStart");
        store.openBox<StundentafelEintrag>("stundentafelbox");
        write(pfadboxStart, pfadkeys::kRoot, root);
    }

    if (preferences->getBool(prefkeys::erstmalOeffnenPfadwechsel()).value_or(false))
        firstStart = true;
    requireWritten(preferences->setBool(prefkeys::erstmalOeffnenPfadwechsel(), false),
                   prefkeys::erstmalOeffnenPfadwechsel());
    return firstStart;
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

    Preferences* preferences = platform.preferences;
    setupLogging(root);
    installQtMessageHandler();
    installTerminateHandler();
    installStoreErrorHandler();

    StartUpResult result;
    try {
        result.firstStart = openStartBoxes(store, root, preferences, window);
        result.root = new Unterricht(result.firstStart, &window);
        window.setCentralWidget(result.root);
    } catch (const std::exception&) {
        std::fputs("exception\n", stdout);
        std::fflush(stdout);
        delete result.root;
        return {};
    } catch (...) {
        std::fputs("error\n", stdout);
        std::fflush(stdout);
        delete result.root;
        return {};
    }
    return result;
}

StartUpResult startUp(QMainWindow& window)
{
    return startUp(window, wisp::Wisp());
}

} // namespace kobrix
