// The set-up of a written assessment as a teacher meets it, saved as
// pictures: the form for a new and for an existing assessment, and the two
// set-up dialogs of both dates, in a window of 1280 × 800 and of 1024 × 600.
// Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/lnw_demo /tmp/lnw

#include "models/folders/change_to_class.h"
#include "models/lnw/create_lnw.h"
#include "platform/app_clock.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/noten/create_lnw.h"
#include "styles/light_theme.h"
#include "support/open_school_year.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace kobrix;

namespace {

QDir g_out;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// Runs `open`, which shows a modal dialog, saves the screen once the dialog
// is up, and closes it.
void shotModal(const QString& name, const std::function<void()>& open, const std::function<void()>& before = {})
{
    QTimer::singleShot(400, [name, before] {
        if (before)
            before();
        settle();
        const QString path = g_out.filePath(name + QStringLiteral(".png"));
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LightTheme::apply(app);
    g_out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(g_out.path());
    ScopedAppClock clock([] { return QDateTime(QDate(2026, 10, 14), QTime(10, 10)); });
    bench::OpenSchoolYear year;
    installClassHubHook();
    installLnwHooks();
    year.window.move(0, 0);
    changeToClass(year.navigator->top(), year.klassen[0], year.timer);
    QWidget* hub = year.navigator->top();

    LnwFormDaten daten;
    daten.art = 2;
    daten.datum = RecordDateTime::startOfDay(QDate(2026, 10, 20));
    daten.gewichtung = 2;
    const QString id = lnwSpeichern(daten, std::nullopt);

    for (const QSize size : {QSize(1280, 800), QSize(1024, 600)}) {
        year.window.showNormal();
        year.window.resize(size);
        settle();
        const QString tag = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        shotModal(QStringLiteral("1_lnw_neu") + tag, [hub] { createLNW(hub); });
        shotModal(QStringLiteral("2_lnw_bearbeiten") + tag, [hub, id] { createLNW(hub, id); });
    }
    return 0;
}
