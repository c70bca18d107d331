#pragma once

// The store in a temporary folder with the boxes of a school year and of an
// open class (all in one folder), the class's half-year settings as the move
// into a class writes them, for the tests of the grade book.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "wisp/wisp_impl.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace kobrix::test {

class GradeBoxesFixture : public ::testing::Test {
protected:
    static inline const QString kKlasse = QStringLiteral("7b§Deutsch_1712345678901234");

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
        write(settings(), klassenkeys::kKlassenID, kKlasse);
        write(settings(), klassenkeys::kOberstufe, false);
    }

    void TearDown() override { wisp::Wisp().close(); }

    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box(boxnames::kSettingsboxKlasse); }
    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>(boxnames::kPupilbox); }
    static wisp::Box<NotenSchriftlichEintrag> schriftlich()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    }
    static wisp::Box<LNW> lnws() { return wisp::Wisp().box<LNW>(boxnames::kLnwbox); }

    static std::shared_ptr<Pupil> addPupil(qint64 sid, const QString& nachname, const QString& vorname)
    {
        auto p = std::make_shared<Pupil>(kKlasse, nachname, vorname);
        p->sid = sid;
        p->aktiv = true;
        pupils().put(static_cast<std::int64_t>(sid), p);
        return p;
    }

    QTemporaryDir dir;
};

} // namespace kobrix::test
