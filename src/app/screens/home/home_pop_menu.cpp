/*
 * Builds the logo menu of the home screen and carries out the switch to another school year. The
 * menu entries run long after myPopMenu has returned, so they hold the context through a guarded
 * pointer, a copy of onChange and a reference to the timer. One entry leads to changePage, which
 * redirects the store first and navigates last.
 */
#include "screens/home/home_pop_menu.h"

#include "models/box_keys.h"
#include "models/folders/pfade.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "screens/about/kobrix_about_page.h"
#include "screens/start/create_stundenschema.h"
#include "screens/start/start_screen.h"
#include "styles/palette.h"
#include "ui/logo_menu.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QPointer>
#include <QToolButton>

namespace kobrix {

QToolButton* myPopMenu(QWidget* context, std::function<void()> onChange, RestartableTimer& timer)
{
    // Turns null when the widget is destroyed, so the entries don't keep a dangling pointer. The
    // timer is captured by plain reference and must outlive the button.
    const QPointer<QWidget> guard(context);
    return logoMenuButton(context,
                          {{1, LineIcon::TimeLapse, palette::blue, QStringLiteral("Unterrichtszeiten festlegen"),
                            [guard, onChange] {
                                createStundenschema(guard);
                                // Closed with or without changes: the screen takes the lesson times anew.
                                if (guard && onChange)
                                    onChange();
                            }},
                           {2, LineIcon::Tree, palette::blue, QStringLiteral("Schuljahr wechseln"),
                            [guard, &timer] { changePage(guard, timer); }},
                           {6, LineIcon::Info, palette::blueGrey, QStringLiteral("Über die App"),
                            [guard] { showKobrixAboutPage(guard); }}});
}

// The order matters: init must come before the openBox calls after it, so that boxes opened anew
// are looked up under the root folder.
void changePage(QWidget* context, RestartableTimer& timer)
{
    Q_UNUSED(context);
    auto& store = wisp::Wisp();
    auto pfad = store.openBox(boxnames::kPfadbox);
    const QString root = pfade::getRootPfad();
    pfad.close();
    store.init(root.toStdString());
    // Boxes still open under these names are taken as they are: the bell
    // schedule stays the one of the school year just left.
    store.openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    store.openBox<StundentafelEintrag>(boxnames::kStundentafelbox);
    store.openBox(boxnames::kPfadboxStart);
    // Without a navigator no page changes, although the store already points at the root folder by
    // then.
    if (Navigator* navigator = NavigationService::navigatorKey())
        navigator->pushReplacement(new StartScreen(timer));
}

} // namespace kobrix
