/*
 * A plain page that shows the open class's name and subject above one button leading back home.
 * installClassHubStandIn puts a function into the folder move hooks; when that function runs, it
 * replaces the navigator's top page with a new ClassHubStandIn. The class record is read once, in
 * the constructor, so a later change to it does not reach the title.
 */
#include "screens/klasse/class_hub_stand_in.h"

#include "models/box_keys.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_move_hooks.h"
#include "models/records/klasse_data.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kobrix {

ClassHubStandIn::ClassHubStandIn(RestartableTimer& timer, QWidget* parent) : QWidget(parent), m_timer(timer)
{
    setObjectName(QStringLiteral("ClassHubStandIn"));
    QString name;
    // Without a KlasseData record the title stays empty, and the button still works.
    if (const auto klasse = wisp::Wisp().box(boxnames::kSettingsboxKlasse).get("klasse").recordAs<KlasseData>())
        name = klasse->klassenname.value_or(QString()) + u' ' + klasse->fach.value_or(QString());
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* title = new QLabel(name, this);
    title->setObjectName(QStringLiteral("klassenName"));
    // Keeps a name containing characters such as < from being read as markup.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPixelSize(28);
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    auto* back = new QPushButton(QStringLiteral("zurück"), this);
    back->setObjectName(QStringLiteral("zurueck"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, &ClassHubStandIn::back);
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ClassHubStandIn::back()
{
    changeToHome(this, m_timer);
}

void installClassHubStandIn()
{
    folderMoveHooks().showClassHub = [](QWidget*, RestartableTimer& timer) {
        // Looked up on each call, so the hook can be installed before a navigator exists.
        Navigator* navigator = NavigationService::navigatorKey();
        if (!navigator) {
            std::fputs("Error: no navigator to show the class on.\n", stderr);
            return;
        }
        navigator->pushReplacement(new ClassHubStandIn(timer));
    };
}

} // namespace kobrix
