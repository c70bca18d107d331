#include "models/folders/box_sets.h"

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
    static const std::map<std::string, Opener> table{
        {"schuljahrbox", &openAs<SchuljahrData>},
        {"pfadboxstart", &openAs<wisp::Value>},
        {"pfadbox", &openAs<wisp::Value>},
        {"stundentafelbox", &openAs<StundentafelEintrag>},
        {"klassenbox", &openAs<KlasseData>},
        {"pupilbox", &openAs<Pupil>},
        {"klassenbuchbox", &openAs<KlassenbuchEintrag>},
        {"stundenplanbox", &openAs<StundenplanData>},
        {"terminbox", &openAs<TerminData>},
        {"vertretungsbox", &openAs<VertretungData>},
        {"settingsbox", &openAs<wisp::Value>},
        {"stundenthemabox", &openAs<Stundenthema>},
        {"unterrichtstage", &openAs<wisp::Value>},
        {"tempbox", &openAs<wisp::Value>},
        {"piecebox", &openAs<PieceData>},
        {"piecebox2", &openAs<PieceData>},
        {"pieceboxa", &openAs<PieceData>},
        {"pieceboxb", &openAs<PieceData>},
        {"infobox", &openAs<wisp::Value>},
        {"notenbox", &openAs<NotenEintrag>},
        {"schriftlichbox", &openAs<NotenSchriftlichEintrag>},
        {"lnwbox", &openAs<LNW>},
        {"settingsboxklasse", &openAs<wisp::Value>},
    };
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
