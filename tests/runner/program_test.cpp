#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A data folder in which one school year was last open, so the program
// goes straight to the home screen.
void seedSchoolYear(const QString& root, const QString& key)
{
    ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + key));
    wisp::WispImpl store;
    kobrix::registerRecordAdapters(store);
    store.init(root.toStdString());
    auto record = std::make_shared<kobrix::SchuljahrData>();
    record->schuljahrID = key;
    store.openBox<kobrix::SchuljahrData>("schuljahrbox").put(wisp::Key(key.toStdString()), record);
    store.openBox<wisp::Value>("pfadboxStart").put(wisp::Key("aktSchuljahr"), wisp::Value(key.toStdString()));
    store.close();
}

} // namespace

TEST(Program, StartsToTheHomeScreenAndEndsWithZero)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataHome = home.filePath(QStringLiteral("data"));
    seedSchoolYear(dataHome + QStringLiteral("/kobrix/kobrix"), QStringLiteral("SJ2026"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Ends the process once the home screen has painted.
    env.insert(QStringLiteral("KOBRIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    QProcess kobrix;
    kobrix.setProcessEnvironment(env);
    kobrix.start(QStringLiteral(KOBRIX_EXECUTABLE_PATH),
                 {QStringLiteral("zwei W\u00f6rter"), QStringLiteral("\u00e4")});
    ASSERT_TRUE(kobrix.waitForFinished(60000)) << kobrix.errorString().toStdString();
    EXPECT_EQ(kobrix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kobrix.exitCode(), 0) << kobrix.readAllStandardError().toStdString();
    // The program's data went into the temporary home.
    EXPECT_TRUE(QFileInfo::exists(dataHome + QStringLiteral("/kobrix/kobrix/SJ2026/pfadbox.wisp")));
}
