#pragma once

// The store in a temporary folder with the boxes of a school year and of
// one open class in it, for benchmarks and demos that fill them themselves.

#include "models/folders/box_sets.h"
#include "models/records/record_adapters.h"
#include "wisp/wisp_impl.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace kobrix::bench {

class ClassStore {
public:
    ClassStore()
    {
        QStandardPaths::setTestModeEnabled(true);
        auto& store = wisp::Wisp();
        registerRecordAdapters(store);
        store.init(m_dir.path().toStdString());
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
    }
    ~ClassStore() { wisp::Wisp().close(); }
    ClassStore(const ClassStore&) = delete;
    ClassStore& operator=(const ClassStore&) = delete;

private:
    QTemporaryDir m_dir;
};

} // namespace kobrix::bench
