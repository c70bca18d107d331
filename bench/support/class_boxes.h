#pragma once

// The store in a temporary folder with the boxes of a school year and of one
// open class (all in one folder), and the class's id in its settings as the
// move into a class writes it.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

namespace kobrix::bench {

struct ClassBoxes {
    explicit ClassBoxes(const QString& klassenID)
    {
        auto& store = wisp::Wisp();
        if (!store.findAdapterForTypeId(PupilAdapter::kTypeId + 32))
            registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
        store.box(boxnames::kSettingsboxKlasse).put(klassekeys::kKlassenID.name, klassenID.toStdString());
    }
    ~ClassBoxes() { wisp::Wisp().close(); }
    ClassBoxes(const ClassBoxes&) = delete;
    ClassBoxes& operator=(const ClassBoxes&) = delete;

    QTemporaryDir dir;
};

} // namespace kobrix::bench
