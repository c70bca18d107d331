/*
 * Moves between the root and school-year folders with changeToSchuljahr and checks the state a
 * move leaves behind: the open boxes, the home folder, the stored aktSchuljahr and the home
 * screens shown. Box storage is one global instance, so the tests prepare or read files on disk
 * through separate WispImpl instances. A test calls firstStart before it moves, because the move
 * starts from the root boxes. Moves that fail must end at the root with nothing written into the
 * year.
 */
#include "app/support/damaged_box.h"
#include "app/support/folder_fixture.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_paths.h"
#include "models/folders/schuljahr_helpers.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SchuljahrHelpersTest : public FolderFixture {};

// What pfadboxStart holds on disk (it is closed after a move).
wisp::Value storedAktSchuljahr(const QString& root)
{
    // A second instance reads the file, so the boxes open in the global one stay as the move left
    // them.
    wisp::WispImpl other;
    other.init(root.toStdString());
    return other.openBox("pfadboxStart").get("aktSchuljahr");
}

} // namespace

TEST_F(SchuljahrHelpersTest, MoveOpensTheYearBoxesAndCopiesTheBellScheduleIntoANewYear)
{
    firstStart({QStringLiteral("SJ24_25")});
    const auto sj = schuljahr(QStringLiteral("SJ24_25"));
    changeToSchuljahr(sj, nullptr, timer);

    EXPECT_EQ(home(), yearFolder(QStringLiteral("SJ24_25")));
    EXPECT_EQ(openBoxes(), lowerNames(boxsets::kSchuljahr));
    const auto tafel = wisp::Wisp().box<StundentafelEintrag>("stundentafelbox");
    // Root and year both have a box of this name, so only the path shows which of them is open.
    EXPECT_EQ(tafel.path(),
              QString(yearFolder(QStringLiteral("SJ24_25")) + QStringLiteral("/stundentafelbox.wisp")).toStdString());
    // The three rows come from the root's bell schedule, since this year had none of its own.
    ASSERT_EQ(tafel.length(), 3u);
    EXPECT_EQ(tafel.getAt(2)->begin, QStringLiteral("08:50"));

    auto pfad = wisp::Wisp().box("pfadbox");
    EXPECT_EQ(text(pfad.get("aktSchuljahr")), "SJ24_25");
    EXPECT_EQ(text(pfad.get("root")), root.toStdString());
    auto settings = wisp::Wisp().box("settingsbox");
    EXPECT_EQ(settings.get("schuljahr").recordAs<SchuljahrData>(), sj);
    EXPECT_EQ(settings.get("hj1"), wisp::Value(sj->hj1->toWisp()));
    EXPECT_EQ(settings.get("hj2"), wisp::Value(sj->hj2->toWisp()));
    EXPECT_EQ(settings.get("erstesSchuljahr"), wisp::Value(true));
    EXPECT_EQ(text(storedAktSchuljahr(root)), "SJ24_25");

    // Only the very first move into any school year starts the tour.
    EXPECT_EQ(homeScreens, std::vector<bool>{true});
    // The move turns the preference off, so later moves no longer start the tour.
    EXPECT_EQ(platform.preferences.getBool(QStringLiteral("firstTimeOpenSchuljahr")), false);
}

TEST_F(SchuljahrHelpersTest, YearWithItsOwnBellScheduleKeepsItAndSecondYearIsNotTheFirst)
{
    // SJ25_26 was opened before and has a bell schedule of one row.
    {
        // The inner block destroys this instance before the global one opens the same folder.
        wisp::WispImpl other;
        registerRecordAdapters(other);
        other.init(yearFolder(QStringLiteral("SJ25_26")).toStdString());
        other.openBox<StundentafelEintrag>("stundentafelbox").add(tafelRow(1, "07:55", "08:40"));
    }
    // With the preference already off, neither move starts the tour, hence two false entries in
    // homeScreens.
    platform.preferences.setBool(QStringLiteral("firstTimeOpenSchuljahr"), false);
    firstStart({QStringLiteral("SJ24_25"), QStringLiteral("SJ25_26")});

    changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    backToStartScreen();
    changeToSchuljahr(schuljahr(QStringLiteral("SJ25_26")), nullptr, timer);

    EXPECT_EQ(openBoxes(), lowerNames(boxsets::kSchuljahr));
    const auto tafel = wisp::Wisp().box<StundentafelEintrag>("stundentafelbox");
    // One row means the year's own schedule was kept; three would mean that the root's had
    // replaced it, four that it had been added.
    ASSERT_EQ(tafel.length(), 1u);
    EXPECT_EQ(tafel.getAt(0)->begin, QStringLiteral("07:55"));
    EXPECT_EQ(wisp::Wisp().box("settingsbox").get("erstesSchuljahr"), wisp::Value(false));
    EXPECT_EQ(homeScreens, (std::vector<bool>{false, false}));
    EXPECT_EQ(text(storedAktSchuljahr(root)), "SJ25_26");
}

TEST_F(SchuljahrHelpersTest, KeyThatLeavesTheRootChangesNothing)
{
    firstStart({QStringLiteral("SJ24_25")});
    // "a/b" would stay below the root but is refused too: a key must be one folder name.
    for (const QString& key : {QStringLiteral(".."), QStringLiteral("../SJ24_25"), QStringLiteral("a/b"), QString()}) {
        auto sj = std::make_shared<SchuljahrData>();
        sj->schuljahrID = key;
        const Names before = openBoxes();
        // The exception comes before any box is closed, so the open boxes, the home folder and
        // aktSchuljahr are as they were.
        EXPECT_THROW(changeToSchuljahr(sj, nullptr, timer), FolderPathError) << key.toStdString();
        EXPECT_EQ(openBoxes(), before);
        EXPECT_EQ(home(), root);
        EXPECT_TRUE(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr").isNull());
    }
    EXPECT_TRUE(homeScreens.empty());
    // The preference is still unset, not false, so the first move that succeeds can start the
    // tour.
    EXPECT_FALSE(platform.preferences.value(QStringLiteral("firstTimeOpenSchuljahr")));
}

TEST_F(SchuljahrHelpersTest, CreateOpensTheNewestYearOnlyWhenTheFormSaysSo)
{
    firstStart({});
    std::optional<bool> answer;
    // Stands in for the form: it adds a year on each call and returns what answer holds at that
    // moment. The number is the count before adding, so the first call creates SJ24_25_0 and the
    // second SJ24_25_1.
    folderMoveHooks().createSchuljahr = [&](QWidget*) {
        EXPECT_TRUE(wisp::Wisp().isBoxOpen("schuljahrbox"));
        addSchuljahr(QStringLiteral("SJ24_25_%1").arg(wisp::Wisp().box<SchuljahrData>("schuljahrbox").length()));
        return answer;
    };

    // The form returns no value, so SJ24_25_0 is stored but not opened.
    createAndOpenSchuljahr(nullptr, timer); // closed without a value
    EXPECT_EQ(home(), root);
    EXPECT_TRUE(homeScreens.empty());

    answer = true;
    createAndOpenSchuljahr(nullptr, timer);
    // Two years exist by now, and the one just created is opened.
    EXPECT_EQ(home(), yearFolder(QStringLiteral("SJ24_25_1")));
    EXPECT_EQ(homeScreens.size(), 1u);
}

// A year that cannot be opened: the move logs it, goes back to the root
// boxes, writes nothing into the year, keeps aktSchuljahr and queues a
// message naming the year and the file.
struct BrokenYear {
    // Also used as the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* box;
    bool lockIt; // held by a second kobrix, else damaged
    const char* reason;
};

// gtest finds this by the parameter's type and prints the name instead of raw bytes; it must stay
// in the namespace of BrokenYear.
void PrintTo(const BrokenYear& c, std::ostream* os)
{
    *os << c.name;
}

class SchuljahrHelpersBrokenYear : public SchuljahrHelpersTest, public ::testing::WithParamInterface<BrokenYear> {};

TEST_P(SchuljahrHelpersBrokenYear, MoveStaysAtTheRootWritesNothingAndNamesTheFile)
{
    const BrokenYear& c = GetParam();
    firstStart({QStringLiteral("SJ24_25"), QStringLiteral("SJ25_26")});
    // Preset to the other year, so the check below can tell a kept value from one that was
    // overwritten or cleared.
    wisp::Wisp().box("pfadboxStart").put("aktSchuljahr", "SJ24_25");
    {
        // Gives the year real box files to damage or lock. The block ends before that happens, so
        // this instance is gone by then.
        wisp::WispImpl other;
        registerRecordAdapters(other);
        other.init(yearFolder(QStringLiteral("SJ25_26")).toStdString());
        other.openBox("settingsbox").put("theme", "hell");
        other.openBox("terminbox");
    }
    const QString file =
        yearFolder(QStringLiteral("SJ25_26")) + u'/' + QString::fromUtf8(c.box) + QStringLiteral(".wisp");
    // Declared outside the if so that the lock is held until the test ends, through both moves.
    std::unique_ptr<wisp::FileLock> otherKobrix;
    if (c.lockIt)
        otherKobrix = holdBoxLock(file);
    else
        appendUndecodableFrame(file);
    // Read after the damage is done, because in one case settingsbox is the damaged file itself.
    const QByteArray settingsBefore =
        fileBytes(yearFolder(QStringLiteral("SJ25_26")) + QStringLiteral("/settingsbox.wisp"));

    changeToSchuljahr(schuljahr(QStringLiteral("SJ25_26")), nullptr, timer);

    EXPECT_TRUE(homeScreens.empty());
    EXPECT_EQ(home(), root);
    // A failed move has to bring back the full set of root boxes, whichever year box stopped it.
    EXPECT_EQ(openBoxes(), lowerNames(boxsets::kRoot));
    EXPECT_EQ(text(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr")), "SJ24_25");
    EXPECT_EQ(fileBytes(yearFolder(QStringLiteral("SJ25_26")) + QStringLiteral("/settingsbox.wisp")), settingsBefore);
    // A successful move stores aktSchuljahr and root in this box, so it must hold no bytes here.
    EXPECT_EQ(fileBytes(yearFolder(QStringLiteral("SJ25_26")) + QStringLiteral("/pfadbox.wisp")), QByteArray());
    const QStringList notices = takeDataNotices();
    // One failure gives one notice, not one for each box of the year.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Das Schuljahr „SJ25_26“ konnte nicht geöffnet werden.")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("„") + file + QStringLiteral("“"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QString::fromUtf8(c.reason))) << notices[0].toStdString();
    const QStringList logged = log.linesWith(QStringLiteral("Box could not be opened: ") + file);
    EXPECT_EQ(logged.size(), 1);

    // The other year still opens.
    changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    // This is the first home screen of the test, as the failed move showed none.
    EXPECT_EQ(homeScreens.size(), 1u);
    EXPECT_EQ(home(), yearFolder(QStringLiteral("SJ24_25")));
}

// Covers two reasons why a box does not open: content that cannot be decoded, and a lock held
// elsewhere. In the second case settingsbox is intact and must still stay unwritten.
INSTANTIATE_TEST_SUITE_P(Cases, SchuljahrHelpersBrokenYear,
                         ::testing::Values(BrokenYear{"DamagedSettingsbox", "settingsbox", false, "ist beschädigt"},
                                           BrokenYear{"TerminboxOpenInASecondKobrix", "terminbox", true,
                                                      "Das Programm ist zweimal geöffnet"}),
                         [](const auto& info) { return std::string(info.param.name); });
