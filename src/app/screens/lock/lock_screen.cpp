/*
 * Covers the program's windows until localAuth lets the user in. The constructor builds the page
 * and presents it at once, or leaves that to the event filter when the main window is not visible
 * yet. Presenting lays a curtain over the windows then showing and puts the lock on top. A click
 * goes through signIn to handleResult, which on success lifts the curtains, restarts the timer and
 * opens the first screen if the program is starting; after a prompt, finishAttempt follows. The
 * flags m_presented, m_busy and m_unlocked keep steps from running twice or after the unlock.
 */
#include "screens/lock/lock_screen.h"

#include "models/local_auth.h"
#include "models/restartable_timer.h"
#include "platform/platform.h"
#include "platform/window_manager.h"
#include "screens/home/home_screen.h"
#include "screens/start/start_screen.h"
#include "styles/light_theme.h"
#include "ui/bundled_image.h"
#include "ui/plain_label.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kobrix {

namespace {

const QString kHeader = QStringLiteral("kobrix. digitale Unterrichtsverwaltung.\n\n");
const QString kAtStart = QStringLiteral("\n\nBitte authentifiziere dich beim Starten der App mit den Zugangsdaten "
                                        "(PIN/Biometrie) deines Geräts.\n");
const QString kAfterInactivity = QStringLiteral("\n\nDer Bildschirm wurde aus Sicherheitsgründen gesperrt.\n"
                                                "Bitte klicke auf den Button, um dich zu authentifizieren.\n\n");
// Replaces either text above; signIn then unlocks without a prompt.
const QString kNoSignIn = QStringLiteral("\n\nAuf diesem Gerät ist keine Anmeldung (PIN/Passwort/Biometrie) "
                                         "eingerichtet, deshalb öffnet der Button die App ohne Anmeldung.\n");

QString unavailableText(const QString& error)
{
    return QStringLiteral("\n\nDie Anmeldung ist auf diesem Gerät gerade nicht möglich: ") + error +
           QStringLiteral("\n");
}

// A blank page over one window while the lock is up, so that moving the lock
// aside shows nothing of the data beneath. It stays the window's topmost
// child and covers it whole.
class Curtain : public QWidget {
public:
    explicit Curtain(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("lockCurtain"));
        // A plain child widget paints no background by itself, so without this the window's
        // content would show through.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, LightTheme::theme().scaffoldBackgroundColor);
        setPalette(pal);
        setGeometry(window->rect());
        window->installEventFilter(this);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        show();
        raise();
    }

protected:
    // ChildAdded arrives while the new child is still being constructed, so the raise is queued
    // until control is back in the event loop. The events are only watched and still reach the
    // window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            else if (event->type() == QEvent::ChildAdded)
                // A child shown later would lie above the curtain.
                QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
        }
        return QWidget::eventFilter(watched, event);
    }
};

// A platform lookup that throws counts as having no window manager; finishAttempt then leaves out
// the minimise and restore.
WindowManager* windowManager()
{
    try {
        return currentPlatform().windowManager;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

LockScreen::LockScreen(RestartableTimer& timer, bool atStart, bool thenHome, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint), m_timer(timer), m_atStart(atStart),
      m_thenHome(thenHome), m_window(mainWindow)
{
    setObjectName(QStringLiteral("LockScreen"));
    setWindowTitle(QStringLiteral("kobrix - digitale Unterrichtsverwaltung."));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    const Theme& theme = LightTheme::theme();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, theme.scaffoldBackgroundColor);
    setPalette(pal);
    // Registered here and not in present, so a lock that still waits for its window is already
    // entered.
    myGlobals().lockScreenKey.attach(this);

    // Three equal columns; the content sits in the middle one.
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* middle = new QVBoxLayout;
    columns->addStretch(1);
    columns->addLayout(middle, 1);
    columns->addStretch(1);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("lockLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap picture = bundledPixmap(QStringLiteral(":/images/testlogo.png"));
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(144, 111, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    middle->addWidget(logo, 1);

    auto* header = styledLabel(kHeader, {.wrap = true, .alignment = Qt::AlignCenter}, this);
    QFont headerFont = font();
    headerFont.setWeight(QFont::DemiBold);
    header->setFont(headerFont);
    setTextColor(header, theme.primaryColor);
    middle->addWidget(header);

    // This state only chooses the message. signIn makes its own check at the click.
    const localAuth::SignInState state = localAuth::signInState();
    QString text = atStart ? kAtStart : kAfterInactivity;
    if (state.kind == localAuth::SignInState::Kind::NotSetUp)
        text = kNoSignIn;
    else if (state.kind == localAuth::SignInState::Kind::Unavailable)
        text = unavailableText(state.error);
    m_message = styledLabel(text, {.wrap = true, .alignment = Qt::AlignCenter}, this);
    m_message->setObjectName(QStringLiteral("lockMessage"));
    QFont messageFont = font();
    messageFont.setItalic(true);
    m_message->setFont(messageFont);
    setTextColor(m_message, Qt::black);
    middle->addWidget(m_message);

    auto* buttonArea = new QVBoxLayout;
    m_button = new QPushButton(QStringLiteral("Authentifizieren!"), this);
    m_button->setObjectName(QStringLiteral("authenticateButton"));
    m_button->setFixedHeight(100);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; "
                                           "font-size: 18px; }"
                                           "QPushButton:focus { border: 2px solid %2; }")
                                .arg(theme.primaryColor.name(), theme.primaryColor.darker(140).name()));
    connect(m_button, &QPushButton::clicked, this, &LockScreen::signIn);
    buttonArea->addStretch(1);
    buttonArea->addWidget(m_button);
    buttonArea->addStretch(1);
    middle->addLayout(buttonArea, 1);
    middle->addStretch(1);

    // A main window that is still hidden gets the lock later, through its Show event in
    // eventFilter. Without a main window there is nothing to wait for.
    if (m_window) {
        m_window->installEventFilter(this);
        if (m_window->isVisible())
            present();
    } else {
        present();
    }
}

// A lock destroyed without a sign-in must take its curtains along, because they are children of
// the covered windows and would stay there. After an unlock the list is already empty.
LockScreen::~LockScreen()
{
    myGlobals().lockScreenKey.detach(this);
    openCurtains();
}

QString LockScreen::message() const
{
    return m_message->text();
}

// Runs once: the main window sends Show again whenever it reappears, and a second pass would stack
// more curtains. The curtains and the geometry come before show, so the lock appears in its place
// over windows already blanked.
void LockScreen::present()
{
    if (m_presented)
        return;
    m_presented = true;
    // An open menu would stay above the lock and keep taking clicks.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    closeCurtains();
    followWindow();
    show();
    bringToFront();
}

void LockScreen::closeCurtains()
{
    // Every window showing now: the main window and the dialogs open over it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The lock itself must stay readable, and hidden windows, menus and tooltips get no
        // curtain.
        if (w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
            isAncestorOf(w))
            continue;
        m_curtains.push_back(new Curtain(w));
    }
}

void LockScreen::openCurtains()
{
    // A curtain dies with the window it covers, for example a dialog closed meanwhile. Its
    // QPointer is then null, and deleting null does nothing.
    for (const QPointer<QWidget>& curtain : m_curtains)
        delete curtain.data();
    m_curtains.clear();
}

// The lock's own setGeometry ends up here as well. That starts no endless round, because recover
// moves the lock only while its geometry differs from the main window's.
void LockScreen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moved aside (a window manager's drag, another program): back over the
    // window, once the move is done.
    if (m_presented && !m_unlocked)
        QMetaObject::invokeMethod(this, &LockScreen::recover, Qt::QueuedConnection);
}

void LockScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_presented && !m_unlocked)
        QMetaObject::invokeMethod(this, &LockScreen::recover, Qt::QueuedConnection);
}

// Both callers queue this, so the unlock may have happened in between and is checked again. The
// window state is reset first, since a minimised or maximised lock would not take the main
// window's rectangle as its own.
void LockScreen::recover()
{
    if (m_unlocked || !m_presented)
        return;
    if (windowState() != Qt::WindowNoState)
        setWindowState(Qt::WindowNoState);
    if (!isVisible())
        show();
    if (m_window && geometry() != m_window->geometry()) {
        followWindow();
        raise();
    }
}

void LockScreen::followWindow()
{
    // For a top-level window geometry() is the area inside the frame in screen coordinates. The
    // lock has no frame, so the same rectangle covers the content exactly.
    if (m_window)
        setGeometry(m_window->geometry());
}

// The focus on the button lets the space bar start the sign-in without a click.
void LockScreen::bringToFront()
{
    raise();
    activateWindow();
    m_button->setFocus();
}

// Follows the main window until the unlock. Its events are never swallowed, so the window itself
// still handles each of them.
bool LockScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && !m_unlocked) {
        switch (event->type()) {
        case QEvent::Show:
            present();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_presented)
                followWindow();
            break;
        case QEvent::WindowStateChange:
            // The window back from being minimised brings the lock back too.
            if (m_presented) {
                followWindow();
                QMetaObject::invokeMethod(this, &LockScreen::recover, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LockScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only m_unlocked opens this way out, so handleResult has to set it before it calls close.
void LockScreen::closeEvent(QCloseEvent* event)
{
    if (m_unlocked)
        event->accept();
    else
        event->ignore();
}

// A second click while a prompt is open does nothing, as m_busy stays set until finishAttempt.
void LockScreen::signIn()
{
    if (m_busy || m_unlocked)
        return;
    if (localAuth::noSignInSetUp()) {
        // No prompt comes up, so there is no focus to win back afterwards.
        handleResult(true, {});
        return;
    }
    // Set before the call: if the answer came back within authenticate, setting it afterwards
    // would leave it true and block every later click.
    m_busy = true;
    // The lock can be destroyed with its main window while the prompt is open; the answer is then
    // dropped.
    QPointer<LockScreen> self(this);
    localAuth::authenticate([self](bool authenticated, const QString& error) {
        if (!self)
            return;
        self->handleResult(authenticated, error);
        // The object still exists after a successful handleResult, because deleteLater waits for
        // the event loop.
        self->finishAttempt();
    });
}

// A failure without an error text leaves the message as it is, and one with a text shows it. In
// both cases the lock stays up and the button can be used again.
void LockScreen::handleResult(bool authenticated, const QString& error)
{
    if (!authenticated) {
        if (!error.isEmpty())
            m_message->setText(unavailableText(error));
        return;
    }
    // Set first, since closeEvent refuses to close without it and a queued recover would bring the
    // lock back.
    m_unlocked = true;
    openCurtains();
    myGlobals().lockScreenKey.detach(this);
    // The lock lives on until the event loop deletes it and must not react to the main window any
    // more.
    if (m_window)
        m_window->removeEventFilter(this);
    close();
    m_timer.restart();
    // A lock raised by inactivity opens no screen; the windows beneath come back as they were.
    if (m_atStart) {
        if (Navigator* navigator = NavigationService::navigatorKey()) {
            if (m_thenHome)
                navigator->push(new HomeScreen(m_timer, false));
            else
                navigator->push(new StartScreen(m_timer));
        } else {
            std::fputs("Error: no navigator to show the first screen on.\n", stderr);
        }
    }
    // Give the keyboard back to what lay beneath: the topmost open dialog,
    // else the main window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        modal->activateWindow();
    else if (m_window)
        m_window->activateWindow();
    // Emitted before deleteLater, so receivers still find a living lock.
    emit unlocked();
    deleteLater();
}

void LockScreen::finishAttempt()
{
    // The operating system's prompt may leave the window without focus;
    // minimising and restoring it brings it back to the front.
    if (WindowManager* wm = windowManager()) {
        wm->minimize();
        wm->restore();
    }
    // Cleared after a failure too, so that the next click can try again. A lock already unlocked
    // is closed and must not take the focus back.
    m_busy = false;
    if (!m_unlocked)
        bringToFront();
}

// Each lock keeps the timer by reference, so the timer must outlive it.
void installInactivityLock(RestartableTimer& timer)
{
    timer.setExpiryHandler([&timer] {
        if (myGlobals().lockScreenShowing())
            return;
        Navigator* navigator = NavigationService::navigatorKey();
        if (!navigator) {
            std::fputs("Error: no navigator to show the lock screen on.\n", stderr);
            return;
        }
        // No pointer is kept: the lock belongs to the navigator's window and deletes itself after
        // the unlock.
        new LockScreen(timer, false, true, navigator->window());
    });
}

} // namespace kobrix
