#include "models/folders/box_sets.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/schuljahr_data.h"
#include "models/records/seat_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace kobrix::boxsets {

namespace {

using Opener = void (*)(wisp::WispImpl&, const std::string&);

template <class T> void openAs(wisp::WispImpl& store, const std::string& name)
{
    store.openBox<T>(name);
}

// Lower-case box name → opener with the box's value type.
const std::map<std::string, Opener>& openers()
{
    static const std::map<std::string, Opener> table = [] {
        const std::pair<const char*, Opener> boxes[] = {
            {boxnames::kSchuljahrbox, &openAs<SchuljahrData>},
            {boxnames::kPfadboxStart, &openAs<wisp::Value>},
            {boxnames::kPfadbox, &openAs<wisp::Value>},
            {boxnames::kStundentafelbox, &openAs<StundentafelEintrag>},
            {boxnames::kKlassenbox, &openAs<KlasseData>},
            {boxnames::kPupilbox, &openAs<Pupil>},
            {boxnames::kKlassenbuchbox, &openAs<KlassenbuchEintrag>},
            {boxnames::kStundenplanbox, &openAs<StundenplanData>},
            {boxnames::kTerminbox, &openAs<TerminData>},
            {boxnames::kVertretungsbox, &openAs<VertretungData>},
            {boxnames::kSettingsbox, &openAs<wisp::Value>},
            {boxnames::kStundenthemabox, &openAs<Stundenthema>},
            {boxnames::kUnterrichtstage, &openAs<wisp::Value>},
            {boxnames::kTempbox, &openAs<wisp::Value>},
            {boxnames::kPiecebox, &openAs<PieceData>},
            {boxnames::kPiecebox2, &openAs<PieceData>},
            {boxnames::kPieceboxA, &openAs<PieceData>},
            {boxnames::kPieceboxB, &openAs<PieceData>},
            {boxnames::kInfobox, &openAs<wisp::Value>},
            {boxnames::kNotenbox, &openAs<NotenEintrag>},
            {boxnames::kSchriftlichbox, &openAs<NotenSchriftlichEintrag>},
            {boxnames::kLnwbox, &openAs<LNW>},
            {boxnames::kSettingsboxKlasse, &openAs<wisp::Value>},
        };
        std::map<std::string, Opener> byName;
        for (const auto& [name, opener] : boxes)
            byName.emplace(wisp::WispImpl::lowerCase(name), opener);
        return byName;
    }();
    return table;
}

} // namespace

void openLevelBox(wisp::WispImpl& store, const std::string& name)
{
    const auto it = openers().find(wisp::WispImpl::lowerCase(name));
    if (it == openers().end())
        throw std::invalid_argument("no box of any folder level: " + name);
    if (store.isBoxOpen(name)) {
        it->second(store, name);
        return;
    }
    try {
        it->second(store, name);
    } catch (...) {
        throw boxOpenError(std::current_exception(), store.homePath().value_or(std::string()), name);
    }
}

void openLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        openLevelBox(store, name);
}

void closeBoxesExcept(wisp::WispImpl& store, const std::vector<std::string>& keep)
{
    for (const auto& name : store.openBoxNames()) {
        if (std::find(keep.begin(), keep.end(), name) != keep.end())
            continue;
        try {
            if (auto box = store.getBoxWithoutCheckInternal(name))
                box->close();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
}

} // namespace kobrix::boxsets
