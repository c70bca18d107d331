#pragma once

// The store in a temporary folder with the boxes of an open class and of its
// school year open (all in one folder), the settings of one class written as
// the move into a class writes them, and helpers that add pupils.

#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "wisp/io/faulty_file_system.h"
#include "wisp/io/file_system.h"
#include "wisp/wisp_impl.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace kobrix::test {

class ClassBoxesFixture : public ::testing::Test {
protected:
    static inline const QString kKlasse = QStringLiteral("7b§Deutsch_1712345678901234");
    static inline const QString kAndere = QStringLiteral("8a§Mathe_1712345678909999");

    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir.isValid());
        auto& store = wisp::Wisp();
        store.close();
        if (!store.findAdapterForTypeId(PupilAdapter::kTypeId + 32))
            registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
        klasse = std::make_shared<KlasseData>();
        klasse->klassenID = kKlasse;
        klasse->klassenname = QStringLiteral("7b");
        klasse->fach = QStringLiteral("Deutsch");
        store.box<KlasseData>("klassenbox").add(klasse);
        auto settings = store.box("settingsboxKlasse");
        settings.put("klasse", wisp::Value(klasse));
        settings.put("klassenID", kKlasse.toStdString());
        store.box("pfadbox").put("aktKlasse", kKlasse.toStdString());
    }

    void TearDown() override
    {
        // Pages a navigator popped wait for their deletion on the event loop
        // and still watch the boxes: they go before the store and the test's
        // members they refer to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto& store = wisp::Wisp();
        store.close();
        store.setFileSystem(wisp::posixFileSystem());
    }

    // Reopens the boxes on `fs` (usually `faulty`); TearDown goes back to the
    // real one.
    static void reopenOn(wisp::FileSystem& fs)
    {
        auto& store = wisp::Wisp();
        store.close();
        store.setFileSystem(fs);
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
    }

    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>("pupilbox"); }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsboxKlasse"); }

    // A pupil stored under sid.
    static std::shared_ptr<Pupil> addPupil(qint64 sid, const QString& nachname, const QString& vorname,
                                           const QString& klassenID = kKlasse, bool aktiv = true)
    {
        auto p = std::make_shared<Pupil>(klassenID, nachname, vorname);
        p->sid = sid;
        p->aktiv = aktiv;
        pupils().put(static_cast<std::int64_t>(sid), p);
        return p;
    }

    QTemporaryDir dir;
    std::shared_ptr<KlasseData> klasse;
    // A file system that can be told to fail. It belongs to the fixture so
    // that it outlives the store that TearDown closes on it.
    wisp::FaultyFileSystem faulty;
};

} // namespace kobrix::test
