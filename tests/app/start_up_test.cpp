#include "app/support/start_up_fixture.h"
#include "app/test_files.h"
#include "models/backup/backup_password.h"
#include "models/folders/box_sets.h"
#include "models/preference_keys.h"
#include "screens/home/home_screen.h"
#include "screens/lock/lock_screen.h"
#include "screens/start/start_screen.h"
#include "ui/shell/my_globals.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace kobrix::test {
namespace {

const QStringList kDefaults{QStringLiteral("authenticate_inactivity=100000010"),
                            QStringLiteral("authenticate_start=false"), QStringLiteral("backup_zeitraum=-1"),
                            QStringLiteral("backup_verzeichnis=")};
const QString kSecretRemoved = QStringLiteral("secret BackupPassword=");
const QString kErstmalFalse = QStringLiteral("erstmal_oeffnen_pfadwechsel=false");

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

class EmptyDataFolder : public StartUpFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyDataFolder, WritesDefaultsInOrderOpensRootBoxesAndChoosesStartScreen)
{
    const bool keyring = GetParam();
    if (keyring)
        secureStore.write(kBackupPasswordKey, QStringLiteral("alt"));
    secureStore.setAvailable(keyring);
    preferences.setBool(prefkeys::authenticateStart(), true);              // replaced by the defaults
    preferences.setString(kBackupPasswordKey, QStringLiteral("klartext")); // left by an older version
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    // The secret waits for the first paint; the options are written at once.
    EXPECT_EQ(journal, kDefaults + QStringList{kErstmalFalse});
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() == 6; }, 3000));
    EXPECT_EQ(journal.value(5), kSecretRemoved);
    EXPECT_FALSE(secureStore.secrets().contains(kBackupPasswordKey));
    EXPECT_FALSE(preferences.value(kBackupPasswordKey));

    EXPECT_EQ(openedBoxes(), names({"schuljahrbox", "pfadboxstart", "stundentafelbox"}));
    EXPECT_EQ(QString::fromStdString(*store.homePath()), root());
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
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    secureStore.write(kBackupPasswordKey, QStringLiteral("geheim"));
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_FALSE(result.firstStart);
    EXPECT_EQ(openedBoxes(),
              names({"schuljahrbox", "pfadboxstart", "SJ2024/klassenbox", "SJ2024/stundentafelbox",
                     "SJ2024/stundenplanbox", "SJ2024/terminbox", "SJ2024/vertretungsbox", "SJ2024/settingsbox",
                     "SJ2024/pupilbox", "SJ2024/klassenbuchbox", "SJ2024/stundenthemabox", "SJ2024/pfadbox"}));
    const auto pfadbox = store.box<wisp::Value>("pfadbox");
    EXPECT_EQ(text(pfadbox, "root"), root());
    EXPECT_EQ(text(pfadbox, "aktSchuljahr"), QStringLiteral("SJ2024"));

    auto* home = qobject_cast<HomeScreen*>(topPage());
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->startTour());
    // No defaults: the options and the secret stay. (After the first paint
    // the home screen's weekly backup rule writes the options it needs.)
    EXPECT_EQ(journal, QStringList{kErstmalFalse});
    window->show();
    QTest::qWait(50);
    EXPECT_EQ(journal.value(0), kErstmalFalse);
    EXPECT_EQ(secureStore.secrets().value(kBackupPasswordKey), QStringLiteral("geheim"));
}

TEST_F(StoredSchoolYear, StoredFirstOpeningFlagMakesOneFirstStart)
{
    seedSchoolYear(QStringLiteral("SJ2024"), QStringLiteral("SJ2024"), true);
    preferences.setBool(prefkeys::erstmalOeffnenPfadwechsel(), true);

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    EXPECT_EQ(preferences.getBool(prefkeys::erstmalOeffnenPfadwechsel()), false);
}

TEST_F(StoredSchoolYear, MoveIntoASchoolYearEndsOnTheHomeScreenInPlaceOfTheStartScreen)
{
    seedSchoolYear(QStringLiteral("SJ1"), QString(), true);
    ASSERT_TRUE(start().root);
    ASSERT_TRUE(qobject_cast<StartScreen*>(topPage()));
    ASSERT_TRUE(folderMoveHooks().showHomeScreen);

    // The move has opened the school year's boxes when it shows the home screen.
    store.init(QString(root() + QStringLiteral("/SJ1")).toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    folderMoveHooks().showHomeScreen(topPage(), *result.root->timer(), true);
    auto* home = qobject_cast<HomeScreen*>(topPage());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->startTour());
    EXPECT_EQ(&home->timer(), result.root->timer());
    EXPECT_EQ(result.root->navigator()->depth(), 1);
}

// School years exist, but the one last opened cannot be opened: the root's
// boxes, nothing written, the start screen.
struct PhantomCase {
    const char* name;
    const char* akt; // "" for none
    bool withFolder;
};

void PrintTo(const PhantomCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhantomYear : public StartUpFixture, public ::testing::WithParamInterface<PhantomCase> {};

TEST_P(PhantomYear, OpensRootBoxesWritesNothingAndChoosesStartScreen)
{
    const PhantomCase& c = GetParam();
    seedSchoolYear(QStringLiteral("SJ1"), QString::fromUtf8(c.akt), c.withFolder);
    if (QString::fromUtf8(c.akt) == QStringLiteral("SJ9"))
        QDir().mkpath(root() + QStringLiteral("/SJ9")); // a folder, but no such school year
    journal.clear();

    ASSERT_TRUE(start().root);
    EXPECT_TRUE(result.firstStart);
    EXPECT_EQ(openedBoxes(), names({"schuljahrbox", "pfadboxstart", "stundentafelbox"}));
    EXPECT_EQ(journal, QStringList{kErstmalFalse});
    EXPECT_EQ(text(store.box<wisp::Value>("pfadboxStart"), "root"), QStringLiteral("<none>"));
    EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    // Nothing was made in any school-year folder, and no folder came into being.
    for (const QString& file : filesBelow(root()))
        EXPECT_FALSE(file.contains(QLatin1Char('/'))) << file.toStdString();
    EXPECT_EQ(QFileInfo::exists(root() + QStringLiteral("/SJ1")), c.withFolder);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhantomYear,
                         ::testing::Values(PhantomCase{"NoAktSchuljahr", "", true},
                                           PhantomCase{"UnknownYear", "SJ9", true},
                                           PhantomCase{"FolderGone", "SJ1", false},
                                           PhantomCase{"UnsafeKey", "..", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool seedYear;
    int failLockAt; // 0: none
    bool failPreferenceWrites;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUpFailure : public StartUpFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartUpFailure, PrintsExceptionAndStartsNoScreen)
{
    const FailureCase& c = GetParam();
    if (c.seedYear)
        seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    files.failLockAt = c.failLockAt;
    preferences.setFailWrites(c.failPreferenceWrites);

    ::testing::internal::CaptureStdout();
    start();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "exception\n");
    EXPECT_FALSE(result.root);
    EXPECT_FALSE(window->centralWidget());
    EXPECT_FALSE(NavigationService::navigatorKey());
    EXPECT_FALSE(myGlobals().mountedScreen());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFailure,
                         ::testing::Values(FailureCase{"SchuljahrboxLocked", false, 1, false},
                                           FailureCase{"YearBoxLocked", true, 5, false},
                                           FailureCase{"PreferenceWriteFails", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kobrix::test
