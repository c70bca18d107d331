#include "unterricht.h"

#include "models/data_notices.h"
#include "models/folders/folder_move_hooks.h"
#include "models/preference_keys.h"
#include "models/restartable_timer.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "provider/pupils_provider.h"
#include "screens/backup/backup_dialogs.h"
#include "screens/home/home_screen.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/klassenbuch/klassenbuch_hooks_install.h"
#include "screens/lnw/create_lnw.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/lock/lock_screen.h"
#include "screens/noten/noten_screen.h"
#include "screens/pdf/pdf_hooks.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "screens/start/start_fehler_screen.h"
#include "screens/start/start_screen.h"
#include "styles/palette.h"
#include "ui/message_dialogs.h"
#include "ui/shell/navigator.h"
#include "ui/shell/snack_bar.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kobrix {

namespace {

// Shows every waiting notice about the data once, each in its own
// information dialog over `screen`.
void showDataNotices(QWidget* screen)
{
    for (const QString& text : takeDataNotices()) {
        Information information;
        information.title = QStringLiteral("Hinweis zu deinen Daten");
        information.titleColor = palette::errorRed;
        information.runs = {InfoRun{text}};
        inform(screen, information);
    }
}

} // namespace

void installScreenHooks()
{
    installHomeScreenHook();
    installClassHubHook();
    installNotenHooks();
    installPdfHooks();
    installKlassenbuchHooks();
    installLnwHooks();
    sitzplan::installSitzplanHooks();
    sitzplan::installSitzplanSeiten();
    installAuswahlLnwMenue();
    installLnwSeiten();
    installEinzelpunkteScreens();
    installMessageHooks();
    installBackupPrompt();
    folderMoveHooks().showStartScreen = [](QWidget*, RestartableTimer& timer) {
        if (Navigator* navigator = NavigationService::navigatorKey())
            navigator->pushReplacement(new StartScreen(timer));
    };
}

Unterricht::Unterricht(bool firstStart, QWidget* parent) : QWidget(parent), m_firstStart(firstStart)
{
    setObjectName(QStringLiteral("Unterricht"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    int minutes = 0;
    try {
        minutes = loadPreferences();
    } catch (...) {
        auto* failed = new QLabel(QStringLiteral("Fehler beim Laden der Daten"), this);
        failed->setObjectName(QStringLiteral("loadError"));
        failed->setTextFormat(Qt::PlainText);
        failed->setAlignment(Qt::AlignCenter);
        layout->addWidget(failed);
        return;
    }
    build(minutes);
}

int Unterricht::loadPreferences()
{
    Preferences* preferences = currentPlatform().preferences;
    if (!preferences)
        throw std::runtime_error("no preferences store");
    m_authenticateStart = preferences->getBool(prefkeys::authenticateStart()).value_or(false);
    const qint64 minutes =
        preferences->getInt(prefkeys::authenticateInactivity()).value_or(prefkeys::kNoInactivityLock);
    // Anything beyond the "no lock" value means no lock just as well.
    return static_cast<int>(std::clamp<qint64>(minutes, 0, prefkeys::kNoInactivityLock));
}

void Unterricht::showDataFailure(const QString& message)
{
    if (m_failurePage)
        return;
    // The navigator's pages need boxes that are closed now: they go, the
    // page with the message and the two ways on stays.
    if (m_navigator) {
        m_navigator->hide();
        m_navigator->deleteLater();
        m_navigator = nullptr;
    }
    m_failurePage = new StartFehlerScreen(message, this);
    layout()->addWidget(m_failurePage);
}

PupilsProvider& Unterricht::pupilsProvider()
{
    if (!m_pupilsProvider)
        m_pupilsProvider = new PupilsProvider(this);
    return *m_pupilsProvider;
}

void Unterricht::build(int minutes)
{
    // Only the first call creates and arms the timer; later roots get it back.
    m_timer = &restartableTimer(minutes);
    installInactivityLock(*m_timer);

    m_navigator = new Navigator(this);
    layout()->addWidget(m_navigator);
    // Notices about the data appear over the page that comes next, or over
    // the one showing when they arrive; after the event-loop turn, so the
    // move that queued them has finished.
    const auto showSoon = [navigator = QPointer<Navigator>(m_navigator)] {
        QTimer::singleShot(0, navigator, [navigator] {
            if (navigator && navigator->currentWidget())
                showDataNotices(navigator->currentWidget());
        });
    };
    connect(m_navigator, &Navigator::pageShown, this, showSoon);
    setDataNoticeListener(showSoon);
    NavigationService::setNavigator(m_navigator);
    installScreenHooks();
    folderMoveHooks().showDataFailure = [self = QPointer<Unterricht>(this)](const QString& message) {
        if (self)
            self->showDataFailure(message);
    };

    if (m_authenticateStart) {
        // The lock is a window of its own over the main window; the page it
        // opens after the sign-in is the navigator's first.
        new LockScreen(*m_timer, true, !m_firstStart, window() == this ? nullptr : window());
    } else if (m_firstStart) {
        m_navigator->push(new StartScreen(*m_timer));
    } else {
        m_navigator->push(new HomeScreen(*m_timer, false));
    }
}

} // namespace kobrix
