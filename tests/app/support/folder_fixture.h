#pragma once

// A data root in a temporary folder (through the fake platform), the store
// pointed at it with the record adapters registered, and the screens a folder
// move ends on recorded instead of shown.

#include "app/support/log_capture.h"
#include "models/data_notices.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/pfade.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/restartable_timer.h"
#include "platform/fake_platform.h"
#include "wisp/wisp_impl.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kobrix::test {

using Names = std::vector<std::string>;

// Lower-case box names, as the store lists open boxes.
inline Names lowerNames(const std::vector<std::string>& names)
{
    Names out;
    for (const auto& n : names)
        out.push_back(wisp::WispImpl::lowerCase(n));
    return out;
}

inline Names concat(Names a, const std::vector<std::string>& b)
{
    const Names lb = lowerNames(b);
    a.insert(a.end(), lb.begin(), lb.end());
    return a;
}

inline std::string text(const wisp::Value& v)
{
    return v.isString() ? v.asString() : std::string("<no text>");
}

inline std::shared_ptr<StundentafelEintrag> tafelRow(qint64 nummer, const char* begin, const char* end)
{
    auto row = std::make_shared<StundentafelEintrag>();
    row->nummer = nummer;
    row->art = nummer < 0 ? QStringLiteral("Pause") : QStringLiteral("Stunde");
    row->begin = QString::fromLatin1(begin);
    row->end = QString::fromLatin1(end);
    return row;
}

class FolderFixture : public ::testing::Test {
protected:
    FolderFixture() : platform(dir.path()), timer(100000010, timerBackend) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto& store = wisp::Wisp();
        store.close();
        if (!store.findAdapterForTypeId(PupilAdapter::kTypeId + 32))
            registerRecordAdapters(store);
        root = pfade::getRootPfad();
        store.init(root.toStdString());
        folderMoveHooks() = {};
        takeDataNotices();
        folderMoveHooks().showHomeScreen = [this](QWidget*, RestartableTimer& t, bool startTour) {
            EXPECT_EQ(&t, &timer);
            homeScreens.push_back(startTour);
        };
        folderMoveHooks().showClassHub = [this](QWidget*, RestartableTimer& t) {
            EXPECT_EQ(&t, &timer);
            ++classHubs;
        };
    }

    void TearDown() override
    {
        wisp::Wisp().close();
        folderMoveHooks() = {};
        takeDataNotices();
    }

    // The root as a start without school years leaves it (schuljahrbox,
    // pfadboxStart, a bell schedule of three rows), then the school years.
    void firstStart(const QStringList& keys)
    {
        auto& store = wisp::Wisp();
        auto jahre = store.openBox<SchuljahrData>("schuljahrbox");
        store.openBox("pfadboxStart").put("root", root.toStdString());
        store.openBox<StundentafelEintrag>("stundentafelbox")
            .addAll({tafelRow(1, "08:00", "08:45"), tafelRow(-1, "08:45", "08:50"), tafelRow(2, "08:50", "09:35")});
        for (const QString& key : keys)
            addSchuljahr(key);
    }

    std::shared_ptr<SchuljahrData> addSchuljahr(const QString& key)
    {
        auto sj = std::make_shared<SchuljahrData>();
        sj->schuljahrID = key;
        sj->bezeichnung = QStringLiteral("2024/25");
        sj->hj1 = RecordDateTime::startOfDay(QDate(2024, 8, 1));
        sj->hj2 = RecordDateTime::startOfDay(QDate(2025, 2, 1));
        wisp::Wisp().openBox<SchuljahrData>("schuljahrbox").put(key.toStdString(), sj);
        return sj;
    }

    std::shared_ptr<SchuljahrData> schuljahr(const QString& key) const
    {
        return wisp::Wisp().box<SchuljahrData>("schuljahrbox").get(key.toStdString());
    }

    // The start screen reached from the home screen: only pfadbox is
    // closed, and the root boxes are opened beside the year's other boxes.
    void backToStartScreen()
    {
        auto& store = wisp::Wisp();
        store.box("pfadbox").close();
        store.init(root.toStdString());
        store.openBox<SchuljahrData>("schuljahrbox");
        store.openBox<StundentafelEintrag>("stundentafelbox");
        store.openBox("pfadboxStart");
    }

    static Names openBoxes() { return wisp::Wisp().openBoxNames(); }
    static QString home() { return QString::fromStdString(wisp::Wisp().homePath().value_or("")); }
    QString yearFolder(const QString& key) const { return root + u'/' + key; }

    LogCapture log; // quiet, and read by the tests of log lines
    QTemporaryDir dir;
    ScopedFakePlatform platform;
    FakeTimerBackend timerBackend;
    RestartableTimer timer;
    QString root;
    std::vector<bool> homeScreens; // startTour of each home screen shown
    int classHubs = 0;
};

} // namespace kobrix::test
