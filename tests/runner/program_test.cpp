#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "platform/instance_lock.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

// The program's surroundings with everything of the user below `home`.
QProcessEnvironment programEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Every file below `top` with its bytes.
QMap<QString, QByteArray> filesWithBytes(const QString& top)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(top, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found[path.mid(top.size() + 1)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return found;
}

} // namespace

TEST(Program, StartsToTheHomeScreenAndEndsWithZero)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataHome = home.filePath(QStringLiteral("data"));
    seedSchoolYear(dataHome + QStringLiteral("/kobrix/kobrix"), QStringLiteral("SJ2026"));

    QProcessEnvironment env = programEnvironment(home);
    // Ends the process once the home screen has painted.
    env.insert(QStringLiteral("KOBRIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("close"));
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

// Two copies on one data folder: the second one says so, opens no box and
// writes nothing while the first goes on; a first copy that is killed leaves
// no lock behind, so the next start opens the data.
TEST(Program, ASecondCopyLeavesTheDataOfTheFirstAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.filePath(QStringLiteral("data/kobrix/kobrix"));
    seedSchoolYear(root, QStringLiteral("SJ2026"));

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home));
    // Nobody reads what it prints: a full pipe must not stop it.
    first.setStandardOutputFile(QProcess::nullDevice());
    first.setStandardErrorFile(QProcess::nullDevice());
    first.start(QStringLiteral(KOBRIX_EXECUTABLE_PATH), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first copy holds the folder and has the year open.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return kobrix::InstanceLock(root).state() == kobrix::InstanceLock::State::HeldElsewhere &&
                   QFileInfo::exists(root + QStringLiteral("/SJ2026/pfadbox.lock"));
        },
        60000));
    QMap<QString, QByteArray> before = filesWithBytes(root);

    QProcess second;
    second.setProcessEnvironment(programEnvironment(home));
    second.start(QStringLiteral(KOBRIX_EXECUTABLE_PATH), {});
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            second.waitForReadyRead(50);
            said += second.readAllStandardError();
            return said.contains("kobrix is already running with the data folder");
        },
        60000))
        << said.toStdString();
    // Its page is up: it is done.
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(30000));
    const QByteArray printed = second.readAllStandardOutput();
    EXPECT_FALSE(printed.contains("exception")) << printed.toStdString();
    // The root boxes and the year's files are as the first copy has them;
    // the log is the first copy's (which writes to it when it likes).
    QMap<QString, QByteArray> after = filesWithBytes(root);
    EXPECT_FALSE(after.take(QStringLiteral("app.log")).contains("already running"));
    before.remove(QStringLiteral("app.log"));
    EXPECT_EQ(after.keys(), before.keys());
    for (const QString& box : {QStringLiteral("schuljahrbox.wisp"), QStringLiteral("pfadboxstart.wisp")})
        EXPECT_EQ(after.value(box), before.value(box)) << box.toStdString();

    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    QProcess third;
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KOBRIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    third.setProcessEnvironment(env);
    third.start(QStringLiteral(KOBRIX_EXECUTABLE_PATH), {});
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0) << third.readAllStandardError().toStdString();
}
