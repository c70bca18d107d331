#pragma once

// The adapters of the fourteen stored record types.

#include "wisp/registry/type_registry_impl.h"

#include <memory>
#include <vector>

namespace kobrix {

// One adapter of each record type, in the order the application registers
// them: PupilAlt 0, Pupil 23, PieceData 1, KlasseData 2, StundentafelEintrag 3,
// TerminData 4, VertretungData 5, Stundenthema 6, StundenplanData 7,
// SchuljahrData 8, KlassenbuchEintrag 9, NotenEintrag 10,
// NotenSchriftlichEintrag 11, LNW 19.
std::vector<std::shared_ptr<wisp::TypeAdapterBase>> recordAdapters();

// Registers them with the store's registry, before any box is opened.
void registerRecordAdapters(wisp::TypeRegistryImpl& registry);

} // namespace kobrix
