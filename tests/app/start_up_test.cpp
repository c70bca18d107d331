/*
 * Runs the program's start-up against prepared data folders and checks which boxes open, which
 * page shows and what is written. Tests typically seed folder, options and secrets, clear the
 * journal so that only start-up's own writes remain, call start(), then read result, topPage(),
 * store, journal and app.log. Work done after the first paint is checked after window->show() and
 * a wait. Failure tests lock or damage a box file and register a dialog answer before start(),
 * since no user is there to close the message. Seed data goes through separate WispImpl objects,
 * closed before start() opens the same files.
 */
#include "app/support/damaged_box.h"
#include "app/support/start_up_fixture.h"
#include "app/test_files.h"
#include "models/backup/backup_password.h"
#include "models/folders/box_sets.h"
#include "models/folders/copy_directory.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/preference_keys.h"
#include "models/records/record_date_time.h"
#include "models/records/record_fields.h"
#include "platform/instance_lock.h"
#include "platform/private_files.h"
#include "screens/backup/backup_dialogs.h"
#include "screens/backup/backup_laden.h"
#include "screens/home/home_screen.h"
#include "screens/lock/lock_screen.h"
#include "screens/start/schuljahr_widget.h"
#include "screens/start/start_fehler_screen.h"
#include "screens/start/start_screen.h"
#include "ui/message_dialogs.h"
#include "ui/shell/my_globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QtEndian>

#include <optional>

namespace kobrix::test {
namespace {

// The entries in the order start-up writes them. The journal is compared as a whole list, so a new
// default, or two that swap places, must be changed here too.
const QStringList kDefaults{QStringLiteral("authenticate_inactivity=100000010"),
                            QStringLiteral("authenticate_start=false"), QStringLiteral("backup_zeitraum=-1"),
                            QStringLiteral("backup_verzeichnis=")};
// The sixth journal entry of a first start: four from kDefaults, then kErstmalFalse, then this one
// once the window has painted.
const QString kSecretRemoved = QStringLiteral("secret BackupPassword=");
const QString kErstmalFalse = QStringLiteral("erstmal_oeffnen_pfadwechsel=false");

// Builds the QStringList that openedBoxes() and the window manager's calls are compared with; the
// order of the items counts.
QStringList names(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

QString text(const wisp::Box<wisp::Value>& box, const char* key)
{
    const wisp::Value v = box.get(wisp::Key(key));
    return v.isString() ? QString::fromStdString(v.asString()) : QStringLiteral("<none>");
}

// The lines of a text file that contain needle.
QStringList linesOf(const QString& path, const QString& needle)
{
    QFile f(path);
    QStringList found;
    // A file that cannot be opened looks like a file without a match. The callers expect at least
    // one line, so a log that was not written still fails them.
    if (!f.open(QIODevice::ReadOnly))
        return found;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.contains(needle))
            found.append(line);
    return found;
}

// The parameter says whether the secure store can be reached. The expected writes are the same
// both ways.
class EmptyDataFolder : public StartUpFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyDataFolder, WritesDefaultsInOrderOpensRootBoxesAndChoosesStartScreen)
{
    const bool keyring = GetParam();
    // Seeded only when the store can be reached; without it the old password exists in the
    // preferences alone.
    if (keyring)
        secureStore.write(kBackupPasswordKey, QStringLiteral("alt"));
    secureStore.setAvailable(keyring);
    preferences.setBool(prefkeys::authenticateStart(), true);              // replaced by the defaults
    preferences.setString(kBackupPasswordKey, QStringLiteral("klartext")); // left by an older version
    // The seeding above goes into the journal as well. Without this call the list compared after
    // start() would begin with those entries.
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    // The secret waits for the first paint; the options are written at once.
    EXPECT_EQ(journal, kDefaults + QStringList{kErstmalFalse});
    // Showing the window brings the first paint, which sets off the removal of the secret. Until
    // then the journal has five entries (4 defaults + 1 flag); the wait ends at the sixth.
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() == 6; }, 3000));
    EXPECT_EQ(journal.value(5), kSecretRemoved);
    EXPECT_FALSE(secureStore.secrets().contains(kBackupPasswordKey));
    // The plain-text copy in the preferences has to go together with the secret, whether or not
    // the secure store can be reached.
    EXPECT_FALSE(preferences.value(kBackupPasswordKey));

    EXPECT_EQ(openedBoxes(), names({"schuljahrbox", "pfadboxstart", "stundentafelbox"}));
    EXPECT_EQ(QString::fromStdString(*store.homePath()), root());
    // The box is asked for as pfadboxStart but listed by openedBoxes() as pfadboxstart. A first
    // start records the root folder in it.
    EXPECT_EQ(text(store.box<wisp::Value>("pfadboxStart"), "root"), root());
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    EXPECT_FALSE(myGlobals().lockScreenShowing());
    EXPECT_EQ(fake.windowManager.calls, names({"maximize"}));
    EXPECT_EQ(fake.windowManager.window, window);
}

INSTANTIATE_TEST_SUITE_P(Keyring, EmptyDataFolder, ::testing::Values(true, false));

using StoredSchoolYear = StartUpFixture;

TEST_F(StoredSchoolYear, OpensYearBoxesInOrderFillsPfadboxAndChoosesHomeScreen)
{
    // The arguments are the year's key, the key of the year last opened (empty for none) and
    // whether the year's folder is made.
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    secureStore.write(kBackupPasswordKey, QStringLiteral("geheim"));
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_FALSE(result.firstStart);
    // Two boxes come from the root, then ten from the year's folder. The root's own
    // stundentafelbox is not among them; the year's takes its place.
    EXPECT_EQ(openedBoxes(),
              names({"schuljahrbox", "pfadboxstart", "SJ2024/klassenbox", "SJ2024/stundentafelbox",
                     "SJ2024/stundenplanbox", "SJ2024/terminbox", "SJ2024/vertretungsbox", "SJ2024/settingsbox",
                     "SJ2024/pupilbox", "SJ2024/klassenbuchbox", "SJ2024/stundenthemabox", "SJ2024/pfadbox"}));
    const auto pfadbox = store.box<wisp::Value>("pfadbox");
    EXPECT_EQ(text(pfadbox, "root"), root());
    EXPECT_EQ(text(pfadbox, "aktSchuljahr"), QStringLiteral("SJ2024"));

    auto* home = qobject_cast<HomeScreen*>(topPage());
    ASSERT_TRUE(home);
    // An ordinary start does not ask for the tour. The move into a school year further down does.
    EXPECT_FALSE(home->startTour());
    // No defaults: the options and the secret stay. (After the first paint
    // the home screen's weekly backup rule writes the options it needs.)
    EXPECT_EQ(journal, QStringList{kErstmalFalse});
    window->show();
    // Gives work that follows the first paint time to run. Only the first entry is checked
    // afterwards, because the home screen may add its own; the stored secret must still be there.
    QTest::qWait(50);
    EXPECT_EQ(journal.value(0), kErstmalFalse);
    EXPECT_EQ(secureStore.secrets().value(kBackupPasswordKey), QStringLiteral("geheim"));
}

TEST_F(StoredSchoolYear, AStartWritesNoValueThatIsStoredAlready)
{
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    {
        // Puts the two pfadbox values on disk just as start-up would write them. The box has to be
        // closed again before start(), which opens the same file.
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(QString(root() + QStringLiteral("/SJ2024")).toStdString());
        auto pfadbox = seed.openBox<wisp::Value>("pfadbox");
        pfadbox.put(wisp::Key("root"), wisp::Value(root().toStdString()));
        pfadbox.put(wisp::Key("aktSchuljahr"), wisp::Value(std::string("SJ2024")));
        seed.close();
    }
    // The flag is already false too, so the start has no reason to write even the one option that
    // the test above expects.
    preferences.setBool(prefkeys::erstmalOeffnenPfadwechsel(), false);
    journal.clear();
    const QString file = root() + QStringLiteral("/SJ2024/pfadbox.wisp");
    const qint64 size = QFileInfo(file).size();
    // QFileInfo reports size 0 for a file that does not exist. Without this check a seed that
    // never reached the disk could let the comparison of sizes pass.
    ASSERT_GT(size, 0);

    ASSERT_TRUE(start().root);
    EXPECT_EQ(text(store.box<wisp::Value>("pfadbox"), "root"), root());
    EXPECT_EQ(text(store.box<wisp::Value>("pfadbox"), "aktSchuljahr"), QStringLiteral("SJ2024"));
    // Neither the file nor the options got a write.
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_EQ(journal, QStringList());
}

// Another kobrix owns the data folder: this start opens no box, writes
// nothing (neither data, nor options, nor the log), prints no "exception"
// and offers only to end. Once the other one has ended, a start goes on.
TEST_F(StoredSchoolYear, ASecondCopyShowsOnlyTheMessageAndWritesNothing)
{
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    // Held in an optional so that reset() can give the folder free in the middle of the test,
    // which then starts a second time.
    std::optional<InstanceLock> firstCopy(std::in_place, root());
    ASSERT_EQ(firstCopy->state(), InstanceLock::State::Held);
    // Maps each file path below the root to its bytes. Comparing two of these maps finds changed
    // content as well as files that were added or removed.
    const auto snapshot = [this] {
        QMap<QString, QByteArray> files;
        for (const QString& f : filesBelow(root()))
            files[f] = fileBytes(root() + QLatin1Char('/') + f);
        return files;
    };
    // Taken while the first copy already holds its lock, so whatever the lock leaves in the folder
    // is in both snapshots and does not count as a write.
    const QMap<QString, QByteArray> before = snapshot();
    journal.clear();

    ::testing::internal::CaptureStdout();
    start();
    window->show();
    // The checks have to cover the first paint as well, since other starts do part of their
    // writing after it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    auto* page = qobject_cast<StartFehlerScreen*>(result.errorPage);
    ASSERT_TRUE(page);
    EXPECT_FALSE(result.root);
    EXPECT_EQ(window->centralWidget(), page);
    EXPECT_EQ(page->messageLabel()->text(),
              QStringLiteral("Das Programm ist bereits geöffnet. Bitte wechsle zu dem geöffneten Fenster."));
    // With the folder in use by another copy, loading a backup would write into it, so the page
    // must not offer that button.
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("backupLadenButton")));
    // No lock was even tried on a box file; openBoxNames() alone would not show an attempt that
    // was given up again.
    EXPECT_TRUE(files.locked.isEmpty()) << files.locked.join(u' ').toStdString();
    EXPECT_TRUE(store.openBoxNames().empty());
    EXPECT_EQ(journal, QStringList());
    EXPECT_EQ(snapshot(), before);

    QTest::mouseClick(page->beendenButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    firstCopy.reset();
    // The window owns the error page as its central widget, so page dangles from here on. The
    // second start gets a new window to build its pages in.
    delete window;
    window = new QMainWindow;
    ASSERT_TRUE(start().root);
    EXPECT_TRUE(qobject_cast<HomeScreen*>(topPage()));
}

// Files and folders made before the program kept them private (another
// umask, an older version) lose the bits for others once, after the first
// paint.
TEST_F(StoredSchoolYear, AfterTheFirstPaintNothingBelowTheDataFolderIsOpenToOthers)
{
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    QDir().mkpath(root() + QStringLiteral("/SJ2024/7b"));
    // An empty file is enough: only its permission bits matter, and its folder lies one level
    // deeper than the year's boxes.
    QFile(root() + QStringLiteral("/SJ2024/7b/notenbox.wisp")).open(QIODevice::WriteOnly);
    // Returns the paths that still have a group or other bit set. The root and the two folders are
    // listed by hand beside the files from filesBelow().
    const auto openToOthers = [this] {
        QStringList found;
        QStringList paths{root()};
        for (const QString& f : filesBelow(root()))
            paths << root() + QLatin1Char('/') + f;
        for (const QString& d : {QStringLiteral("/SJ2024"), QStringLiteral("/SJ2024/7b")})
            paths << root() + d;
        for (const QString& path : paths)
            if (QFileInfo(path).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                 QFileDevice::WriteOther | QFileDevice::ExeOther))
                found << path;
        return found;
    };
    const QFileDevice::Permissions shared = kPrivateFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& f : filesBelow(root()))
        ASSERT_TRUE(QFile::setPermissions(root() + QLatin1Char('/') + f, shared));
    for (const QString& d : {QString(), QStringLiteral("/SJ2024"), QStringLiteral("/SJ2024/7b")})
        ASSERT_TRUE(QFile::setPermissions(root() + d, kPrivateDir | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The three folders and at least three files must start out open to others. If
    // setPermissions() had no effect, the wait below would succeed at once and prove nothing.
    ASSERT_GE(openToOthers().size(), 6);

    ASSERT_TRUE(start().root);
    window->show();
    // The bits are taken away some time after the paint, hence polling with a limit of ten
    // seconds. On failure the paths still open are printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return openToOthers().isEmpty(); }, 10000))
        << openToOthers().join(u' ').toStdString();
}

TEST_F(StoredSchoolYear, StoredFirstOpeningFlagMakesOneFirstStart)
{
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    // The stored flag outweighs a school year that could be opened: the start counts as a first
    // start and shows the start screen.
    preferences.setBool(prefkeys::erstmalOeffnenPfadwechsel(), true);

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    // Start-up has used up the flag, so the next start goes the ordinary way.
    EXPECT_EQ(preferences.getBool(prefkeys::erstmalOeffnenPfadwechsel()), false);
}

TEST_F(StoredSchoolYear, MoveIntoASchoolYearEndsOnTheHomeScreenInPlaceOfTheStartScreen)
{
    // The empty second argument means that no year was last opened, which is why the start screen
    // comes up although SJ1 exists.
    seedSchoolYear(QStringLiteral("SJ1"), QString(), true);
    ASSERT_TRUE(start().root);
    ASSERT_TRUE(qobject_cast<StartScreen*>(topPage()));
    ASSERT_TRUE(folderMoveHooks().showHomeScreen);

    // The move has opened the school year's boxes when it shows the home screen.
    store.init(QString(root() + QStringLiteral("/SJ1")).toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    // The hook expects the store to point at the year's folder with its boxes open, so init() and
    // openLevelBoxes() come first. The true passed here comes back as startTour().
    folderMoveHooks().showHomeScreen(topPage(), *result.root->timer(), true);
    auto* home = qobject_cast<HomeScreen*>(topPage());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->startTour());
    EXPECT_EQ(&home->timer(), result.root->timer());
    // The home screen has replaced the start screen rather than being pushed onto it, so there is
    // no page to go back to.
    EXPECT_EQ(result.root->navigator()->depth(), 1);
}

// School years exist, but the one last opened cannot be opened: the root's
// boxes, nothing written, the start screen.
struct PhantomCase {
    const char* name;
    const char* akt; // "" for none
    // Whether SJ1's own folder is made; its record is seeded in either case.
    bool withFolder;
};

// GoogleTest finds this overload by its name and prints the case by it, instead of dumping the
// bytes of the struct.
void PrintTo(const PhantomCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhantomYear : public StartUpFixture, public ::testing::WithParamInterface<PhantomCase> {};

TEST_P(PhantomYear, OpensRootBoxesWritesNothingAndChoosesStartScreen)
{
    const PhantomCase& c = GetParam();
    seedSchoolYear(QStringLiteral("SJ1"), QString::fromUtf8(c.akt), c.withFolder);
    // With the folder present, only the lack of a record for SJ9 can make the start refuse it.
    if (QString::fromUtf8(c.akt) == QStringLiteral("SJ9"))
        QDir().mkpath(root() + QStringLiteral("/SJ9")); // a folder, but no such school year
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    EXPECT_EQ(openedBoxes(), names({"schuljahrbox", "pfadboxstart", "stundentafelbox"}));
    EXPECT_EQ(journal, QStringList{kErstmalFalse});
    // The box is open but stays empty, unlike on a start with an empty data folder, where the root
    // path is stored in it.
    EXPECT_EQ(text(store.box<wisp::Value>("pfadboxStart"), "root"), QStringLiteral("<none>"));
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    // Nothing was made in any school-year folder, and no folder came into being.
    for (const QString& file : filesBelow(root()))
        EXPECT_FALSE(file.contains(QLatin1Char('/'))) << file.toStdString();
    // For FolderGone this stays false: start-up must not bring back the folder of a year that it
    // only knows from the record.
    EXPECT_EQ(QFileInfo::exists(root() + QStringLiteral("/SJ1")), c.withFolder);
}

// A key of ".." would name the folder above the root if it were joined to the path, so it has to
// be turned down like an unknown year.
INSTANTIATE_TEST_SUITE_P(Cases, PhantomYear,
                         ::testing::Values(PhantomCase{"NoAktSchuljahr", "", true},
                                           PhantomCase{"UnknownYear", "SJ9", true},
                                           PhantomCase{"FolderGone", "SJ1", false},
                                           PhantomCase{"UnsafeKey", "..", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Start-up that cannot open its data never ends in an empty window: a
// school year that fails leads to the start screen with a message, a root
// box or any other failure to a page with the message and two ways on.
struct FailureCase {
    const char* name;
    bool seedYear;
    // Counts the box locks from 1. In YearBoxFails the fifth is refused: schuljahrbox,
    // pfadboxstart, klassenbox, stundentafelbox, then stundenplanbox, which is the file that case
    // expects in the message.
    int failLockAt; // 0: none
    bool failPreferenceWrites;
    bool startScreen;    // else the failure page
    const char* message; // part of the message shown
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoticeFixture : public StartUpFixture {
protected:
    // The text of the next information dialog, answered unseen.
    void catchNotice()
    {
        // Has to be registered before the dialog can open. Another kind of dialog is accepted as
        // well but leaves notice empty, so waitForNotice() then runs into its limit.
        DialogRunner::setNextAnswer([this](QDialog& dialog) {
            if (auto* info = qobject_cast<InformationDialog*>(&dialog)) {
                // The label holds HTML. Passing it through a document drops the markup, so tests
                // can compare plain sentences.
                QTextDocument shown;
                shown.setHtml(info->textLabel()->text());
                notice = shown.toPlainText();
            }
            return int(QDialog::Accepted);
        });
    }
    bool waitForNotice() const
    {
        // The message may come up only after start() has returned, so events must be processed
        // until the answer has run.
        return QTest::qWaitFor([this] { return !notice.isEmpty(); }, 3000);
    }

    QString notice;
};

class StartUpFailure : public NoticeFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartUpFailure, PrintsExceptionAndShowsTheStartScreenOrTheFailurePage)
{
    const FailureCase& c = GetParam();
    if (c.seedYear)
        seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    // The faults have to be in place before start(), as it opens the boxes and writes the options
    // itself. Zero refuses no lock.
    files.failLockAt = c.failLockAt;
    preferences.setFailWrites(c.failPreferenceWrites);
    catchNotice();

    ::testing::internal::CaptureStdout();
    start();
    // The console gets this one word only. The details belong in app.log, which is checked at the
    // end of the test.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "exception\n");
    const QString message = QString::fromUtf8(c.message);
    if (c.startScreen) {
        ASSERT_TRUE(result.root);
        EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
        // The failed attempt had moved the store into the year's folder; it must be back at the
        // root, or the start screen would work on the wrong one.
        EXPECT_EQ(QString::fromStdString(*store.homePath()), root());
        ASSERT_TRUE(waitForNotice());
        EXPECT_TRUE(notice.contains(message)) << notice.toStdString();
    } else {
        EXPECT_FALSE(result.root);
        auto* page = qobject_cast<StartFehlerScreen*>(result.errorPage);
        ASSERT_TRUE(page);
        EXPECT_EQ(window->centralWidget(), page);
        EXPECT_TRUE(page->messageLabel()->text().contains(message)) << page->messageLabel()->text().toStdString();
        EXPECT_EQ(page->backupLadenButton()->text(), QStringLiteral("Backup laden"));
        EXPECT_EQ(page->beendenButton()->text(), QStringLiteral("Beenden"));
        // Boxes opened before the failure must be closed again, so that loading a backup or a new
        // start finds their files free.
        EXPECT_TRUE(store.openBoxNames().empty());
    }
    EXPECT_FALSE(linesOf(root() + QStringLiteral("/app.log"), QStringLiteral("SEVERE: ")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFailure,
                         ::testing::Values(FailureCase{"SchuljahrboxFails", false, 1, false, false,
                                                       "schuljahrbox.wisp"},
                                           FailureCase{"YearBoxFails", true, 5, false, true, "SJ1/stundenplanbox.wisp"},
                                           FailureCase{"PreferenceWriteFails", false, 0, true, false, "app.log"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three cases a user meets: a damaged schuljahrbox, a damaged box of the
// year last open, and that year open in a second kobrix.
struct DamageCase {
    const char* name;
    const char* file;   // below the root
    // Separates the two causes. The level of the file, root or year, decides the page, while the
    // cause decides the wording in reason.
    bool lockIt;        // held by "another kobrix", else damaged
    bool startScreen;   // else the failure page
    const char* reason; // part of the message
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUpDamage : public NoticeFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StartUpDamage, NamesTheFileLogsItChangesNothingAndKeepsTheOtherYearsOpen)
{
    const DamageCase& c = GetParam();
    seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    // Adds a second year but leaves SJ1 as the one last opened, so the start runs into SJ1's file
    // and SJ2 remains as the year to change to.
    seedSchoolYear(QStringLiteral("SJ2"), QStringLiteral("SJ1"), true);
    {
        // SJ1 was open before: its settings are on disk.
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(QString(root() + QStringLiteral("/SJ1")).toStdString());
        seed.openBox("settingsbox").put("theme", "hell");
        seed.openBox("pfadbox").put("aktSchuljahr", "SJ1");
        seed.close();
    }
    const QString file = root() + QLatin1Char('/') + QString::fromUtf8(c.file);
    // Lives until the end of the test, so the lock is still held while start-up tries the file and
    // while the other year is opened.
    std::unique_ptr<wisp::FileLock> otherKobrix;
    if (c.lockIt)
        otherKobrix = holdBoxLock(file);
    else
        appendUndecodableFrame(file);
    // Taken after the damage was done: the damaged bytes themselves must also survive the start
    // unchanged.
    QMap<QString, QByteArray> before;
    for (const QString& f : filesBelow(root()))
        before[f] = fileBytes(root() + QLatin1Char('/') + f);
    catchNotice();

    ::testing::internal::CaptureStdout();
    start();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "exception\n");

    QString shown;
    if (c.startScreen) {
        ASSERT_TRUE(result.root);
        EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
        ASSERT_TRUE(waitForNotice());
        shown = notice;
        EXPECT_TRUE(shown.contains(QStringLiteral("Das Schuljahr „SJ1“ konnte nicht geöffnet werden.")));
        // The same boxes as on a start without a last year. None of SJ1's may stay open, although
        // some were opened before the failure.
        EXPECT_EQ(store.openBoxNames(), (std::vector<std::string>{"schuljahrbox", "pfadboxstart", "stundentafelbox"}));
        EXPECT_EQ(QString::fromStdString(*store.homePath()), root());
    } else {
        auto* page = qobject_cast<StartFehlerScreen*>(result.errorPage);
        ASSERT_TRUE(page);
        EXPECT_EQ(window->centralWidget(), page);
        shown = page->messageLabel()->text();
        // The long message wraps and keeps the height of all its lines.
        EXPECT_GE(page->messageLabel()->minimumHeight(), 2 * page->messageLabel()->fontMetrics().height());
        EXPECT_TRUE(store.openBoxNames().empty());
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("„") + QDir::toNativeSeparators(file) + QStringLiteral("“")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << shown.toStdString();

    // The error with its file is in app.log (the console has "exception").
    const QStringList logged =
        linesOf(root() + QStringLiteral("/app.log"), QStringLiteral("Box could not be opened: "));
    // Exactly one line: a failure that is passed up through several layers must not be logged
    // again on the way.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("SEVERE: ")));
    EXPECT_TRUE(logged[0].contains(file));

    // Nothing that was there has changed.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Opening and logging may change the lock files and app.log, so they are left out. Files
        // added since are not looked at here.
        if (it.key().endsWith(QStringLiteral(".lock")) || it.key() == QStringLiteral("app.log"))
            continue;
        EXPECT_EQ(fileBytes(root() + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
    }

    // Another school year still opens from the start screen.
    if (c.startScreen) {
        // The failure of SJ1 must leave the store and the root's boxes usable; changing to SJ2
        // shows this by moving the store's home path.
        const auto sj2 = store.box<SchuljahrData>("schuljahrbox").get("SJ2");
        ASSERT_TRUE(sj2);
        changeToSchuljahr(sj2, topPage(), *result.root->timer());
        EXPECT_TRUE(qobject_cast<HomeScreen*>(topPage()));
        EXPECT_EQ(QString::fromStdString(*store.homePath()), root() + QStringLiteral("/SJ2"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpDamage,
    ::testing::Values(
        DamageCase{"DamagedSchuljahrbox", "schuljahrbox.wisp", false, false, "ist beschädigt"},
        DamageCase{"DamagedYearBox", "SJ1/settingsbox.wisp", false, true, "ist beschädigt"},
        DamageCase{"YearOpenInASecondKobrix", "SJ1/klassenbox.wisp", true, true, "Das Programm ist zweimal geöffnet"},
        DamageCase{"RootOpenInASecondKobrix", "schuljahrbox.wisp", true, false, "Das Programm ist zweimal geöffnet"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text where the home screen expects a class: the year cannot be shown,
// and the message on the start screen names the year, the file and the key.
TEST_F(NoticeFixture, AForeignValueInTheYearIsNamedByFileAndKey)
{
    seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    {
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(QString(root() + QStringLiteral("/SJ1")).toStdString());
        // The box accepts the text because it is opened here without a record type. The value only
        // fails later, when the home screen reads it as a class.
        seed.openBox("klassenbox").put("7b§Deutsch_1712345678901234", "keine Klasse");
        seed.close();
    }
    catchNotice();
    ::testing::internal::CaptureStdout();
    // The root exists although the year failed: the box file opens without trouble, and the start
    // falls back to the start screen once reading fails.
    ASSERT_TRUE(start().root);
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    ASSERT_TRUE(waitForNotice());
    const QString file = root() + QStringLiteral("/SJ1/klassenbox.wisp");
    EXPECT_EQ(notice, QStringLiteral("Das Schuljahr „SJ1“ konnte nicht geöffnet werden. In der Datei „") +
                          QDir::toNativeSeparators(file) +
                          QStringLiteral("“ steht unter dem Schlüssel „7b§Deutsch_1712345678901234“ ein Wert, der "
                                         "dort nicht hingehört; die Daten konnten nicht gelesen werden. Die Datei "
                                         "wurde nicht verändert."));
    const QStringList logged = linesOf(root() + QStringLiteral("/app.log"), QStringLiteral("Box could not be read: "));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(file + QStringLiteral(": key 7b§Deutsch_1712345678901234: ")));
}

// One undecodable frame in schuljahrbox: "Backup laden" on the failure page
// keeps the file aside, makes it afresh of what still decodes, registers
// the year folders that lost their record, loads the backup, and after
// "Weiter" every year is on the start screen with its name.
TEST_F(NoticeFixture, BackupLadenRepairsADamagedSchuljahrboxAndNoYearIsLost)
{
    const QString password = QStringLiteral("Geheim!2025");
    const auto record = [](const char* key, const char* label) {
        auto sj = std::make_shared<SchuljahrData>();
        sj->schuljahrID = QString::fromLatin1(key);
        sj->bezeichnung = QString::fromUtf8(label);
        return sj;
    };
    // A year's folder as its openings leave it: its record in settingsbox.
    const auto yearFolder = [&](const QString& folder, const std::shared_ptr<SchuljahrData>& sj) {
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(folder.toStdString());
        auto settings = seed.openBox("settingsbox");
        settings.put("schuljahr", wisp::Value(sj));
        // The date is stored a second time under its own key, and only if the year has one.
        if (sj->hj1)
            settings.put("hj1", FieldCodec<OptDateTime>::toValue(sj->hj1));
        seed.close();
    };
    {
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(root().toStdString());
        // SJ1 is the only record that can still be decoded later, hence the "1 Eintrag" in the
        // page's text.
        seed.openBox<SchuljahrData>("schuljahrbox").put("SJ1", record("SJ1", "2024/25"));
        seed.close();
    }
    yearFolder(root() + QStringLiteral("/SJ1"), record("SJ1", "2024/25"));
    // SJ3's record was in the part that can no longer be read.
    auto sj3 = record("SJ3", "2025/26");
    sj3->schule = QStringLiteral("Gymnasium am See");
    sj3->hj1 = RecordDateTime::startOfDay(QDate(2025, 9, 16));
    yearFolder(root() + QStringLiteral("/SJ3"), sj3);
    QDir().mkpath(root() + QStringLiteral("/SJ9"));        // never opened: no settingsbox
    QDir().mkpath(root() + QStringLiteral("/Papierkorb")); // no school year
    const QString file = root() + QStringLiteral("/schuljahrbox.wisp");
    appendUndecodableFrame(file);
    // Kept for the comparison with the file set aside, as the box itself is about to be made
    // afresh.
    const QByteArray damaged = fileBytes(file);
    // The backup of another year.
    const QString saved = dir.path() + QStringLiteral("/sicherung/SJ5_6");
    yearFolder(dir.path() + QStringLiteral("/quelle/SJ5_6"), record("SJ5_6", "2005/06"));
    QDir().mkpath(saved);
    ASSERT_EQ(copyDirectory(dir.path() + QStringLiteral("/quelle/SJ5_6"), saved, password, 1), QString());

    ::testing::internal::CaptureStdout();
    start();
    ::testing::internal::GetCapturedStdout();
    auto* page = qobject_cast<StartFehlerScreen*>(result.errorPage);
    ASSERT_TRUE(page);
    window->show();

    fake.folderPicker.answers = {saved};
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        // The password prompt opens while the load dialog is still being answered. Its answer is
        // therefore registered from inside, before the click that leads to it.
        DialogRunner::setNextAnswer([&](QDialog& prompt) {
            // Casting to a reference throws if another dialog comes first, so a changed order of
            // dialogs cannot pass unnoticed.
            auto& passwort = dynamic_cast<PasswortDialog&>(prompt);
            passwort.field()->setText(password);
            passwort.okButton()->click();
            return passwort.result();
        });
        // The page says what was repaired before the backup is chosen.
        EXPECT_TRUE(page->messageLabel()->text().contains(QStringLiteral("war beschädigt")));
        auto& laden = dynamic_cast<BackupLadenDialog&>(dialog);
        laden.okButton()->click();
        // Loading goes on after the click, so the dialog must reach Accepted before its result is
        // handed back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return laden.result() == QDialog::Accepted; }, 20000));
        return laden.result();
    });
    QTest::mouseClick(page->backupLadenButton(), Qt::LeftButton);

    const QStringList sides = QDir(root()).entryList({QStringLiteral("schuljahrbox.wisp.damaged-*")});
    ASSERT_EQ(sides.size(), 1);
    // The whole file is kept aside byte for byte, including the part that could be decoded, and
    // not just the damaged end.
    EXPECT_EQ(fileBytes(root() + QLatin1Char('/') + sides[0]), damaged);
    const QString shown = page->messageLabel()->text();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("„") + QDir::toNativeSeparators(file) + QStringLiteral("“ war beschädigt")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1 Eintrag ließ sich noch lesen")));
    // SJ3 alone is named: SJ1 still had its record, SJ9 has no settingsbox to take one from, and
    // Papierkorb is not a school year.
    EXPECT_TRUE(shown.contains(QStringLiteral("Aus ihren Ordnern wieder eingetragen: SJ3.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Das Backup wurde als Schuljahr „SJ5_6_v1“ geladen.")));
    ASSERT_TRUE(page->weiterButton());
    ASSERT_TRUE(page->weiterButton()->isVisible());

    QTest::mouseClick(page->weiterButton(), Qt::LeftButton);
    // Weiter replaces the window's content a little later. Until then the cast gives null, and the
    // short-circuit keeps the lambda from using a view or navigator that is not there yet.
    StartScreen* startScreen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* view = qobject_cast<Unterricht*>(window->centralWidget());
            startScreen = view && view->navigator() ? qobject_cast<StartScreen*>(view->navigator()->top()) : nullptr;
            return startScreen != nullptr;
        },
        5000));
    QStringList labels;
    for (SchuljahrTile* tile : startScreen->findChild<SchuljahrWidget*>()->tiles())
        if (tile->objectName() == QStringLiteral("schuljahrTile"))
            labels << tile->label();
    // The order is checked too: the year that still decoded, the one restored from its folder,
    // then the backup, whose label comes from its new key and not from "2005/06".
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("2024/25"), QStringLiteral("2025/26"), QStringLiteral("Bckp_SJ5_6_v1")}));
    const auto again = store.box<SchuljahrData>("schuljahrbox").get("SJ3");
    ASSERT_TRUE(again);
    // The full record came back from the settingsbox, not just the key and the label that a tile
    // needs.
    EXPECT_EQ(again->schule, QStringLiteral("Gymnasium am See"));
    EXPECT_EQ(again->hj1, RecordDateTime::startOfDay(QDate(2025, 9, 16)));
}

// A box of the year whose file ends in damage opens with the frames before
// it; the cut part is kept aside, logged and named on the home screen. A torn
// last frame is the trace of a crash during a write: kept aside and logged,
// but no message.
class StartUpRepair : public NoticeFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpRepair, DamageIsNamedOnTheHomeScreenATornFrameIsNot)
{
    const bool torn = GetParam();
    seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    const QString file = root() + QStringLiteral("/SJ1/settingsbox.wisp");
    {
        wisp::WispImpl seed;
        seed.init(QString(root() + QStringLiteral("/SJ1")).toStdString());
        auto settings = seed.openBox("settingsbox");
        // Ten puts give ten frames, so there are intact frames both before and after the sixth,
        // which gets damaged below.
        for (int i = 0; i < 10; ++i)
            settings.put("eintrag" + std::to_string(i), i);
        seed.close();
    }
    QByteArray bytes = fileBytes(file);
    // The byte at which start-up is expected to cut the file. For a torn frame it is the old end
    // of the file.
    qsizetype cut = bytes.size();
    if (torn) {
        // Three bytes are fewer than the four of a frame's length, so the last frame breaks off
        // before its length is complete.
        bytes.append("\x40\x00\x00", 3);
    } else {
        // A byte flipped inside the sixth frame.
        cut = 0;
        // A frame begins with its full length as a little-endian 32-bit number, so adding it leads
        // to the next frame. With five frames of 20 bytes, cut would end at 100, the start of the
        // sixth.
        for (int i = 0; i < 5; ++i)
            cut += qFromLittleEndian<quint32>(bytes.constData() + cut);
        // Offset 6 lies behind the four length bytes. The length stays right and only the content
        // is wrong, so this cannot be taken for a frame that broke off.
        bytes[cut + 6] = char(bytes[cut + 6] ^ 0x01);
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    // Registered for the torn frame as well, where the answer has to remain unused.
    catchNotice();

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(start().root);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(qobject_cast<HomeScreen*>(topPage()));
    const QStringList sides =
        QDir(root() + QStringLiteral("/SJ1")).entryList({QStringLiteral("settingsbox.wisp.damaged-*")});
    ASSERT_EQ(sides.size(), 1);
    const QString side = root() + QStringLiteral("/SJ1/") + sides[0];
    // Everything from the cut on is kept, including the intact frames behind the damaged one; for
    // the torn frame that is just the three bytes.
    EXPECT_EQ(fileBytes(side), bytes.mid(cut));
    // Cut there; what the home screen writes follows the cut.
    EXPECT_EQ(fileBytes(file).left(cut), bytes.left(cut));
    // The old bytes must no longer follow the cut, or the next opening would meet the same damage
    // again.
    EXPECT_NE(fileBytes(file).mid(cut, 8), bytes.mid(cut, 8));

    const QString logLevel = torn ? QStringLiteral("INFO: ") : QStringLiteral("WARNING: ");
    const QStringList logged = linesOf(root() + QStringLiteral("/app.log"), side);
    // Searching for the side file's name finds one line, which has to give the level, the box file
    // and the place of the cut.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(logLevel)) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(file + QStringLiteral(": cut at byte ") + QString::number(cut)));
    if (torn) {
        QTest::qWait(50);
        EXPECT_TRUE(notice.isEmpty());
        // The answer is still waiting, so no dialog came up at all. An empty notice alone would
        // also fit a dialog of another kind.
        EXPECT_EQ(DialogRunner::pendingAnswers(), 1);
    } else {
        ASSERT_TRUE(waitForNotice());
        EXPECT_EQ(notice, QStringLiteral("Die Datei „") + file + QStringLiteral("“ war beschädigt. Ab Byte ") +
                              QString::number(cut) +
                              QStringLiteral(" konnte sie nicht gelesen werden; dieser Teil wurde in „") + side +
                              QStringLiteral("“ aufbewahrt."));
    }
}

// Names the cases by what happens to the file, as "true" and "false" would say little in a test
// report.
INSTANTIATE_TEST_SUITE_P(Cut, StartUpRepair, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TornLastFrame" : "DamagedFrame"; });

} // namespace
} // namespace kobrix::test
