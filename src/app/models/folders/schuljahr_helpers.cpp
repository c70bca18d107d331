#include "models/folders/schuljahr_helpers.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/back_to_root.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "wisp/wisp_impl.h"

#include <stdexcept>

namespace kobrix {

namespace {

const QString kFirstTimeOpenSchuljahr = QStringLiteral("firstTimeOpenSchuljahr");

} // namespace

void changeToSchuljahr(const std::shared_ptr<SchuljahrData>& schuljahr, QWidget* context, RestartableTimer& timer)
{
    if (!schuljahr)
        throw std::invalid_argument("changeToSchuljahr without a school year");
    auto& store = wisp::Wisp();
    // Whatever is open under these names: the root's boxes at the start
    // screen, or the bell schedule of the school year left last.
    boxsets::openLevelBoxes(store, {boxnames::kStundentafelbox, boxnames::kSchuljahrbox, boxnames::kPfadboxStart});
    auto stundentafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    auto schuljahre = store.box<SchuljahrData>(boxnames::kSchuljahrbox);
    auto pfadStart = store.box(boxnames::kPfadboxStart);

    const auto tafelKopie = stundentafel.values().toList();
    const bool erstesSchuljahr = schuljahre.length() <= 1;
    const QString root = pfade::getRootPfad();
    const QString key = schuljahr->schuljahrID.value_or(QString());
    // The key comes from a box: refuse it before anything changes when it
    // would name a folder outside the root.
    const QString folder = schuljahrPath(root, key);

    const wisp::Key aktKey(pfadkeys::kAktSchuljahr.name);
    const wisp::Value previousAkt = pfadStart.get(aktKey);
    write(pfadStart, pfadkeys::kAktSchuljahr, key);
    const wisp::Value hj1 = FieldCodec<OptDateTime>::toValue(schuljahr->hj1);
    const wisp::Value hj2 = FieldCodec<OptDateTime>::toValue(schuljahr->hj2);

    store.close();
    store.init(folder.toStdString());

    // Every box of the year is open before anything is written into it, so
    // a box that cannot be opened leaves the year as it was.
    try {
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    } catch (const BoxOpenError& failure) {
        if (backToRoot(store, root, failure, schuljahrFailureText(key, failure.userText()))) {
            // The next start opens the year that was open before, not this one.
            auto start = store.box(boxnames::kPfadboxStart);
            if (previousAkt.isNull())
                start.deleteKey(aktKey);
            else
                start.put(aktKey, previousAkt);
        }
        return;
    }

    auto pfad = store.box(boxnames::kPfadbox);
    write(pfad, pfadkeys::kAktSchuljahr, key);
    write(pfad, pfadkeys::kRoot, root);

    auto neueTafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    if (neueTafel.isEmpty() && !tafelKopie.empty()) {
        // The copy runs on without the move waiting for it: a failure leaves
        // the new bell schedule empty and is only logged.
        try {
            neueTafel.addAll(tafelKopie);
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }

    auto settings = store.box(boxnames::kSettingsbox);
    settings.put(settingskeys::kSchuljahr, wisp::Value(schuljahr));
    settings.put(settingskeys::kHj1.name, hj1);
    settings.put(settingskeys::kHj2.name, hj2);
    settings.put(settingskeys::kErstesSchuljahr.name, erstesSchuljahr);

    bool startTour = false;
    if (Preferences* preferences = currentPlatform().preferences) {
        if (!preferences->value(kFirstTimeOpenSchuljahr)) {
            startTour = true;
            preferences->setBool(kFirstTimeOpenSchuljahr, false);
        }
    }

    if (const auto& show = folderMoveHooks().showHomeScreen)
        show(context, timer, startTour);
}

void createAndOpenSchuljahr(QWidget* context, RestartableTimer& timer)
{
    wisp::Wisp().openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    const auto& form = folderMoveHooks().createSchuljahr;
    if (!form)
        return;
    const std::optional<bool> result = form(context);
    if (!result || !*result)
        return;
    // The form may have deleted a school year and reopened the root boxes:
    // take the box by name again.
    auto schuljahre = wisp::Wisp().openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    if (schuljahre.isEmpty())
        return;
    if (auto neuestes = schuljahre.getAt(static_cast<std::int64_t>(schuljahre.length()) - 1))
        changeToSchuljahr(neuestes, context, timer);
}

} // namespace kobrix
