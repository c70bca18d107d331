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

// For measuring the start-up as a whole (KOBRIX_EXIT_AFTER_FIRST_PAINT set):
// ends the process on the turn after the home screen's first paint, before
// its follow-up work. The store is closed as at any end; the windows are not
// taken down one by one, which is no part of a start.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<HomeScreen*>(watched) && !m_exiting) {
            m_exiting = true;
            QTimer::singleShot(0, [] {
                wisp::Wisp().close();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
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
            app->installEventFilter(new ExitAfterFirstPaint(app));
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
