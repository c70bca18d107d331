/*
 * Writes a generated school year to disk, opens it through the global store and shows a main
 * window with a navigator over it. The constructor's order matters: the data must exist before the
 * store opens it, and the year must be current before its classes are read. The destructor resets
 * the global state, so screens can be opened only while the object lives.
 */
#include "support/open_school_year.h"

#include "models/folders/change_to_class.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/pfade.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/klasse_data.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "support/school_year_data.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QDir>

#include <cstdio>

namespace kobrix::bench {

OpenSchoolYear::OpenSchoolYear(YearSize size) : platform(dir.path()), timer(restartableTimer(100000010))
{
    const QString root = pfade::getRootPfad();
    QDir().mkpath(root);
    generateSchoolYear(root, size);
    auto& store = wisp::Wisp();
    registerRecordAdapters(store);
    store.init(root.toStdString());
    auto jahre = store.openBox<SchuljahrData>("schuljahrbox");
    store.openBox("pfadboxStart");
    const auto sj = jahre.get(benchSchuljahr().toStdString());
    // The loop below fetches klassenbox with box() and nothing above opens it, so the change of
    // year has to come first.
    changeToSchuljahr(sj, nullptr, timer);
    for (const auto& k : store.box<KlasseData>("klassenbox").values())
        klassen.push_back(k);

    window.resize(1280, 800);
    navigator = new Navigator(&window);
    window.setCentralWidget(navigator);
    NavigationService::setNavigator(navigator);
    navigator->push(new QWidget);
    window.show();
}

OpenSchoolYear::~OpenSchoolYear()
{
    folderMoveHooks() = {};
    NavigationService::setNavigator(nullptr);
    wisp::Wisp().close();
}

StartUnterrichtScreen* openFirstClass(OpenSchoolYear& year)
{
    // The year must hold at least one class, since the first is taken by index.
    changeToClass(year.navigator->top(), year.klassen[0], year.timer);
    auto* hub = qobject_cast<StartUnterrichtScreen*>(year.navigator->top());
    if (!hub)
        std::fputs("the class hub did not open\n", stderr);
    return hub;
}

} // namespace kobrix::bench
