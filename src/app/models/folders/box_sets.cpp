/*
 * Opens, holds, checks and closes boxes that are known only by name at run time. A table maps each
 * lower-case name to functions compiled for the value type of that box, so callers pass lists of
 * names and never state a type. Opening turns a failure of the store into a BoxOpenError, while
 * closing logs failures and goes on with the next box.
 */
#include "models/folders/box_sets.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace kobrix::boxsets {

namespace {

// What is done with a box of one value type: opening it, and finding a value
// of another type in it.
struct BoxType {
    // Plain function pointers suffice because the lambdas in boxOf capture nothing; the value type
    // is fixed inside each of them.
    void (*open)(wisp::WispImpl&, const std::string&);
    // Takes the box name first and the folder second; both are strings, so the compiler won't
    // notice a swap.
    void (*hold)(wisp::WispImpl&, const std::string&, const std::string&);
    // Gives the key of the first value that is neither null nor a record of the box's type, or
    // nullopt.
    std::optional<wisp::Key> (*firstForeign)(const wisp::BoxImpl&);
};

template <class T> BoxType boxOf()
{
    return {[](wisp::WispImpl& store, const std::string& name) { store.openBox<T>(name); },
            [](wisp::WispImpl& store, const std::string& name, const std::string& folder) {
                store.holdBox<T>(name, folder);
            },
            [](const wisp::BoxImpl& box) -> std::optional<wisp::Key> {
                // A box of wisp::Value accepts every kind of value, so nothing in it can be
                // foreign; the loop is compiled only for record types.
                if constexpr (!std::is_same_v<T, wisp::Value>) {
                    // As the typed box hands a value out: null, or a record of T.
                    for (const wisp::Key& key : box.keys()) {
                        const wisp::Value value = box.getValue(key);
                        if (!value.isNull() && !value.recordAs<T>())
                            return key;
                    }
                }
                return std::nullopt;
            }};
}

// Lower-case box name → the box's value type.
const std::map<std::string, BoxType>& boxTypes()
{
    // Built once, on the first call. A new box needs a row here with its value type, or
    // openLevelBox and holdLevelBoxes throw for its name.
    static const std::map<std::string, BoxType> table = [] {
        const std::pair<const char*, BoxType> boxes[] = {
            {boxnames::kSchuljahrbox, boxOf<SchuljahrData>()},
            {boxnames::kPfadboxStart, boxOf<wisp::Value>()},
            {boxnames::kPfadbox, boxOf<wisp::Value>()},
            {boxnames::kStundentafelbox, boxOf<StundentafelEintrag>()},
            {boxnames::kKlassenbox, boxOf<KlasseData>()},
            {boxnames::kPupilbox, boxOf<Pupil>()},
            {boxnames::kKlassenbuchbox, boxOf<KlassenbuchEintrag>()},
            {boxnames::kStundenplanbox, boxOf<StundenplanData>()},
            {boxnames::kTerminbox, boxOf<TerminData>()},
            {boxnames::kVertretungsbox, boxOf<VertretungData>()},
            {boxnames::kSettingsbox, boxOf<wisp::Value>()},
            {boxnames::kStundenthemabox, boxOf<Stundenthema>()},
            {boxnames::kUnterrichtstage, boxOf<wisp::Value>()},
            {boxnames::kTempbox, boxOf<wisp::Value>()},
            {boxnames::kPiecebox, boxOf<PieceData>()},
            {boxnames::kPiecebox2, boxOf<PieceData>()},
            {boxnames::kPieceboxA, boxOf<PieceData>()},
            {boxnames::kPieceboxB, boxOf<PieceData>()},
            {boxnames::kInfobox, boxOf<wisp::Value>()},
            {boxnames::kNotenbox, boxOf<NotenEintrag>()},
            {boxnames::kSchriftlichbox, boxOf<NotenSchriftlichEintrag>()},
            {boxnames::kLnwbox, boxOf<LNW>()},
            {boxnames::kSettingsboxKlasse, boxOf<wisp::Value>()},
        };
        std::map<std::string, BoxType> byName;
        // Keys are stored in lower case and each lookup lowers its name too, so "PupilBox" and
        // "pupilbox" find the same row. If two names differed only in case, emplace would keep the
        // first.
        for (const auto& [name, type] : boxes)
            byName.emplace(wisp::WispImpl::lowerCase(name), type);
        return byName;
    }();
    return table;
}

} // namespace

void openLevelBox(wisp::WispImpl& store, const std::string& name)
{
    const auto it = boxTypes().find(wisp::WispImpl::lowerCase(name));
    // An unknown name is a mistake in the calling code, not a failure of the data, so it is thrown
    // as invalid_argument and not as a BoxOpenError.
    if (it == boxTypes().end())
        throw std::invalid_argument("no box of any folder level: " + name);
    // For a box that is already open, an exception from open() passes through unchanged and is not
    // classified as a failure to open the file.
    if (store.isBoxOpen(name)) {
        it->second.open(store, name);
        return;
    }
    try {
        it->second.open(store, name);
    } catch (...) {
        // The exception is replaced by one that names the box file. The store also serves as the
        // type registry, which lets unreadable content be searched for its key.
        throw boxOpenError(std::current_exception(), store.homePath().value_or(std::string()), name, &store);
    }
}

std::optional<wisp::Key> firstForeignValue(const wisp::WispImpl& store, const std::string& name)
{
    const auto it = boxTypes().find(wisp::WispImpl::lowerCase(name));
    const auto box = store.getBoxWithoutCheckInternal(name);
    // nullopt thus has three meanings: the name is unknown, the box is not open, or no foreign
    // value was found.
    if (it == boxTypes().end() || !box)
        return std::nullopt;
    return it->second.firstForeign(*box);
}

// Stops at the first box that fails and leaves the earlier ones open; the caller has to close
// them, as backToRoot does.
void openLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        openLevelBox(store, name);
}

void holdLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names, const std::string& folder)
{
    for (const auto& name : names) {
        const auto it = boxTypes().find(wisp::WispImpl::lowerCase(name));
        // Names are checked one at a time, so boxes before an unknown name are already held when
        // this throws.
        if (it == boxTypes().end())
            throw std::invalid_argument("no box of any folder level: " + name);
        it->second.hold(store, name, folder);
    }
}

void closeBoxesExcept(wisp::WispImpl& store, const std::vector<std::string>& keep)
{
    for (const auto& name : store.openBoxNames()) {
        // Compared letter for letter without lowering the case, so `keep` must spell the names as
        // openBoxNames() gives them.
        if (std::find(keep.begin(), keep.end(), name) != keep.end())
            continue;
        // The try sits inside the loop so that one box failing to close doesn't keep the rest
        // open.
        try {
            if (auto box = store.getBoxWithoutCheckInternal(name))
                box->close();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
}

} // namespace kobrix::boxsets
