#pragma once

// A filled school year (classes, pupils, oral grades in a class folder) open
// on a stand-in home screen, a folder for backups, the screens' message bars
// and pre-answered password dialogs.

#include "app/support/folder_fixture.h"
#include "app/test_files.h"
#include "models/folders/box_sets.h"
#include "models/folders/change_to_class.h"
#include "models/folders/change_to_home.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/klasse_data.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_date_time.h"
#include "screens/backup/backup_dialogs.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/value_text.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFuture>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <map>

namespace kobrix::test {

inline const QString kYear = QStringLiteral("SJ24_25");
inline const QString kPassword = QStringLiteral("Geheim!2025");

// Every box below `folder` (the folder and its class folders) as the store
// reads it: relative box file path → key text → the value's encoding. An
// empty box is left out: it reads the same as a box without a file.
using BoxDump = std::map<QString, std::map<std::string, std::vector<std::uint8_t>>>;

inline BoxDump dumpBoxes(const QString& folder)
{
    wisp::WispImpl store;
    registerRecordAdapters(store);
    BoxDump dump;
    QDirIterator it(folder, {QStringLiteral("*.wisp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        store.init(file.absolutePath().toStdString());
        const std::string name = file.completeBaseName().toStdString();
        boxsets::openLevelBox(store, name);
        const auto values = store.getBoxWithoutCheckInternal(name)->toValueMap();
        if (values.empty()) {
            store.close();
            continue;
        }
        auto& entries = dump[QDir(folder).relativeFilePath(file.absoluteFilePath())];
        for (const auto& [key, value] : values) {
            wisp::BinaryWriterImpl writer(store);
            writer.write(value);
            const auto bytes = writer.toBytes();
            entries[wisp::keyToString(key)] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
        }
        store.close();
    }
    return dump;
}

// The boxes and keys in which two dumps differ, one "box: key" a line.
inline QStringList dumpDifferences(const BoxDump& a, const BoxDump& b)
{
    QStringList out;
    std::map<QString, int> boxes;
    for (const auto& [name, entries] : a)
        boxes[name] |= 1;
    for (const auto& [name, entries] : b)
        boxes[name] |= 2;
    for (const auto& [name, side] : boxes) {
        if (side != 3) {
            out << name + QStringLiteral(": only in one");
            continue;
        }
        std::map<std::string, int> keys;
        for (const auto& [key, bytes] : a.at(name))
            keys[key] |= b.at(name).count(key) && b.at(name).at(key) == bytes ? 4 : 1;
        for (const auto& [key, bytes] : b.at(name))
            if (!a.at(name).count(key))
                keys[key] |= 2;
        for (const auto& [key, flag] : keys)
            if (flag != 4)
                out << name + QStringLiteral(": ") + QString::fromStdString(key);
    }
    return out;
}

inline QWidget* snackBar(QWidget& screen)
{
    return screen.findChild<QWidget*>(QStringLiteral("SnackBar"), Qt::FindDirectChildrenOnly);
}

// The text the message bar of `screen` shows now ("" when none shows).
inline QString barText(QWidget& screen)
{
    QWidget* bar = snackBar(screen);
    if (!bar || bar->isHidden())
        return {};
    return bar->findChild<QLabel*>(QStringLiteral("SnackBarText"))->text();
}

// Clicks the messages of `screen` away, one after the other, until none shows.
inline void dismissBar(QWidget& screen)
{
    for (QWidget* bar = snackBar(screen); bar && !bar->isHidden();)
        QTest::mouseClick(bar, Qt::LeftButton);
}

// The texts shown in the message bar while the event loop runs for `ms`.
inline QStringList barTextsDuring(QWidget& screen, int ms)
{
    QStringList seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QString now = barText(screen);
        if (!now.isEmpty() && (seen.isEmpty() || seen.last() != now))
            seen << now;
        QTest::qWait(5);
    }
    return seen;
}

// The next password dialog receives `password` and its ok button is pressed.
inline void answerPassword(const QString& password)
{
    DialogRunner::setNextAnswer([password](QDialog& dialog) {
        auto& prompt = dynamic_cast<PasswortDialog&>(dialog);
        prompt.field()->setText(password);
        prompt.okButton()->click();
        return prompt.result();
    });
}

// Waits for the copies running in the thread pool and for what they post to
// the UI thread. A worker wakes the waiters of its future first and posts the
// copy's completion only afterwards, before its task returns: so it waits for
// the tasks, or a busy machine runs the turns below before the post.
inline void finishCopies()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Waits for a copy and for what it posts to the UI thread.
template <class T> void finish(const std::optional<QFuture<T>>& copy)
{
    ASSERT_TRUE(copy.has_value());
    QFuture<T> future = *copy;
    future.waitForFinished();
    finishCopies();
}

// The disabled test `name` of this test binary run in a process of its own,
// with `env` added to its environment: started, not waited for.
inline void startChildTest(QProcess& child, const QString& name, const QProcessEnvironment& env)
{
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_also_run_disabled_tests")});
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(env);
    child.setProcessEnvironment(all);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
}

// Whether a child test ran one test and passed it.
inline bool childPassed(QProcess& child)
{
    const QString out = QString::fromLocal8Bit(child.readAll());
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        out.contains(QStringLiteral("[  PASSED  ] 1 test"));
    if (!passed)
        ADD_FAILURE() << out.toStdString();
    return passed;
}

class BackupFixture : public FolderFixture {
protected:
    void SetUp() override
    {
        FolderFixture::SetUp();
        DialogRunner::clearAnswers();
        backupDir = dir.path() + QStringLiteral("/sicherungen");
        QDir().mkpath(backupDir);
        homeScreen.resize(900, 600);
        startScreen.resize(900, 600);
        myGlobals().homeScreenKey.attach(&homeScreen);
        myGlobals().startScreenKey.attach(&startScreen);
        // The screens install these; the stand-in screens here do it themselves.
        installMessageHooks();
        installBackupPrompt();
        firstStart({kYear});
        changeToSchuljahr(schuljahr(kYear), nullptr, timer);
        fillYear();
    }

    void TearDown() override
    {
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
        DialogRunner::clearAnswers();
        myGlobals().homeScreenKey.detach(&homeScreen);
        myGlobals().startScreenKey.detach(&startScreen);
        FolderFixture::TearDown();
    }

    // Two classes with pupils, and oral grades in the first class's folder;
    // ends back on the school year as the home screen has it.
    void fillYear()
    {
        auto& store = wisp::Wisp();
        auto klassen = store.openBox<KlasseData>("klassenbox");
        auto pupils = store.openBox<Pupil>("pupilbox");
        std::vector<std::shared_ptr<KlasseData>> made;
        for (const char* name : {"7b", "9a"}) {
            auto k = std::make_shared<KlasseData>();
            k->klassenID = QString::fromLatin1(name) + QStringLiteral("§Deutsch_1712345678901234");
            k->kurzbezeichnung = QString::fromLatin1(name);
            k->fach = QStringLiteral("Deutsch");
            klassen.put(k->klassenID->toStdString(), k);
            made.push_back(k);
        }
        for (int i = 0; i < 6; ++i) {
            auto p = std::make_shared<Pupil>(*made[size_t(i % 2)]->klassenID, QStringLiteral("Müller%1").arg(i),
                                             QStringLiteral("Anna"));
            p->sid = 100 + i;
            pupils.put(std::int64_t{p->sid}, p);
        }
        changeToClass(nullptr, made[0], timer);
        auto noten = store.openBox<NotenEintrag>("notenbox");
        for (int i = 0; i < 3; ++i) {
            auto n = std::make_shared<NotenEintrag>();
            n->datum = RecordDateTime::startOfDay(QDate(2024, 10, 1 + i));
            n->sid = 100 + 2 * i;
            n->note = 2 + i;
            n->tendenz = QStringLiteral("+");
            noten.put(QStringLiteral("grade%1").arg(i).toStdString(), n);
        }
        changeToHome(nullptr, timer);
        homeScreens.clear();
    }

    // The start screen as the home screen's menu reaches it: the year's
    // boxes stay open beside the root boxes.
    void toStartScreen()
    {
        auto& store = wisp::Wisp();
        if (store.isBoxOpen("pfadbox"))
            store.box("pfadbox").close();
        store.init(root.toStdString());
        boxsets::openLevelBoxes(store, boxsets::kRoot);
    }

    QString backupDir;
    QWidget homeScreen;
    QWidget startScreen;
};

} // namespace kobrix::test
