#include "app_entry.h"

#include "german_locale.h"
#include "models/error_hooks.h"
#include "platform/app_logger.h"
#include "platform/platform.h"
#include "platform/window_manager.h"
#include "screens/home/home_screen.h"
#include "start_up.h"
#include "styles/fonts.h"
#include "styles/light_theme.h"
#include "ui/shell/app_shortcuts.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace kobrix {

namespace {

// KOBRIX_EXIT_AFTER_FIRST_PAINT set: the program ends on the turn after the
// home screen's first paint, before its follow-up work. For measuring the
// start-up as a whole ("1") the store is closed as at any end and the
// windows are not taken down one by one, which is no part of a start. With
// "close" the windows are closed as the teacher closes them and the program
// goes through its usual end, which the checks of a whole run need.
class ExitAfterFirstPaint : public QObject {
public:
    ExitAfterFirstPaint(bool closeWindows, QObject* parent) : QObject(parent), m_closeWindows(closeWindows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<HomeScreen*>(watched) && !m_exiting) {
            m_exiting = true;
            if (m_closeWindows) {
                QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
            } else {
                QTimer::singleShot(0, [] {
                    wisp::Wisp().close();
                    std::fflush(nullptr);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    bool m_closeWindows;
    bool m_exiting = false;
};

} // namespace

int runApp(const QStringList& arguments, const Platform& platform, QMainWindow& window)
{
    Q_UNUSED(arguments);
    installPlatform(&platform);
    // Before the theme sets its font, so it and the headings find their families.
    loadAppFonts();

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app) {
        installGermanLocale(*app);
        LightTheme::apply(*app);
        installAppShortcuts(*app);
        if (qEnvironmentVariableIsSet("KOBRIX_EXIT_AFTER_FIRST_PAINT"))
            app->installEventFilter(new ExitAfterFirstPaint(
                qEnvironmentVariable("KOBRIX_EXIT_AFTER_FIRST_PAINT") == QLatin1String("close"), app));
    }
    window.setWindowTitle(QStringLiteral("kobrix - digitale Unterrichtsverwaltung."));

    startUp(window);

    const int code = runGuarded([] { return QApplication::exec(); });
    if (platform.windowManager)
        platform.windowManager->setMainWindow(nullptr);
    installPlatform(nullptr);
    return code;
}

} // namespace kobrix
