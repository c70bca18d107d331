/*
 * Finds the value type that belongs to a box name, so callers can open boxes without knowing the
 * record classes. The name is lowered for the search in a table built once, while the opener found
 * there receives it as the caller wrote it. A list of names goes through the same lookup one by
 * one.
 */
#include "models/box_sets.h"

#include "models/klasse_data.h"
#include "models/klassenbuch_eintrag.h"
#include "models/lnw.h"
#include "models/noten_eintrag.h"
#include "models/noten_schriftlich_eintrag.h"
#include "models/pupil.h"
#include "models/schuljahr_data.h"
#include "models/seat_data.h"
#include "models/stundenplan_data.h"
#include "models/stundentafel_eintrag.h"
#include "models/stundenthema.h"
#include "models/termin_data.h"
#include "models/vertretung_data.h"
#include "wisp/wisp_impl.h"

#include <map>
#include <stdexcept>

namespace kobrix::boxsets {

namespace {

using Opener = void (*)(wisp::WispImpl&, const std::string&);

// Gives each value type a plain function of the same signature, so that one table can hold
// pointers to them.
template <class T> void openAs(wisp::WispImpl& store, const std::string& name)
{
    store.openBox<T>(name);
}

// Lower-case box name → opener with the box's value type.
const std::map<std::string, Opener>& openers()
{
    // Keys must be lower case, because the lookup lowers the name first: "pieceboxA" is searched
    // as "pieceboxa", and a key with a capital would not be found.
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
    it->second(store, name);
}

// Opens in the given order. An unknown name throws when its turn comes, after the boxes before it
// were opened.
void openLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        openLevelBox(store, name);
}

} // namespace kobrix::boxsets
