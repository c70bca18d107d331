/*
 * Creates the adapters of the stored record types and registers them with the store. It also
 * installs the conversion that turns a decoded PupilAlt into a Pupil, so code working with pupils
 * meets one type only.
 */
#include "models/records/record_adapters.h"

#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil_alt.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

// Each call makes new adapters; a new record type has to be added to this list to be registered.
std::vector<std::shared_ptr<wisp::TypeAdapterBase>> recordAdapters()
{
    return {
        std::make_shared<PupilAltAdapter>(),
        std::make_shared<PupilAdapter>(),
        std::make_shared<PieceDataAdapter>(),
        std::make_shared<KlasseDataAdapter>(),
        std::make_shared<StundentafelEintragAdapter>(),
        std::make_shared<TerminDataAdapter>(),
        std::make_shared<VertretungDataAdapter>(),
        std::make_shared<StundenthemaAdapter>(),
        std::make_shared<StundenplanDataAdapter>(),
        std::make_shared<SchuljahrDataAdapter>(),
        std::make_shared<KlassenbuchEintragAdapter>(),
        std::make_shared<NotenEintragAdapter>(),
        std::make_shared<NotenSchriftlichEintragAdapter>(),
        std::make_shared<LNWAdapter>(),
    };
}

void registerRecordAdapters(wisp::TypeRegistryImpl& registry)
{
    // The temporary vector lives until the loop ends, so its elements can be moved from.
    for (auto& adapter : recordAdapters())
        registry.registerAdapter(std::move(adapter));
    // Old pupil records are read as Pupil when a typed pupilbox opens, so
    // reading pupilbox never fails on them.
    if (auto* store = dynamic_cast<wisp::WispImpl*>(&registry)) {
        // The upgrader needs a WispImpl; with another kind of registry the adapters are registered
        // but no conversion is installed.
        store->setValueUpgrader(typeid(Pupil), [](const wisp::Key& key, const wisp::Value& value) {
            const auto alt = value.recordAs<PupilAlt>();
            // A value that is not a PupilAlt passes through unchanged, as does one under a
            // non-integer key, which could not serve as sid.
            if (!alt || !key.isInt())
                return value;
            // An old record under key 12 becomes a Pupil with sid 12, whatever sid it held.
            return wisp::Value(pupilFromAlt(*alt, key.asInt()));
        });
    }
}

} // namespace kobrix
