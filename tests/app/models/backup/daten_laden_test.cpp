/*
 * Restores encrypted school-year backups into the data root and checks the folder, the registered
 * record and the message that each outcome leaves behind. The fixture makes one encrypted backup;
 * restore() then queues the folder and password answers before it starts the restore, because the
 * dialogs take answers that were set beforehand. The outcome goes on to backupLadenAbschliessen,
 * which registers the year or shows the message, so a test that expects a record needs both calls
 * in this order. Other tests compare a year box by box after a round trip, and kill a backup
 * running in a child process to see its remains refused.
 */
#include "app/models/backup/backup_fixture.h"
#include "app/support/damaged_box.h"
#include "models/backup/daten_laden.h"
#include "models/backup/daten_sichern.h"
#include "models/box_keys.h"
#include "models/folders/copy_directory.h"
#include "platform/app_clock.h"
#include "screens/backup/backup_laden.h"
#include "ui/message_dialogs.h"

#include <QThread>

#include <csignal>

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QString kGeladen = QStringLiteral(
    "Backup erfolgreich hergestellt. Evtl. muss das Programm neu gestartet werden, um das Backup zu sehen.");
const QString kFehlgeschlagen = QStringLiteral(
    "Backup konnte nicht erfolgreich geladen werden. Möglicherweise ist das Entschlüsselungspasswort falsch.");

// Each test starts on the start screen, with the filled year kYear in the data root and one
// finished backup of it, encrypted with kPassword, at `backup`. Tests may add files to either
// place, since SetUp() builds both anew.
class DatenLadenTest : public BackupFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the root, the backup folder and the filled year used below are the
        // base fixture's.
        BackupFixture::SetUp();
        // The backup as the manual backup writes it, then the start screen.
        backup = backupDir + QStringLiteral("/Backup_1_2_25/") + kYear;
        QDir().mkpath(backup);
        // copyDirectory answers with an error text, so the empty string means success. On a
        // failure the assertion leaves SetUp() before the start screen is reached.
        ASSERT_EQ(copyDirectory(yearFolder(kYear), backup, kPassword, 1), QString());
        toStartScreen();
    }

    // Restores the folder `picked` with `password` (nothing: the password
    // dialog is cancelled) and hands the outcome to the restore's handler.
    std::optional<LadenErgebnis> restore(const QString& picked, const std::optional<QString>& password)
    {
        platform.folderPicker.answers = {picked};
        // Without a password a rejection is queued just when the password dialog will really open,
        // that is for a name that begins with "SJ" and is not marked incomplete. "Kopie" or
        // "SJ24_25.unvollstaendig" is refused before the question, and an answer set for it would
        // be left over for the next dialog of the test.
        if (password)
            answerPassword(*password);
        else if (QFileInfo(picked).fileName().startsWith(QStringLiteral("SJ")) &&
                 !isUnvollstaendig(QFileInfo(picked).fileName()))
            DialogRunner::setNextAnswer(QDialog::Rejected);
        // Two layers: the outer optional tells whether the callback has run at all, the inner one
        // is empty when the folder choice was cancelled.
        std::optional<std::optional<LadenErgebnis>> outcome;
        windowsLadenEinzelschuljahr([&](const std::optional<LadenErgebnis>& e) { outcome = e; });
        // A refusal answers at once, a restore once its copy has run.
        if (!outcome)
            finishCopies();
        // The ASSERT macros cannot be used in a function that returns a value, so the expectation
        // records the failure and the test below it leaves before the empty optional is read.
        EXPECT_TRUE(outcome.has_value());
        if (!outcome)
            return std::nullopt;
        return *outcome;
    }

    // The manual backup of the open school year into backupDir/heute, every
    // box closed afterwards. Returns the saved school-year folder.
    QString backUpOpenYear()
    {
        const QString today = backupDir + QStringLiteral("/heute");
        QDir().mkpath(today);
        platform.folderPicker.answers = {today};
        // Queued before windowsSichern(), which opens the password dialog within the call.
        answerPassword(kPassword);
        finish(windowsSichern());
        // Box handles taken before this call belong to closed boxes afterwards. Callers go through
        // toStartScreen() before they use jahre() again.
        wisp::Wisp().close();
        // The name of the day's folder is worked out again from the app clock, so it matches the
        // backup's own as long as both fall on the same date.
        return today + QStringLiteral("/Backup_") + datumsStempel(appNow().date()) + u'/' + kYear;
    }

    // Restores `saved` and registers it as the restore's handler does; the
    // registered record, or null when the restore failed.
    std::shared_ptr<SchuljahrData> restoreAndRegister(const QString& saved)
    {
        const auto e = restore(saved, kPassword);
        EXPECT_TRUE(e && e->ausgang == LadenErgebnis::Ausgang::Geladen);
        // Repeats the condition because a failed EXPECT lets the function run on. Leaving here
        // keeps a failed outcome away from the handler and from the lookup by key.
        if (!e || e->ausgang != LadenErgebnis::Ausgang::Geladen)
            return nullptr;
        // There is no restore dialog to close here, hence the null pointer.
        backupLadenAbschliessen(e, nullptr);
        return jahre().get(e->key.toStdString());
    }

    // Sorted by name, so that lists taken before and after a restore can be compared as they are.
    QStringList rootFolders() const { return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    // Asks for the box on every call instead of keeping a handle, because the tests close and
    // reopen the database in between. The schuljahrbox must be open at that moment.
    wisp::Box<SchuljahrData> jahre() const { return wisp::Wisp().box<SchuljahrData>("schuljahrbox"); }

    QString backup;
};

TEST(RestoredSchuljahr, LabelAndHalfYearsFromTheName)
{
    // `key` is the name of the restored folder including its new version, `name` is the year's
    // name without it. The label and the ID follow the key, the half-years follow the name.
    struct Case {
        const char* key;
        const char* name;
        QDate hj1, hj2;
    };
    // The number right after "SJ" is added to 2000: "SJ24_25" gives 1.1.2024 and 1.2. of the year
    // after, 2025. "SJ2024" goes the same way, 2000 + 2024 = 4024, and needs no second number for
    // 4025. "SJ_24_25", with no digit after "SJ", and the huge number in "SJ99999999" both fall
    // back to 1.1.2022 and 1.2.2022, which lie in one and the same year.
    const Case cases[] = {
        {"SJ24_25_v1", "SJ24_25", QDate(2024, 1, 1), QDate(2025, 2, 1)},
        {"SJ24_25_v1_v1", "SJ24_25_v1", QDate(2024, 1, 1), QDate(2025, 2, 1)},
        {"SJ_24_25_v1", "SJ_24_25", QDate(2022, 1, 1), QDate(2022, 2, 1)},
        {"SJ2024_v3", "SJ2024", QDate(4024, 1, 1), QDate(4025, 2, 1)},
        {"SJ99999999_v1", "SJ99999999", QDate(2022, 1, 1), QDate(2022, 2, 1)},
    };
    for (const Case& c : cases) {
        // Called without a folder, so no settingsbox can take part and the dates come from the
        // name alone.
        const auto sj = restoredSchuljahr(QString::fromUtf8(c.key), QString::fromUtf8(c.name));
        EXPECT_EQ(sj->schuljahrID, QString::fromUtf8(c.key));
        EXPECT_EQ(sj->bezeichnung, QStringLiteral("Bckp_") + QString::fromUtf8(c.key));
        // The name is streamed so that a failure tells which row of the table it belongs to.
        EXPECT_EQ(sj->hj1, RecordDateTime::startOfDay(c.hj1)) << c.name;
        EXPECT_EQ(sj->hj2, RecordDateTime::startOfDay(c.hj2)) << c.name;
        EXPECT_EQ(sj->schule, QString());
        EXPECT_EQ(sj->bundesland, QStringLiteral("Bayern"));
    }
}

TEST(NaechsteVersion, OneMoreThanTheHighestNumberPresent)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // In an empty root the numbering starts at 1.
    EXPECT_EQ(naechsteVersion(root, QStringLiteral("SJ24_25")), 1);
    // For "SJ24_25" the numbers 3, 29 and 30 count, which gives 31. "_vx" and "_v" carry no
    // number, and "SJ23_24_v99" belongs to another year. "SJ24_25_v1_v7" is version 7 of the year
    // "SJ24_25_v1", so it raises the answer for that name to 8 and leaves the one for "SJ24_25"
    // alone.
    for (const char* name :
         {"SJ24_25_v3", "SJ24_25_v29", "SJ24_25_v30", "SJ24_25_vx", "SJ24_25_v", "SJ24_25_v1_v7", "SJ23_24_v99"})
        QDir(root).mkdir(QString::fromLatin1(name));
    EXPECT_EQ(naechsteVersion(root, QStringLiteral("SJ24_25")), 31);
    EXPECT_EQ(naechsteVersion(root, QStringLiteral("SJ24_25_v1")), 8);
    EXPECT_EQ(naechsteVersion(root, QStringLiteral("SJ25_26")), 1);
}

TEST_F(DatenLadenTest, RestoreCreatesTheNextVersionAndRegistersIt)
{
    auto e = restore(backup, kPassword);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Geladen);
    EXPECT_EQ(e->key, QStringLiteral("SJ24_25_v1"));
    // The restore itself only fills the folder; the record in the schuljahrbox is looked up after
    // this call has made it.
    backupLadenAbschliessen(e, nullptr);
    QTRY_COMPARE(barText(startScreen), kGeladen);
    const auto sj = jahre().get("SJ24_25_v1");
    ASSERT_TRUE(sj);
    // The backed-up year's own settings give the half-years; the label
    // tells the copy from the original.
    const auto original = jahre().get(kYear.toStdString());
    ASSERT_TRUE(original);
    EXPECT_EQ(sj->schuljahrID, QStringLiteral("SJ24_25_v1"));
    EXPECT_EQ(sj->bezeichnung, QStringLiteral("Bckp_SJ24_25_v1"));
    EXPECT_NE(sj->bezeichnung, original->bezeichnung);
    EXPECT_EQ(sj->hj1, original->hj1);
    EXPECT_EQ(sj->hj2, original->hj2);
    EXPECT_TRUE(QFileInfo::exists(yearFolder(QStringLiteral("SJ24_25_v1")) + QStringLiteral("/pupilbox.wisp")));

    // The folder _v1 is there now, so the same backup goes into _v2 instead of over the first
    // copy.
    e = restore(backup, kPassword);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, QStringLiteral("SJ24_25_v2"));

    // Past the old limit of 29: the next free number, the existing year untouched.
    QDir(root).mkdir(QStringLiteral("SJ24_25_v29"));
    // Now _v1, _v2, _v29 and _v30 are present, so the next number is 30 + 1 = 31. The empty _v29
    // counts as well: the folder's name decides, not its contents.
    writeFile(yearFolder(QStringLiteral("SJ24_25_v30")) + QStringLiteral("/pupilbox.wisp"), "existing");
    e = restore(backup, kPassword);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Geladen);
    EXPECT_EQ(e->key, QStringLiteral("SJ24_25_v31"));
    EXPECT_EQ(readFile(yearFolder(QStringLiteral("SJ24_25_v30")) + QStringLiteral("/pupilbox.wisp")), "existing");
    // The content check above would miss files added beside the old one; this list shows that
    // nothing was written into _v30.
    EXPECT_EQ(filesBelow(yearFolder(QStringLiteral("SJ24_25_v30"))), QStringList{QStringLiteral("pupilbox.wisp")});
}

TEST_F(DatenLadenTest, WrongPasswordRemovesOnlyTheNewFolderAndRegistersNothing)
{
    // Occupies _v1, so the failing restore works in _v2. Its clean-up must then take away _v2 and
    // leave the older version next to it.
    writeFile(yearFolder(QStringLiteral("SJ24_25_v1")) + QStringLiteral("/pupilbox.wisp"), "existing");
    const QStringList before = rootFolders();
    const std::size_t years = jahre().length();

    const auto e = restore(backup, QStringLiteral("falsch"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Fehlgeschlagen);
    // A failed outcome carries its key too, here the version that was tried and removed again.
    EXPECT_EQ(e->key, QStringLiteral("SJ24_25_v2"));
    backupLadenAbschliessen(e, nullptr);
    // Waited for, as the bar may appear only once the event loop has run.
    QTRY_COMPARE(barText(startScreen), kFehlgeschlagen);
    // The background is opaque red, the colour of a failure. The pixel is taken close to the
    // corner, away from the text.
    EXPECT_EQ(snackBar(startScreen)->grab().toImage().pixelColor(2, 2), QColor::fromRgba(0xFFF44336));
    EXPECT_EQ(jahre().length(), years);
    EXPECT_EQ(rootFolders(), before);
    EXPECT_EQ(readFile(yearFolder(QStringLiteral("SJ24_25_v1")) + QStringLiteral("/pupilbox.wisp")), "existing");
    // The year that the backup was made from must not suffer from the clean-up either.
    EXPECT_FALSE(filesBelow(yearFolder(kYear)).isEmpty());
}

TEST_F(DatenLadenTest, NoBackupFolderOrNoPasswordGivesBackupNichtGefunden)
{
    const std::size_t years = jahre().length();
    // A folder whose name is no school year: no folder made.
    const QString kopie = backupDir + QStringLiteral("/Kopie");
    QDir().mkpath(kopie);
    const QStringList before = rootFolders();
    auto e = restore(kopie, std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::KeinSchuljahr);
    EXPECT_EQ(rootFolders(), before);

    // This dialog is never shown, and a fresh QDialog has the result 0, which is Rejected.
    // Accepted further down therefore proves that the handler closed it.
    QDialog restoreDialog;
    QString title;
    // The function runs while the handler's message dialog is open, the one moment at which its
    // title can be read.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        title = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Accepted);
    });
    backupLadenAbschliessen(e, &restoreDialog);
    EXPECT_EQ(title, QStringLiteral("Backup nicht gefunden"));
    EXPECT_EQ(restoreDialog.result(), QDialog::Accepted);

    // The password dialog cancelled: the same dialog; the empty version folder stays.
    e = restore(backup, std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Fehler);
    EXPECT_TRUE(QDir(yearFolder(QStringLiteral("SJ24_25_v1"))).isEmpty());
    // Emptied so that the title of the first message cannot satisfy the second check.
    title.clear();
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        title = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Accepted);
    });
    backupLadenAbschliessen(e, nullptr);
    EXPECT_EQ(title, QStringLiteral("Backup nicht gefunden"));
    // Neither the refused folder nor the cancelled password has added a year to the box.
    EXPECT_EQ(jahre().length(), years);

    // A cancelled folder choice: nothing at all.
    platform.folderPicker.answers = {std::nullopt};
    // The restore is started directly because restore() takes a folder and cannot express a
    // cancelled choice. The flag shows that the callback still runs, with an empty outcome, and
    // does so before the call returns.
    bool called = false;
    windowsLadenEinzelschuljahr([&](const std::optional<LadenErgebnis>& r) {
        called = true;
        EXPECT_FALSE(r);
    });
    EXPECT_TRUE(called);
}

TEST_F(DatenLadenTest, RestoreDialogRunsTheRestoreAndClosesWhenItHasFinished)
{
    platform.folderPicker.answers = {backup};
    // Plays the user while the restore dialog is open: whatever happens in this function happens
    // before backupLaden() gets the dialog's result.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        // Must be set before the click, since the click leads on to the password dialog.
        answerPassword(kPassword);
        auto& laden = dynamic_cast<BackupLadenDialog&>(dialog);
        laden.okButton()->click();
        // The button stays off during the copy, so a second click cannot start another restore
        // beside the first.
        EXPECT_FALSE(laden.okButton()->isEnabled());
        laden.reject(); // ignored while the restore runs
        // Lets the running copy end. The dialog then accepts itself, although the earlier reject()
        // had no effect.
        finishCopies();
        EXPECT_EQ(laden.result(), QDialog::Accepted);
        // Hands back the dialog's own result, so the caller sees what really happened to it and
        // not an invented answer.
        return laden.result();
    });
    backupLaden(&startScreen);
    EXPECT_TRUE(jahre().containsKey("SJ24_25_v1"));
    QTRY_COMPARE(barText(startScreen), kGeladen);
}

TEST_F(DatenLadenTest, DamagedSchuljahrboxIsNamedBeforeAnyFolderIsPicked)
{
    // Closed first, so that the damaged frame is met when the box is next opened and is not hidden
    // behind one that is already loaded.
    wisp::Wisp().close();
    const QString file = root + QStringLiteral("/schuljahrbox.wisp");
    appendUndecodableFrame(file);
    const QStringList before = rootFolders();
    platform.folderPicker.answers = {backup};
    QString shown;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto& laden = dynamic_cast<BackupLadenDialog&>(dialog);
        // Set from within the first answer, because the message opens during the click below,
        // while this function is still running.
        DialogRunner::setNextAnswer([&](QDialog& message) {
            // If another kind of dialog came up, `shown` would stay empty and the checks for the
            // file's path and the word "beschädigt" would fail.
            if (auto* info = qobject_cast<InformationDialog*>(&message))
                shown = info->textLabel()->text();
            // The question has gone before the reason shows.
            EXPECT_EQ(laden.result(), QDialog::Accepted);
            return int(QDialog::Accepted);
        });
        laden.okButton()->click();
        // An enabled button means that no restore has been started.
        EXPECT_TRUE(laden.okButton()->isEnabled());
        return laden.result();
    });
    backupLaden(&startScreen);
    EXPECT_TRUE(shown.contains(file)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("beschädigt")));
    EXPECT_EQ(platform.folderPicker.answers.size(), 1u); // never asked
    EXPECT_EQ(rootFolders(), before);
}

TEST_F(DatenLadenTest, RoundTripRestoresEveryRecordOfEveryBox)
{
    // The manual backup of the filled year, restored and opened as a school year.
    changeToSchuljahr(schuljahr(kYear), nullptr, timer);
    // The part of a damaged box kept aside travels with the year.
    const QString side = QStringLiteral("7b§Deutsch_1712345678901234/notenbox.wisp.damaged-20261226-101500");
    // Plain random bytes instead of a box: the dumps compare records, so this file is compared
    // byte for byte on its own.
    const QByteArray kept = randomBytes(555, 9);
    writeFile(yearFolder(kYear) + u'/' + side, kept);
    const QString saved = backUpOpenYear();
    // The backup keeps the path below the year's folder and adds ".aes", whatever the ending of
    // the file was.
    EXPECT_TRUE(QFileInfo::exists(saved + u'/' + side + QStringLiteral(".aes")));
    // Taken after backUpOpenYear() has closed the boxes, so the dump sees the files as they were
    // left by the backup.
    const BoxDump original = dumpBoxes(yearFolder(kYear));
    toStartScreen();

    const auto restored = restoreAndRegister(saved);
    ASSERT_TRUE(restored);
    const QString key = *restored->schuljahrID;
    // Closes the schuljahrbox that was used for registering, before files are read directly and
    // dumped.
    wisp::Wisp().close();
    EXPECT_EQ(readFile(yearFolder(key) + u'/' + side), kept);

    const BoxDump copy = dumpBoxes(yearFolder(key));
    // Two empty dumps would also show no differences. These counts make sure that there was
    // something to compare, and at() throws if one of the named boxes is missing.
    EXPECT_GE(original.size(), 8u); // the filled boxes of the year and the class
    EXPECT_EQ(original.at(QStringLiteral("pupilbox.wisp")).size(), 6u);
    EXPECT_EQ(original.at(QStringLiteral("klassenbox.wisp")).size(), 2u);
    EXPECT_EQ(original.at(QStringLiteral("7b§Deutsch_1712345678901234/notenbox.wisp")).size(), 3u);
    // The differences are joined into one text, so a failure prints the records concerned and not
    // just a count.
    EXPECT_EQ(dumpDifferences(original, copy).join(u'\n').toStdString(), "");

    // The restored year opens like any other.
    wisp::Wisp().init(root.toStdString());
    // After the close() above, the database has to be set up on the root and the schuljahrbox
    // opened again before a year can be changed to.
    wisp::Wisp().openBox<SchuljahrData>("schuljahrbox");
    changeToSchuljahr(restored, nullptr, timer);
    EXPECT_EQ(home(), yearFolder(key));
    EXPECT_EQ(wisp::Wisp().box<Pupil>("pupilbox").length(), 6u);
}

TEST_F(DatenLadenTest, RestoreKeepsTheBackedUpHalfYearStartsThroughOpeningTheYear)
{
    // The year as the teacher set it up: half-years from 16.09.26 and
    // 15.02.27, the school's name and the label in its record.
    changeToSchuljahr(schuljahr(kYear), nullptr, timer);
    auto settings = wisp::Wisp().box("settingsbox");
    const RecordDateTime hj1 = RecordDateTime::startOfDay(QDate(2026, 9, 16));
    const RecordDateTime hj2 = RecordDateTime::startOfDay(QDate(2027, 2, 15));
    // Dates that the name cannot yield: "SJ24_25" alone would give 1.1.2024 and 1.2.2025. Finding
    // these after the restore proves that they came out of the backed-up settingsbox.
    write(settings, settingskeys::kHj1, hj1);
    write(settings, settingskeys::kHj2, hj2);
    // Works on a copy of the stored record and puts that back, instead of changing the object the
    // box handed out.
    auto record = std::make_shared<SchuljahrData>(*settings.get(settingskeys::kSchuljahr).recordAs<SchuljahrData>());
    record->schule = QStringLiteral("Gymnasium am See");
    record->bezeichnung = QStringLiteral("2026/27");
    settings.put(settingskeys::kSchuljahr, wisp::Value(record));
    const QString saved = backUpOpenYear();
    // Needed before restoring, since backUpOpenYear() has closed every box.
    toStartScreen();

    const auto restored = restoreAndRegister(saved);
    ASSERT_TRUE(restored);
    const QString key = *restored->schuljahrID;
    EXPECT_EQ(key, kYear + QStringLiteral("_v1"));
    EXPECT_EQ(restored->hj1, hj1);
    EXPECT_EQ(restored->hj2, hj2);
    EXPECT_EQ(restored->schule, QStringLiteral("Gymnasium am See"));
    // Beside the original "2026/27" the copy is told apart by its label.
    EXPECT_EQ(restored->bezeichnung, QStringLiteral("Bckp_SJ24_25_v1"));

    changeToSchuljahr(restored, nullptr, timer);
    EXPECT_EQ(home(), yearFolder(key));
    // Reads the settingsbox after the year has been opened, because opening it with the registered
    // record must not replace the stored half-years by others.
    const auto opened = wisp::Wisp().box("settingsbox");
    EXPECT_EQ(read(opened, settingskeys::kHj1), hj1);
    EXPECT_EQ(read(opened, settingskeys::kHj2), hj2);

    // Without a settingsbox of its own the name's dates stay.
    const QString bare = yearFolder(QStringLiteral("SJ24_25_v9"));
    // The folder exists but is empty, so a missing settingsbox is the one reason for the fallback.
    QDir().mkpath(bare);
    // The third argument is the restored year's folder, where its settingsbox is looked for. With
    // none there the result is the same as in the call with two arguments.
    const auto fallback = restoredSchuljahr(QStringLiteral("SJ24_25_v9"), QStringLiteral("SJ24_25"), bare);
    EXPECT_EQ(fallback->hj1, RecordDateTime::startOfDay(QDate(2024, 1, 1)));
    EXPECT_EQ(fallback->hj2, RecordDateTime::startOfDay(QDate(2025, 2, 1)));
    EXPECT_EQ(fallback->bezeichnung, QStringLiteral("Bckp_SJ24_25_v9"));
}

} // namespace

// A file whose name would decrypt to "", "." or ".." (only a backup made by
// someone else holds one) is left out and named; the rest is restored.
TEST_F(DatenLadenTest, FileWithoutAValidPlainNameIsSkippedAndNamed)
{
    const QString klasse = backup + QStringLiteral("/7b§Deutsch_1712345678901234");
    // Listed before the bad files are added. With the ".aes" endings taken off, this is exactly
    // what the restored folder has to contain.
    QStringList good = filesBelow(backup);
    good.replaceInStrings(QStringLiteral(".wisp.aes"), QStringLiteral(".wisp"));
    // Taking ".aes" off gives "." for "..aes", ".." for "...aes" and the empty name for ".aes". As
    // each file is a copy of a properly encrypted one, the name is all that is wrong with it.
    for (const QString& bad : QStringList{backup + QStringLiteral("/..aes"), klasse + QStringLiteral("/...aes"),
                                          backup + QStringLiteral("/.aes")})
        ASSERT_TRUE(QFile::copy(backup + QStringLiteral("/pupilbox.wisp.aes"), bad));

    const auto e = restore(backup, kPassword);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Geladen);
    EXPECT_EQ(filesBelow(yearFolder(e->key)), good);
    // This box lies in the same folder as one of the bad files, so the skipping has not cost its
    // neighbours.
    EXPECT_TRUE(good.contains(QStringLiteral("7b§Deutsch_1712345678901234/notenbox.wisp")));
    backupLadenAbschliessen(e, nullptr);
    // Three files are skipped, yet one bar appears. The check below accepts either of the two from
    // the backup's top folder as the one it names.
    const QStringList shown = barTextsDuring(startScreen, 200);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0] == skippedFileMessage(backup + QStringLiteral("/.aes")) ||
                shown[0] == skippedFileMessage(backup + QStringLiteral("/..aes")))
        << shown[0].toStdString();
    // The outcome is Geladen, but the bar has the red of a failure because files were left out.
    EXPECT_EQ(snackBar(startScreen)->grab().toImage().pixelColor(2, 2), QColor::fromRgba(0xFFF44336));
}

namespace {

TEST_F(DatenLadenTest, BackupKilledHalfWayLeavesOnlyTheIncompleteFolderWhichTheRestoreRefuses)
{
    const QString killDir = dir.path() + QStringLiteral("/getoetet");
    QDir().mkpath(killDir);
    QProcess child;
    QProcessEnvironment env;
    env.insert(QStringLiteral("KOBRIX_KILL_DIR"), killDir);
    // The backup runs in a process of its own, because SIGKILL would end this one too. Both sides
    // must agree on the variable's name, and the child's clock is fixed to 5.3.2026, which gives
    // the "Backup_5_3_26" expected below.
    startChildTest(child, QStringLiteral("DatenSichernTest.DISABLED_KilledChild"), env);
    ASSERT_TRUE(child.waitForStarted(10000));
    const QString day = killDir + QStringLiteral("/Backup_5_3_26");
    const QString partial = day + u'/' + kYear + QStringLiteral(".unvollstaendig");
    // Killed once the first encrypted files are there.
    QElapsedTimer clock;
    clock.start();
    // Ends with the first file found, after 60 s, or when the child has gone, so a child that
    // fails early does not hold up the test.
    while (filesBelow(partial).isEmpty() && clock.elapsed() < 60000 && child.state() == QProcess::Running)
        QThread::msleep(1);
    // Still running means that it was caught in the middle. A child that had ended would not have
    // been interrupted by the kill.
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_FALSE(filesBelow(partial).isEmpty());

    // The finished name is missing beside the incomplete one, so nobody can take the half-written
    // year for a whole backup.
    EXPECT_EQ(QDir(day).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{kYear + QStringLiteral(".unvollstaendig")});

    // The restore refuses it and makes no folder.
    const QStringList before = rootFolders();
    const std::size_t years = jahre().length();
    // No password answer is needed: the name begins with "SJ", but its incomplete mark has it
    // refused before the question.
    auto e = restore(partial, std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ausgang, LadenErgebnis::Ausgang::Unvollstaendig);
    EXPECT_EQ(rootFolders(), before);
    QDialog restoreDialog;
    backupLadenAbschliessen(e, &restoreDialog);
    EXPECT_EQ(restoreDialog.result(), QDialog::Accepted);
    // Read without waiting, so the bar has to be there as soon as the handler returns.
    EXPECT_EQ(barText(startScreen), QStringLiteral("Diese Sicherung ist unvollständig und kann nicht geladen werden."));
    EXPECT_EQ(jahre().length(), years);
}

} // namespace
