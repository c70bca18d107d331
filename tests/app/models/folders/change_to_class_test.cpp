/*
 * Drives the moves from a school year into a class and back home on real folders, and checks which
 * boxes are open, where the home folder points and what was logged or reported. Each test starts
 * with year SJ24_25 open; changeToClass adds the class boxes beside the year's, and changeToHome
 * closes them again. The failure tests damage, lock or close a box first, then compare open boxes,
 * folder and file bytes with what they were before the move. The tests share the global store
 * wisp::Wisp(), so a box is found by name alone and its path tells which folder it belongs to.
 */
#include "app/support/damaged_box.h"
#include "app/support/folder_fixture.h"
#include "models/folders/box_sets.h"
#include "models/folders/change_to_class.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_paths.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/klasse_data.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_adapters.h"
#include "models/records/stundenplan_data.h"
#include "models/records/termin_data.h"
#include "wisp/io/file_system.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QString kYear = QStringLiteral("SJ24_25");
const QString k7b = QStringLiteral("7b§Deutsch_1712345678901234");

// Sets oberstufe and isSprache so that the first test can find them again in settingsboxKlasse.
std::shared_ptr<KlasseData> klasse(const QString& id, const QString& kurz)
{
    auto k = std::make_shared<KlasseData>();
    k->klassenID = id;
    k->kurzbezeichnung = kurz;
    k->oberstufe = true;
    k->isSprache = 1;
    return k;
}

// Carries the class id alone; the teaching day comes from the key the slot is stored under, not
// from the slot.
std::shared_ptr<StundenplanData> slot(const QString& klassenID)
{
    auto s = std::make_shared<StundenplanData>();
    s->klassenID = klassenID;
    return s;
}

std::vector<wisp::Value> values(const wisp::Box<wisp::Value>& box)
{
    return box.values().toList();
}

// The messages of the AppLogger lines of the log, in order.
QStringList appLoggerMessages(const LogCapture& log)
{
    QStringList out;
    // Section 1 onwards is everything behind the first separator, so a message stays whole even if
    // it contains the separator itself.
    for (const QString& line : log.linesWith(QStringLiteral(": AppLogger: : ")))
        out << line.section(QStringLiteral(": AppLogger: : "), 1);
    return out;
}

// Opens the school year before each test, so the test bodies begin where a user would tap a class.
class ChangeToClassTest : public FolderFixture {
protected:
    void SetUp() override
    {
        FolderFixture::SetUp();
        firstStart({kYear});
        changeToSchuljahr(schuljahr(kYear), nullptr, timer);
        // Forgets home screens recorded during set-up, so that a test can expect exactly the ones
        // its own moves show.
        homeScreens.clear();
    }

    QString classFolder(const QString& id) const { return yearFolder(kYear) + u'/' + id; }

    // Back to the home screen, whose class tiles open pfadbox again.
    void backHome()
    {
        changeToHome(nullptr, timer);
        // changeToHome leaves pfadbox closed, so a test that wants to open a class again has to
        // reopen it here.
        wisp::Wisp().openBox("pfadbox");
    }

    // Replaces the whole timetable. The integer is the slot's key, from which the teaching day is
    // worked out. The year's stundenplanbox must be open.
    void setTimetable(const std::vector<std::pair<int, QString>>& timetable)
    {
        auto plan = wisp::Wisp().box<StundenplanData>("stundenplanbox");
        plan.clear();
        for (const auto& [key, id] : timetable)
            plan.put(key, slot(id));
    }

    // Looks the box up on each call, because going home closes it and the next class opens
    // another. A handle taken before such a move has to be fetched again, as the second test does
    // with ks.
    wisp::Box<wisp::Value> klassenSettings() const { return wisp::Wisp().box("settingsboxKlasse"); }
};

} // namespace

TEST_F(ChangeToClassTest, OpensTheClassBoxesBesideTheYearBoxesAndWritesTheOpeningKeys)
{
    const auto k = klasse(k7b, QStringLiteral("7b D"));
    // Taken before the move, so that the check below can tell the year's boxes, which stay open
    // and come first, from the class boxes added behind them.
    const Names yearBoxes = openBoxes();
    changeToClass(nullptr, k, timer);

    EXPECT_EQ(classHubs, 1);
    EXPECT_EQ(home(), classFolder(k7b)); // a plain id keeps its name
    EXPECT_TRUE(QFileInfo(classFolder(k7b) + QStringLiteral("/settingsboxklasse.wisp")).isFile());
    EXPECT_EQ(openBoxes(), concat(yearBoxes, boxsets::kKlasse));
    EXPECT_EQ(lowerNames(boxsets::kSchuljahr), yearBoxes);
    // pfadbox stays in the year folder; the class folder must not get one of its own.
    EXPECT_FALSE(QFileInfo::exists(classFolder(k7b) + QStringLiteral("/pfadbox.wisp")));

    auto pfad = wisp::Wisp().box("pfadbox");
    EXPECT_EQ(text(pfad.get("aktKlasse")), k7b.toStdString());
    EXPECT_EQ(text(pfad.get("aktSchuljahr")), kYear.toStdString());
    EXPECT_EQ(text(pfad.get("root")), root.toStdString());

    auto ks = klassenSettings();
    const auto sj = wisp::Wisp().box("settingsbox").get("schuljahr").recordAs<SchuljahrData>();
    // Without this check, two missing records would compare equal in the next line and the test
    // would pass for nothing.
    ASSERT_TRUE(sj);
    EXPECT_EQ(ks.get("schuljahr").recordAs<SchuljahrData>(), sj);
    // k is a shared_ptr, so equality means the box holds the very object that was passed in, not
    // one with equal fields.
    EXPECT_EQ(ks.get("klasse").recordAs<KlasseData>(), k);
    EXPECT_EQ(text(ks.get("klassenID")), k7b.toStdString());
    // The half-years follow from the year key: for SJ24_25 they begin on 1 August 2024 and 1
    // February 2025.
    EXPECT_EQ(ks.get("hj1"), wisp::Value(RecordDateTime::startOfDay(QDate(2024, 8, 1)).toWisp()));
    EXPECT_EQ(ks.get("hj2"), wisp::Value(RecordDateTime::startOfDay(QDate(2025, 2, 1)).toWisp()));
    EXPECT_EQ(ks.get("raumSitzplan"), wisp::Value(1));
    EXPECT_EQ(ks.get("oberstufe"), wisp::Value(true));
    EXPECT_EQ(ks.get("gedrueckt"), wisp::Value(0));
    EXPECT_EQ(ks.get("isSprache"), wisp::Value(1));
    // Must hold before the next line, which dereferences the result of asList().
    ASSERT_TRUE(ks.get("selectedPieces").isList());
    EXPECT_TRUE(ks.get("selectedPieces").asList()->items.empty());

    // The whole list is compared, so an added, missing or reordered AppLogger message fails the
    // test.
    const QStringList expected{QStringLiteral("myMethod started"),
                               QStringLiteral("Boxen erfolgreich geöffnet"),
                               QStringLiteral("Root-Pfad bei ") + root,
                               QStringLiteral("Stundenplan gesetzt"),
                               QStringLiteral("Klasse 7b D als Pfad gesetzt"),
                               QStringLiteral("Init erfolgt"),
                               QStringLiteral("Unterrichtstage hinzugefügt"),
                               QStringLiteral("colors erledigt"),
                               QStringLiteral("Oberstufe gsetzt"),
                               QStringLiteral("Methode beendet, Ansicht gedropt"),
                               QStringLiteral("Wechsel zum Unterricht erfolgt")};
    EXPECT_EQ(appLoggerMessages(log), expected);
}

TEST_F(ChangeToClassTest, FirstOpeningWritesTheDefaultsOnceAndLaterOpeningsKeepChanges)
{
    const auto k = klasse(k7b, QStringLiteral("7b D"));
    changeToClass(nullptr, k, timer);

    auto ks = klassenSettings();
    EXPECT_EQ(text(ks.get("text1")), "abwesend");
    EXPECT_EQ(text(ks.get("text7")), "Maßnahme");
    EXPECT_EQ(text(ks.get("text18")), "Störung");
    EXPECT_EQ(text(ks.get("text13")), "Einschätzung");
    EXPECT_EQ(ks.get("anzNoten"), wisp::Value(6));
    EXPECT_EQ(ks.get("anzEindrucksNoten"), wisp::Value(15));
    EXPECT_EQ(ks.get("kln"), wisp::Value(1));
    EXPECT_EQ(ks.get("gln"), wisp::Value(1));
    EXPECT_EQ(ks.get("screenKlasseFarbe"), wisp::Value(true));
    // Already false after the first opening, which is how the class counts as set up from now on.
    EXPECT_EQ(ks.get("firstTime"), wisp::Value(false));
    EXPECT_EQ(wisp::Wisp().box("tempbox").get("gewichtEinschaetzung"), wisp::Value(1.0));
    auto settings = wisp::Wisp().box("settingsbox");
    for (const char* key : {"erinnerungHA", "erinnerungKon", "erinnerungMass"})
        EXPECT_EQ(settings.get(key), wisp::Value(true)) << key;

    // The values need 64 bits: 0xFF5CBCD3 is larger than the biggest signed 32-bit integer,
    // 0x7FFFFFFF.
    const std::vector<std::pair<const char*, std::int64_t>> colours{
        {"color1", 0xFF5CBCD3},  {"color2", 0xFF6EC4C8},  {"color3", 0xFF7CCABC},  {"color4", 0xFFFFDE42},
        {"color5", 0xFFFFEC49},  {"color18", 0xFFFF7140}, {"color6", 0xFFFF7C4A},  {"color7", 0xFFFF7F4F},
        {"color8", 0xFF4DFF4D},  {"color9", 0xFF52FF64},  {"color10", 0xFF6ADEBA}, {"color11", 0xFF80CBC4},
        {"color12", 0xFF40C4FF}, {"color13", 0xFFB2FF59}};
    for (const auto& [key, argb] : colours)
        EXPECT_EQ(ks.get(key), wisp::Value(argb)) << key;

    // The user changes a label, the school year's reminders and the plan.
    ks.put("text1", "fehlt");
    // Unlike the label, raumSitzplan and selectedPieces are written on each opening, so these two
    // changes are expected to be gone below.
    ks.put("raumSitzplan", 3);
    ks.put("selectedPieces", wisp::makeList(wisp::ElementType::Record, {wisp::Value(1)}));
    settings.put("erinnerungHA", false);
    backHome();

    const QStringList before = appLoggerMessages(log);
    changeToClass(nullptr, k, timer);
    // Cuts off the messages that were there before, leaving those of the second opening only.
    const QStringList second = appLoggerMessages(log).mid(before.size());
    ks = klassenSettings();
    EXPECT_EQ(text(ks.get("text1")), "fehlt");
    EXPECT_EQ(wisp::Wisp().box("settingsbox").get("erinnerungHA"), wisp::Value(false));
    // Back to 1 from the 3 stored above, while text1 and erinnerungHA keep the user's values.
    EXPECT_EQ(ks.get("raumSitzplan"), wisp::Value(1));
    EXPECT_TRUE(ks.get("selectedPieces").asList()->items.empty());
    EXPECT_FALSE(second.contains(QStringLiteral("colors erledigt")));
    EXPECT_EQ(second.last(), QStringLiteral("Wechsel zum Unterricht erfolgt"));
    EXPECT_EQ(classHubs, 2);
}

TEST_F(ChangeToClassTest, TeachingDaysFollowTheTimetableSlotsOfTheClass)
{
    const QString other = QStringLiteral("8a§Mathe_1712345678901235");
    struct Case {
        std::vector<std::pair<int, QString>> timetable;
        std::vector<bool> days;
    };
    // The hundreds of a slot key give the day: 101 is day 1 and 305 day 3, so entries 0 and 2 are
    // true; 499 is still day 4. A key of 650 counts for the fifth day, and 50 for none. Slots of
    // other classes are ignored. When no slot yields a day, the first five days are set.
    const std::vector<Case> cases{
        {{{101, k7b}, {305, k7b}, {201, other}}, {true, false, true, false, false, false, false}},
        {{}, {true, true, true, true, true, false, false}},
        {{{201, other}}, {true, true, true, true, true, false, false}},
        {{{650, k7b}, {402, other}}, {false, false, false, false, true, false, false}},
        {{{50, k7b}, {499, k7b}}, {false, false, false, true, false, false, false}},
        {{{50, k7b}}, {true, true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        setTimetable(c.timetable);
        // The same class folder is reopened for each case, so the days of the case before are
        // already on disk and have to be replaced, not added to.
        changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
        std::vector<wisp::Value> expected;
        for (const bool d : c.days)
            expected.push_back(d);
        const auto tage = wisp::Wisp().box("unterrichtstage");
        // Compares the full list, so the box must hold seven entries, no more and no fewer.
        EXPECT_EQ(values(tage), expected) << "case with " << c.timetable.size() << " timetable";
        EXPECT_EQ(tage.keyAt(0), wisp::Key(0));
        EXPECT_EQ(tage.keyAt(6), wisp::Key(6));
        // Returns to the year, so that the next case can change the timetable and enter the class
        // from there.
        backHome();
    }
}

TEST_F(ChangeToClassTest, ClassIdWithSeparatorsStaysInsideTheYearFolder)
{
    // Used as a path unchanged, this id would spread over nested folders, the first of them named
    // 5.
    const QString id = QStringLiteral("5/6§../x_1712345678901236");
    changeToClass(nullptr, klasse(id, QStringLiteral("5/6")), timer);
    ASSERT_EQ(classHubs, 1);
    const QFileInfo folder(home());
    // absolutePath() leaves out the last component, so this compares the class folder's parent
    // with the year folder.
    EXPECT_EQ(folder.absolutePath(), yearFolder(kYear));
    EXPECT_TRUE(folder.isDir());
    EXPECT_FALSE(folder.fileName().contains(u'/'));
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/notenbox.wisp")).isFile());
    // Nothing was written next to the year folder or the root.
    EXPECT_EQ(QDir(yearFolder(kYear)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder.fileName()});
    EXPECT_FALSE(QFileInfo::exists(yearFolder(kYear) + QStringLiteral("/5")));
    // The stored id is unchanged.
    EXPECT_EQ(text(wisp::Wisp().box("pfadbox").get("aktKlasse")), id.toStdString());
}

TEST_F(ChangeToClassTest, FailedOpeningClosesItsClassBoxesAndReturnsToTheYearFolder)
{
    // A damaged class folder: a folder where notenbox's file belongs.
    QDir().mkpath(classFolder(k7b) + QStringLiteral("/notenbox.wisp"));
    // Taken after the damage but before the move, as the state the failed opening has to restore.
    const Names yearBoxes = openBoxes();
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);

    EXPECT_EQ(log.linesWith(QStringLiteral("Error in change_to_class: ")).size(), 1);
    EXPECT_TRUE(log.linesWith(QStringLiteral("Wechsel zum Unterricht erfolgt")).isEmpty());
    EXPECT_EQ(classHubs, 0);
    // Class boxes that were opened before notenbox failed must be closed again, not just the
    // failing one.
    EXPECT_EQ(openBoxes(), yearBoxes);
    EXPECT_EQ(home(), yearFolder(kYear));
    // A lock file left behind would show that a class box had not been let go properly.
    EXPECT_TRUE(QDir(classFolder(k7b)).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());

    // The next class gets boxes of its own.
    const QString id8a = QStringLiteral("8a§Mathe_1712345678901235");
    changeToClass(nullptr, klasse(id8a, QStringLiteral("8a")), timer);
    ASSERT_EQ(classHubs, 1);
    // The name tempbox is the same for both classes, so only the path shows that this one belongs
    // to 8a and is not left over from 7b.
    EXPECT_EQ(wisp::Wisp().box("tempbox").path(),
              QString(classFolder(id8a) + QStringLiteral("/tempbox.wisp")).toStdString());
    EXPECT_EQ(openBoxes(), concat(yearBoxes, boxsets::kKlasse));
}

// A text where a grade record belongs: the hub cannot read the grades, and
// the message and the log name the box file and the key.
TEST_F(ChangeToClassTest, AForeignValueUnderAGradeKeyIsNamedByFileAndKey)
{
    {
        // A store of its own writes the file before the app's store opens it. It is closed at the
        // end of the block so that it no longer holds the box.
        wisp::WispImpl seed;
        registerRecordAdapters(seed);
        seed.init(classFolder(k7b).toStdString());
        auto noten = seed.openBox("notenbox");
        // The untyped box accepts a text here; the mismatch surfaces only when the box is read as
        // NotenEintrag.
        noten.put("note§1712345678901", "keine Note");
        seed.close();
    }
    // The hub reads the grades as the real one does.
    folderMoveHooks().showClassHub = [](QWidget*, RestartableTimer&) {
        // Reading the whole list touches the bad entry, so the error arises inside the hub, after
        // the class boxes have been opened.
        wisp::Wisp().box<NotenEintrag>("notenbox").values().toList();
    };
    // Empties the notices gathered so far, so that the count below covers this opening alone.
    takeDataNotices();
    auto k = klasse(k7b, QStringLiteral("7b"));
    k->klassenname = QStringLiteral("7b");
    changeToClass(nullptr, k, timer);

    const QString file = classFolder(k7b) + QStringLiteral("/notenbox.wisp");
    const QStringList notices = takeDataNotices();
    ASSERT_EQ(notices.size(), 1);
    // The notice shows the path with the platform's own separators, whereas the log line checked
    // further down keeps Qt's forward slashes.
    EXPECT_EQ(notices[0], QStringLiteral("Die Klasse „7b“ konnte nicht geöffnet werden. In der Datei „") +
                              QDir::toNativeSeparators(file) +
                              QStringLiteral("“ steht unter dem Schlüssel „note§1712345678901“ ein Wert, der dort "
                                             "nicht hingehört; die Daten konnten nicht gelesen werden. Die Datei "
                                             "wurde nicht verändert."));
    const QStringList logged = log.linesWith(QStringLiteral("Box could not be read: "));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(file + QStringLiteral(": key note§1712345678901: type 'String'")))
        << logged[0].toStdString();
    // An error in the hub is undone like one during opening: the home folder is the year's again.
    EXPECT_EQ(home(), yearFolder(kYear));
}

TEST_F(ChangeToClassTest, MissingTimetableBoxIsLoggedAndNothingMoves)
{
    // Makes the move fail on its use of the timetable, with all other year boxes still open.
    wisp::Wisp().box<StundenplanData>("stundenplanbox").close();
    // Taken after closing the timetable box, so that box is rightly absent from the expected state
    // too.
    const Names before = openBoxes();
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    const QStringList lines = log.linesWith(QStringLiteral("Error in change_to_class: "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SEVERE: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Box is not open")));
    EXPECT_EQ(openBoxes(), before);
    EXPECT_EQ(home(), yearFolder(kYear));
    EXPECT_EQ(classHubs, 0);
}

TEST_F(ChangeToClassTest, ReturnHomeOpensTheYearBoxesUnderTheRootOfThisInstallation)
{
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    // Two of the eight temporary flags are switched on, so the final loop can tell a real reset
    // from flags that were never set.
    klassenSettings().put("tempUB1", true);
    klassenSettings().put("tempPrd2", true);
    // A school year copied from another machine names that machine's root.
    wisp::Wisp().box("pfadbox").put("root", QString(dir.path() + QStringLiteral("/fremd")).toStdString());

    changeToHome(nullptr, timer);
    // The year folder is built from this installation's root; the foreign one stored in pfadbox is
    // not followed, and no folder is created there.
    EXPECT_EQ(home(), yearFolder(kYear));
    // The year's boxes, in any order: those kept first, those opened anew after.
    Names open = openBoxes();
    Names expected = lowerNames(boxsets::kSchuljahrFromClass);
    // Both lists are sorted because boxes kept open and boxes reopened come in an order the test
    // does not fix.
    std::sort(open.begin(), open.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(open, expected);
    EXPECT_EQ(wisp::Wisp().box<StundenplanData>("stundenplanbox").path(),
              QString(yearFolder(kYear) + QStringLiteral("/stundenplanbox.wisp")).toStdString());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/fremd")));
    // One home screen was shown, and it was given false.
    EXPECT_EQ(homeScreens, std::vector<bool>{false});

    // The class boxes are closed in the app's store by now, so a second store reads them from the
    // class folder. That proves the reset reached the file and not just memory.
    wisp::WispImpl other;
    registerRecordAdapters(other);
    other.init(classFolder(k7b).toStdString());
    auto ks = other.openBox("settingsboxKlasse");
    // All eight flags must be stored as false, including the six that the test never set.
    for (const char* key : {"tempUB1", "tempUB2", "tempAb1", "tempAb2", "tempRef1", "tempRef2", "tempPrd1", "tempPrd2"})
        EXPECT_EQ(ks.get(key), wisp::Value(false)) << key;
}

TEST_F(ChangeToClassTest, ReturnHomeKeepsTheOpenYearBoxesAndClosesTheClassBoxes)
{
    auto& store = wisp::Wisp();
    // Keeps pointers to two year boxes. Comparing them after the round trip shows whether the same
    // objects stayed open or new ones were loaded.
    const auto pupils = store.getBoxWithoutCheckInternal("pupilbox");
    const auto register_ = store.getBoxWithoutCheckInternal("klassenbuchbox");
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    changeToHome(nullptr, timer);
    // The same boxes, not read again; the class's boxes and their locks gone.
    EXPECT_EQ(store.getBoxWithoutCheckInternal("pupilbox"), pupils);
    EXPECT_EQ(store.getBoxWithoutCheckInternal("klassenbuchbox"), register_);
    // The same pointer alone would not show this: a box object can outlive its closing.
    EXPECT_TRUE(pupils->isOpen());
    for (const std::string& name : boxsets::kKlasse)
        EXPECT_FALSE(store.isBoxOpen(name)) << name;
    EXPECT_FALSE(store.isBoxOpen("pfadbox"));
    // Hidden files are listed too, so a lock file cannot escape the check through its name.
    EXPECT_TRUE(QDir(classFolder(k7b)).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden).isEmpty());
    // A year box closed in the class is opened again.
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    // Closes one year box while in the class; going home may keep only boxes that are still open,
    // so this one has to be opened anew from the year folder.
    store.getBoxWithoutCheckInternal("terminbox")->close();
    changeToHome(nullptr, timer);
    EXPECT_TRUE(store.isBoxOpen("terminbox"));
    EXPECT_EQ(store.box<TerminData>("terminbox").path(),
              QString(yearFolder(kYear) + QStringLiteral("/terminbox.wisp")).toStdString());
}

TEST_F(ChangeToClassTest, ReturnHomeRefusesAnUnsafeYearKeyBeforeClosingAnything)
{
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    // A year key with a parent step would lead out of the root folder, so changeToHome has to
    // reject it.
    wisp::Wisp().box("pfadbox").put("aktSchuljahr", "../SJ24_25");
    const Names before = openBoxes();
    // The key has to be checked before the first box is closed. Otherwise the exception would
    // leave the app between class and year, with the class boxes already gone.
    EXPECT_THROW(changeToHome(nullptr, timer), FolderPathError);
    EXPECT_EQ(openBoxes(), before);
    EXPECT_EQ(home(), classFolder(k7b));
    EXPECT_TRUE(homeScreens.empty());
}

TEST_F(ChangeToClassTest, DamagedClassBoxIsNamedAndNothingOfTheClassIsWritten)
{
    // This first opening creates the class files; backHome then closes them, so that one can be
    // damaged on disk.
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    backHome();
    const QString notenbox = classFolder(k7b) + QStringLiteral("/notenbox.wisp");
    appendUndecodableFrame(notenbox);
    // Both files would be rewritten by a successful opening, the days from the timetable and
    // pfadbox with the class id. Their bytes are kept to show that the failed one touched neither.
    const QByteArray tage = fileBytes(classFolder(k7b) + QStringLiteral("/unterrichtstage.wisp"));
    const QByteArray pfad = fileBytes(yearFolder(kYear) + QStringLiteral("/pfadbox.wisp"));
    const Names yearBoxes = openBoxes();

    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    // Still 1 from the first opening: the damaged class shows no hub.
    EXPECT_EQ(classHubs, 1);
    EXPECT_EQ(openBoxes(), yearBoxes);
    EXPECT_EQ(home(), yearFolder(kYear));
    EXPECT_EQ(fileBytes(classFolder(k7b) + QStringLiteral("/unterrichtstage.wisp")), tage);
    EXPECT_EQ(fileBytes(yearFolder(kYear) + QStringLiteral("/pfadbox.wisp")), pfad);
    const QStringList notices = takeDataNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("„") + notenbox + QStringLiteral("“ ist beschädigt")))
        << notices[0].toStdString();
    EXPECT_EQ(log.linesWith(QStringLiteral("Box could not be opened: ") + notenbox).size(), 1);
}

TEST_F(ChangeToClassTest, ReturnHomeToADamagedYearEndsOnTheStartScreenWithTheRootBoxes)
{
    int startScreens = 0;
    folderMoveHooks().showStartScreen = [&](QWidget*, RestartableTimer& t) {
        // The start screen must be given the same timer object that went into changeToHome.
        EXPECT_EQ(&t, &timer);
        ++startScreens;
    };
    changeToClass(nullptr, klasse(k7b, QStringLiteral("7b")), timer);
    // A year box that is no longer open, damaged on disk meanwhile.
    wisp::Wisp().getBoxWithoutCheckInternal("klassenbox")->close();
    const QString klassenbox = yearFolder(kYear) + QStringLiteral("/klassenbox.wisp");
    appendUndecodableFrame(klassenbox);
    const QByteArray before = fileBytes(klassenbox);

    changeToHome(nullptr, timer);
    EXPECT_EQ(startScreens, 1);
    EXPECT_TRUE(homeScreens.empty());
    // Neither the class nor the year can be used, so the app ends one level higher, with the root
    // folder as home and just the root boxes open.
    EXPECT_EQ(home(), root);
    EXPECT_EQ(openBoxes(), lowerNames(boxsets::kRoot));
    // The damaged file must stay as it was, byte for byte; the failed opening may not repair or
    // shorten it.
    EXPECT_EQ(fileBytes(klassenbox), before);
    const QStringList notices = takeDataNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Das Schuljahr „SJ24_25“ konnte nicht geöffnet werden.")));
    EXPECT_TRUE(notices[0].contains(klassenbox));
}

// A class made ready while its tap waited, whose files another program
// changed or locked before the tap was decided: nothing of what was read
// ahead is written, and the class opens the ordinary way.
TEST_F(ChangeToClassTest, APreparedClassWhoseFilesChangedOrAreLockedOpensTheOrdinaryWay)
{
    const auto k = klasse(k7b, QStringLiteral("7b"));
    changeToClass(nullptr, k, timer);
    backHome();
    const Names yearBoxes = openBoxes();
    const QString settingsFile = classFolder(k7b) + QStringLiteral("/settingsboxklasse.wisp");
    // The order matters: the first round stores mdlDatumZeigen as true, and the second expects to
    // find it. Hence the check of the prepared value against locked, false in round one and true
    // in round two.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "changed");
        takeDataNotices();
        prepareClass(k, timer);
        // Makes sure that boxes really were read ahead; without them the rest of the round would
        // only test an ordinary opening.
        ASSERT_TRUE(wisp::Wisp().hasHeldBoxes());
        // The change of the first round was kept.
        EXPECT_EQ(klassenSettings().get("mdlDatumZeigen"), wisp::Value(locked));
        // Declared outside the branch so that the lock is still held when changeToClass runs
        // below.
        std::unique_ptr<wisp::FileLock> other;
        if (locked) {
            const QString lockFile = classFolder(k7b) + QStringLiteral("/settingsboxklasse.lock");
            other = wisp::posixFileSystem().lock(lockFile.toStdString());
        } else {
            // A second store on the same folder plays the other program. It goes out of scope
            // before the class is opened.
            wisp::WispImpl process;
            registerRecordAdapters(process);
            process.init(classFolder(k7b).toStdString());
            process.openBox("settingsboxklasse").put("mdlDatumZeigen", true);
        }
        // Read after the other program's write, so a later difference could come only from the
        // opening itself.
        const QByteArray before = fileBytes(settingsFile);
        const int hubs = classHubs;

        changeToClass(nullptr, k, timer);
        // Held boxes must be gone in both rounds, whether the class opened or not.
        EXPECT_FALSE(wisp::Wisp().hasHeldBoxes());
        if (locked) {
            // As any opening of a locked box: named, and nothing written.
            EXPECT_EQ(classHubs, hubs);
            EXPECT_EQ(takeDataNotices().size(), 1u);
            EXPECT_EQ(openBoxes(), yearBoxes);
            EXPECT_EQ(fileBytes(settingsFile), before);
            // Gives the lock back and removes its file, which this test created and no one else
            // would clear away.
            other->releaseAndRemove();
        } else {
            // What the other program wrote is what the class shows and keeps.
            EXPECT_EQ(classHubs, hubs + 1);
            EXPECT_EQ(klassenSettings().get("mdlDatumZeigen"), wisp::Value(true));
            EXPECT_EQ(openBoxes(), concat(yearBoxes, boxsets::kKlasse));
            // Only this round ended inside the class; in the locked one the app never left the
            // year.
            backHome();
        }
    }
}
