/*
 * Runs the manual and the weekly backup of a filled school year under a fixed clock and checks the
 * encrypted files, the folder names and the messages. Folder and password answers are set first;
 * starting a backup then gives an optional copy, empty if none was started, and finish() brings it
 * to its end before the results are looked at. Until then the backup lies under an incomplete
 * name. The two DISABLED tests run as child processes that are given their folder through an
 * environment variable: one fills up its disk, the other is killed by a test of the restore.
 */
#include "app/models/backup/backup_fixture.h"
#include "models/backup/daten_sichern.h"
#include "models/backup/regel_backup.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "screens/backup/backup_auswahl.h"

#include <QElapsedTimer>
#include <QStorageInfo>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// The 5th of March 2026 becomes "5_3_26" in the folder names expected below, so this date and
// those texts must change together.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 30));

class DatenSichernTest : public BackupFixture {
protected:
    QString yearFolder() const { return root + u'/' + kYear; }

    // A file whose copy cannot be written: its name plus ".aes" is longer
    // than a file name may be.
    void addFailingFile() const { writeFile(yearFolder() + u'/' + QString(252, u'x'), "data"); }

    QString manualTarget() const { return backupDir + QStringLiteral("/Backup_5_3_26/") + kYear; }
    QString successText() const
    {
        return QStringLiteral("Sicherung in ") +
               QDir::toNativeSeparators(backupDir + QStringLiteral("/Backup_5_3_26")) +
               QStringLiteral(" erfolgreich durchgeführt.");
    }

    // Puts each setting where the weekly rule looks for it: interval and folder in the
    // preferences, the password in the secure store and the time of the last backup in the year's
    // settingsbox. A `weeks` of -1 means switched off.
    void setWeekly(qint64 weeks, const QString& password, const QDateTime& last)
    {
        platform.preferences.setInt(QStringLiteral("backup_zeitraum"), weeks);
        platform.preferences.setString(QStringLiteral("backup_verzeichnis"), backupDir);
        platform.secureStore.write(QStringLiteral("BackupPassword"), password);
        wisp::Wisp().box("settingsbox").put("lastSicherung", RecordDateTime(last).toWisp());
    }
    wisp::Value lastSicherung() const { return wisp::Wisp().box("settingsbox").get("lastSicherung"); }
    // The prefix "Backup_kobrix_" keeps the weekly backup apart from a manual one made into the
    // same folder on the same day.
    QString weeklyTarget() const { return backupDir + QStringLiteral("/Backup_kobrix_5_3_26/") + kYear; }

    // The weekly rule through to its answer; the keyring's answer comes
    // through the event loop.
    RegelBackupErgebnis regel(const std::function<void()>& rebuild = {})
    {
        std::optional<RegelBackupErgebnis> ergebnis;
        regelBackup(&homeScreen, rebuild, [&](RegelBackupErgebnis e) { ergebnis = std::move(e); });
        QElapsedTimer clock;
        clock.start();
        // The 5 s limit turns a missing answer into a failed expectation instead of a test that
        // hangs.
        while (!ergebnis && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(ergebnis.has_value()) << "the weekly rule gave no answer";
        // Gives the tests an empty result when no answer came, so that they can go on to their own
        // checks.
        return ergebnis.value_or(RegelBackupErgebnis{});
    }

    // As a member it is set up with the fixture object, before SetUp() runs, and it holds for the
    // whole test.
    ScopedAppClock clock{kNow};
};

// The year is taken modulo 1000: 2026 gives 26, but 2105 gives 105, so the last part can have
// three digits.
TEST(DatumsStempel, DayMonthAndYearModuloThousandWithoutLeadingZeros)
{
    EXPECT_EQ(datumsStempel(QDate(2026, 12, 20)), QStringLiteral("20_12_26"));
    EXPECT_EQ(datumsStempel(QDate(2026, 3, 5)), QStringLiteral("5_3_26"));
    EXPECT_EQ(datumsStempel(QDate(2027, 1, 1)), QStringLiteral("1_1_27"));
    EXPECT_EQ(datumsStempel(QDate(2105, 6, 7)), QStringLiteral("7_6_105"));
}

TEST_F(DatenSichernTest, ManualBackupEncryptsTheYearAndReportsOnlyWhenTheCopyHasFinished)
{
    // The second entry is for the repeated backup at the end of the test.
    platform.folderPicker.answers = {backupDir, backupDir};
    answerPassword(kPassword);
    const auto copy = windowsSichern();
    finish(copy);
    // An empty error text stands for a copy without failures.
    EXPECT_TRUE(copy->result().text.isEmpty());
    QTRY_COMPARE(barText(homeScreen), successText());

    const QStringList files = filesBelow(manualTarget());
    EXPECT_TRUE(files.contains(QStringLiteral("pupilbox.wisp.aes")));
    EXPECT_TRUE(files.contains(QStringLiteral("klassenbox.wisp.aes")));
    EXPECT_TRUE(files.contains(QStringLiteral("7b§Deutsch_1712345678901234/notenbox.wisp.aes")));
    // Checks the whole list, so one file copied in the clear would be noticed by its missing
    // ending or header.
    for (const QString& f : files) {
        EXPECT_TRUE(f.endsWith(QStringLiteral(".wisp.aes"))) << f.toStdString();
        EXPECT_TRUE(readFile(manualTarget() + u'/' + f).startsWith("AES")) << f.toStdString();
    }

    // The same day into the same folder: refused, nothing written.
    QWidget laterScreen;
    // A fresh screen, so that the text read below is the refusal's and not the success bar still
    // lying on homeScreen. The key has to go back to homeScreen before this local widget is
    // destroyed.
    myGlobals().homeScreenKey.attach(&laterScreen);
    const QStringList before = filesBelow(backupDir);
    answerPassword(kPassword);
    EXPECT_FALSE(windowsSichern().has_value());
    EXPECT_EQ(barText(laterScreen),
              QStringLiteral("Heute wurde bereits eine Sicherung in diesem Ordner durchgeführt."));
    EXPECT_EQ(filesBelow(backupDir), before);
    myGlobals().homeScreenKey.attach(&homeScreen);
}

TEST_F(DatenSichernTest, ManualBackupWithAFailingFileShowsTheFailureLeavesNothingAndARetryWorks)
{
    // The name has 252 characters and can be written. With ".aes" it has 256, one more than the
    // 255 that common file systems allow, so the copy fails at this file alone.
    addFailingFile();
    platform.folderPicker.answers = {backupDir, backupDir};
    answerPassword(kPassword);
    // The durations the messages ask for.
    QList<int> durations;
    const auto shownBefore = userHooks().snackBar;
    // Wraps the present hook: the duration is noted, then the bar is shown as usual. The wrapper
    // refers to a local list, so the old hook must be put back before the test ends.
    userHooks().snackBar = [&durations, shownBefore](QWidget* s, const QString& t, std::optional<QColor> c, int ms) {
        durations << ms;
        return shownBefore(s, t, c, ms);
    };
    const auto copy = windowsSichern();
    finish(copy);
    EXPECT_FALSE(copy->result().text.isEmpty());
    const QStringList shown = barTextsDuring(homeScreen, 1600);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    // With an empty reason the function gives the fixed beginning of the message. The file's own
    // error after it depends on the system and is not pinned down.
    EXPECT_TRUE(shown[0].startsWith(copyFailureMessage(QString()))) << shown[0].toStdString();
    // Long enough to be read: 4 s and 1 s for every 10 words; still there
    // after 1.6 s, until a click takes it away.
    ASSERT_EQ(durations.size(), 1);
    EXPECT_EQ(durations[0], failureDurationMs(shown[0]));
    // 13 words at 1 s for every 10 make 1.3 s, on top of the 4 s: 5300 ms as the lower bound.
    EXPECT_GE(durations[0], 5300); // 13 words before the file's error
    EXPECT_EQ(barText(homeScreen), shown[0]);
    // Takes the failure away, so the success text awaited further down can only come from the
    // retry.
    dismissBar(homeScreen);
    EXPECT_EQ(barText(homeScreen), QString());
    userHooks().snackBar = shownBefore;
    // Nothing of the incomplete copy stays: not the year's folder, not the
    // incomplete one, not the day's folder the backup made.
    EXPECT_TRUE(QDir(backupDir).isEmpty()) << filesBelow(backupDir).join(u'|').toStdString();

    // The same day, once the file is gone, the backup is made.
    QFile::remove(yearFolder() + u'/' + QString(252, u'x'));
    answerPassword(kPassword);
    const auto retry = windowsSichern();
    finish(retry);
    QTRY_COMPARE(barText(homeScreen), successText());
    EXPECT_TRUE(QFileInfo::exists(manualTarget() + QStringLiteral("/pupilbox.wisp.aes")));
    EXPECT_FALSE(QFileInfo::exists(unvollstaendigPath(manualTarget())));
}

TEST_F(DatenSichernTest, BackupWritesUnderTheIncompleteNameUntilEveryFileIsThere)
{
    // A leftover of a copy that was killed is replaced, and does not count as
    // today's backup.
    writeFile(unvollstaendigPath(manualTarget()) + QStringLiteral("/pupilbox.wisp.aes"), "AES halb");
    platform.folderPicker.answers = {backupDir};
    answerPassword(kPassword);
    const auto copy = windowsSichern();
    ASSERT_TRUE(copy.has_value());
    // While the copy runs only the incomplete folder exists.
    EXPECT_TRUE(QFileInfo(unvollstaendigPath(manualTarget())).isDir());
    // These checks have to stand before finish(), because afterwards the folder has its final
    // name.
    EXPECT_FALSE(QFileInfo::exists(manualTarget()));
    // Asked with the final path, although no folder of that name exists yet.
    EXPECT_TRUE(sicherungLaeuft(manualTarget()));
    finish(copy);
    QTRY_COMPARE(barText(homeScreen), successText());
    EXPECT_FALSE(sicherungLaeuft(manualTarget()));
    EXPECT_FALSE(QFileInfo::exists(unvollstaendigPath(manualTarget())));
    // The leftover began with "AES" as well, followed by a space. The fourth byte is what tells
    // the newly written file from it.
    EXPECT_TRUE(readFile(manualTarget() + QStringLiteral("/pupilbox.wisp.aes")).startsWith("AES\x02"));
    // The incomplete folder was renamed or removed, not left lying beside the year.
    EXPECT_EQ(QDir(backupDir + QStringLiteral("/Backup_5_3_26")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{kYear});
}

TEST_F(DatenSichernTest, ABackupFolderThatCannotBeCreatedShowsTheFailure)
{
    // A file where the day's folder would go.
    writeFile(backupDir + QStringLiteral("/Backup_5_3_26"), "kein Ordner");
    platform.folderPicker.answers = {backupDir};
    answerPassword(kPassword);
    // No copy is begun, so the failure shows in the empty result and in the bar, and there is
    // nothing to wait for.
    EXPECT_FALSE(windowsSichern().has_value());
    const QStringList shown = barTextsDuring(homeScreen, 300);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    // The reason is cut off in the middle of its sentence, so the rest of the message stays open.
    EXPECT_TRUE(shown[0].startsWith(copyFailureMessage(QStringLiteral("Der Sicherungsordner kann nicht angelegt"))))
        << shown[0].toStdString();
}

TEST_F(DatenSichernTest, ManualBackupCancelledOrWithoutPasswordWritesNothing)
{
    // The first entry cancels the folder choice; the other two lead on to the password dialog,
    // once for each way of leaving it.
    platform.folderPicker.answers = {std::nullopt, backupDir, backupDir};
    EXPECT_FALSE(windowsSichern().has_value()); // folder choice cancelled: no dialog, nothing

    // An empty field keeps the dialog open with its hint; then "Abbrechen".
    DialogRunner::setNextAnswer([this](QDialog& dialog) {
        // The cast to a reference throws if a dialog of another type comes up, so the wrong dialog
        // cannot pass unnoticed.
        auto& prompt = dynamic_cast<PasswortDialog&>(dialog);
        EXPECT_EQ(prompt.field()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(prompt.field()->maxLength(), 32);
        EXPECT_EQ(prompt.findChild<QLabel*>(QStringLiteral("pfad"))->text(), QDir::toNativeSeparators(backupDir));
        prompt.okButton()->click();
        // The result is still 0 after the click: the dialog was not accepted with an empty field.
        EXPECT_EQ(prompt.result(), 0);
        EXPECT_FALSE(prompt.errorLabel()->isHidden());
        EXPECT_EQ(prompt.errorLabel()->text(), QStringLiteral("Kein Passwort eingetragen"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(windowsSichern().has_value());
    DialogRunner::setNextAnswer(QDialog::Rejected);
    EXPECT_FALSE(windowsSichern().has_value());
    EXPECT_TRUE(filesBelow(backupDir).isEmpty());
    // The list of files above would miss empty folders, so the folder itself must be empty too.
    EXPECT_TRUE(QDir(backupDir).isEmpty());
    EXPECT_EQ(barTextsDuring(homeScreen, 50), QStringList());
}

TEST_F(DatenSichernTest, ChoiceDialogLeadsThroughTheFolderDialogToTheBackup)
{
    // The answers are used in the order in which the dialogs open: the choice, the folder dialog,
    // then the password. The first two press the real button and pass on the result that this gave
    // the dialog.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.findChild<QToolButton*>(QStringLiteral("sichern"))->click();
        return dialog.result();
    });
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
        EXPECT_TRUE(text->text().contains(QStringLiteral("\"Backup_5_3_26\" angelegt."))) << text->text().toStdString();
        dialog.findChild<QPushButton*>(QStringLiteral("weiter"))->click();
        return dialog.result();
    });
    answerPassword(kPassword);
    platform.folderPicker.answers = {backupDir};
    backupAuswahl(&homeScreen);
    // The backup starts after the folder dialog is gone.
    EXPECT_EQ(platform.folderPicker.asked, 0);
    // Gets 10 s instead of the usual 5, as the start of the backup and its whole copy fall into
    // this wait.
    QTRY_COMPARE_WITH_TIMEOUT(barText(homeScreen), successText(), 10000);
    EXPECT_TRUE(QFileInfo::exists(manualTarget() + QStringLiteral("/pupilbox.wisp.aes")));
}

TEST_F(DatenSichernTest, WeeklyBackupIsDueAfterMoreThanTheIntervalInWholeDays)
{
    // 7 days and 23 hours: not yet; the defaults of missing options are written.
    setWeekly(1, kPassword, kNow.addDays(-7).addSecs(-23 * 3600));
    // 7 days and 23 hours are 7 whole days, which is not more than 1 × 7. The rebuild callback
    // runs once all the same, even though no backup is due.
    int rebuilt = 0;
    EXPECT_FALSE(regel([&] { ++rebuilt; }).kopie.has_value());
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(platform.preferences.getInt(QStringLiteral("authenticate_inactivity")), 100000010);
    EXPECT_EQ(platform.preferences.getBool(QStringLiteral("authenticate_start")), false);
    EXPECT_FALSE(QFileInfo::exists(backupDir + QStringLiteral("/Backup_kobrix_5_3_26")));

    // A clock set back: no backup either.
    setWeekly(1, kPassword, kNow.addDays(3));
    // The last backup lies 3 days ahead of the clock, and a negative distance never exceeds the
    // interval.
    EXPECT_FALSE(regel().kopie.has_value());

    // 8 days: a backup, and the cycle starts again at the time it started.
    setWeekly(1, kPassword, kNow.addDays(-8));
    const auto copy = regel().kopie;
    finish(copy);
    QTRY_COMPARE(
        barText(homeScreen),
        QStringLiteral("Die wöchentliche automatische Sicherung wurde durchgeführt in dieses Verzeichnis: \n") +
            QDir::toNativeSeparators(weeklyTarget()));
    EXPECT_TRUE(QFileInfo::exists(weeklyTarget() + QStringLiteral("/pupilbox.wisp.aes")));
    EXPECT_TRUE(QFileInfo::exists(weeklyTarget() + QStringLiteral("/7b§Deutsch_1712345678901234/notenbox.wisp.aes")));
    // The fixed time itself is stored, so the next call counts 0 days and does nothing.
    EXPECT_EQ(lastSicherung(), wisp::Value(RecordDateTime(kNow).toWisp()));
    // Due no longer.
    EXPECT_FALSE(regel().kopie.has_value());
}

TEST_F(DatenSichernTest, WeeklyBackupWithoutPasswordOrOffDoesNothingAndSaysNothing)
{
    // 30 days make the backup long overdue, so only the missing password or the switched-off rule
    // can hold it back.
    const QDateTime last = kNow.addDays(-30);
    setWeekly(1, QString(), last);
    // The obstacle comes back in the result for the caller to use; the bar stays empty, as checked
    // at the end.
    const RegelBackupErgebnis ohnePasswort = regel();
    EXPECT_FALSE(ohnePasswort.kopie.has_value());
    EXPECT_EQ(ohnePasswort.hindernis, QStringLiteral("Die automatische Sicherung ist eingeschaltet, kann aber nicht "
                                                     "laufen: Es ist kein Passwort gesetzt. Bitte setze es in den "
                                                     "Einstellungen."));
    setWeekly(-1, kPassword, last);
    EXPECT_FALSE(regel().kopie.has_value());
    // Missing options read as off.
    platform.preferences.remove(QStringLiteral("backup_zeitraum"));
    EXPECT_FALSE(regel().kopie.has_value());
    // The rule has written the missing option back as -1, so "off" is now stored explicitly.
    EXPECT_EQ(platform.preferences.getInt(QStringLiteral("backup_zeitraum")), -1);
    EXPECT_TRUE(QDir(backupDir).isEmpty());
    EXPECT_EQ(barTextsDuring(homeScreen, 50), QStringList());
    // The old time stays, so the backup is due at once when the obstacle is gone.
    EXPECT_EQ(lastSicherung(), wisp::Value(RecordDateTime(last).toWisp()));
}

TEST_F(DatenSichernTest, WeeklyBackupWithAFailingFileKeepsLastSicherung)
{
    addFailingFile();
    const QDateTime last = kNow.addDays(-8);
    setWeekly(1, kPassword, last);
    // The backup is due and starts, so the copy exists; it fails later, at the file that cannot be
    // written.
    const auto copy = regel().kopie;
    finish(copy);
    const QStringList shown = barTextsDuring(homeScreen, 1600);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(copyFailureMessage(QString())));
    // Had the time moved on, the failed week would count as done. As it is, the next check finds 8
    // days and tries again.
    EXPECT_EQ(lastSicherung(), wisp::Value(RecordDateTime(last).toWisp()));
    EXPECT_TRUE(QDir(backupDir).isEmpty()) << filesBelow(backupDir).join(u'|').toStdString();
}

} // namespace

namespace {

TEST_F(DatenSichernTest, WeeklyRuleLogsWhatGoesWrongInsteadOfThrowing)
{
    // Makes the backup due, so the rule gets as far as working out the year's folder.
    setWeekly(1, kPassword, kNow.addDays(-8));
    // A stored key that would lead out of the data root.
    wisp::Wisp().openBox("pfadbox").put("aktSchuljahr", "../anderswo");
    // The rule still gives its answer, an empty one. A missing answer would fail inside regel().
    EXPECT_FALSE(regel().kopie.has_value());
    EXPECT_EQ(log.linesWith(QStringLiteral("Unhandled Async Error: ")).size(), 1);
    EXPECT_TRUE(QDir(backupDir).isEmpty());
}

} // namespace

namespace {

// The backup folder lies on a small file system of its own, mounted by the
// parent test below; the year does not fit into what is left of it.
TEST_F(DatenSichernTest, DISABLED_FullDiskChild)
{
    // Replaces the fixture's folder by the small disk. Started without its parent, the test stops
    // at the assertion below.
    backupDir = qEnvironmentVariable("KOBRIX_SMALL_DISK");
    ASSERT_FALSE(backupDir.isEmpty());
    // 8 files of 64 KiB are 512 KiB: far too much for the 32 KiB left free, but little enough to
    // fit into the 1 MiB disk when the retry comes.
    for (int i = 0; i < 8; ++i)
        writeFile(yearFolder() + QStringLiteral("/gross%1.wisp").arg(i), randomBytes(64 * 1024, quint32(i)));
    // Fill the disk up to 32 KiB.
    const QString filler = backupDir + QStringLiteral("/fueller");
    QStorageInfo disk(backupDir);
    // With exactly 1 MiB free this would write 1048576 - 32768 = 1015808 bytes. The year's files
    // lie outside this disk and do not count.
    writeFile(filler, QByteArray(int(disk.bytesAvailable()) - 32 * 1024, 'x'));

    // One entry for the failing backup and one for the retry.
    platform.folderPicker.answers = {backupDir, backupDir};
    answerPassword(kPassword);
    const auto copy = windowsSichern();
    finish(copy);
    const QStringList shown = barTextsDuring(homeScreen, 1600);
    ASSERT_FALSE(shown.isEmpty());
    // The number of messages is left open, but each one has to be the failure; a success text
    // among them would fail here.
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith(copyFailureMessage(QString()))) << text.toStdString();
    // The filler is the only entry left: both the incomplete year and the day's folder have been
    // taken away again.
    EXPECT_EQ(QDir(backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("fueller")});

    // Space freed: the retry of the same day is made in full.
    dismissBar(homeScreen);
    QFile::remove(filler);
    answerPassword(kPassword);
    const auto retry = windowsSichern();
    finish(retry);
    QTRY_COMPARE(barText(homeScreen), successText());
    // The last of the eight large files, so the retry did not stop part of the way.
    EXPECT_TRUE(QFileInfo::exists(manualTarget() + QStringLiteral("/gross7.wisp.aes")));
    EXPECT_FALSE(QFileInfo::exists(unvollstaendigPath(manualTarget())));
}

TEST_F(DatenSichernTest, BackupOntoAFullDiskLeavesNothingAndARetryAfterFreeingSpaceWorks)
{
    // A tmpfs of 1 MiB in a mount namespace of the child alone.
    const QString mountPoint = dir.path() + QStringLiteral("/klein");
    QDir().mkpath(mountPoint);
    QProcess child;
    // unshare -m gives the child its own mount namespace, so the small disk is not seen by other
    // processes and goes away with the child.
    child.setProgram(QStringLiteral("unshare"));
    // The "sh" after the script fills $0, which makes the mount point $1 and this test program $2.
    // A mount that fails ends with 77, to be told from a failed test. exec replaces the shell, so
    // otherwise the exit code is the test program's own.
    child.setArguments({QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$1\" 2>/dev/null || exit 77; exec \"$2\" "
                                       "--gtest_filter=DatenSichernTest.DISABLED_FullDiskChild "
                                       "--gtest_also_run_disabled_tests"),
                        QStringLiteral("sh"), mountPoint, QCoreApplication::applicationFilePath()});
    // Starts from the present environment, so the child keeps its PATH and display settings and
    // gains the one variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOBRIX_SMALL_DISK"), mountPoint);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    if (!child.waitForStarted(10000))
        GTEST_SKIP() << "unshare is not available";
    ASSERT_TRUE(child.waitForFinished(120000));
    // Systems or users that may not mount a tmpfs skip the test instead of failing it.
    if (child.exitCode() == 77)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(childPassed(child));
}

// Makes a large year and starts its backup, then waits to be killed.
TEST_F(DatenSichernTest, DISABLED_KilledChild)
{
    backupDir = qEnvironmentVariable("KOBRIX_KILL_DIR");
    ASSERT_FALSE(backupDir.isEmpty());
    // 64 files of 512 KiB make 32 MiB, which keeps the copy busy long enough for the parent to see
    // the first files and kill it before the last.
    for (int i = 0; i < 64; ++i)
        writeFile(yearFolder() + QStringLiteral("/gross%1.wisp").arg(i), randomBytes(512 * 1024, quint32(i)));
    platform.folderPicker.answers = {backupDir};
    answerPassword(kPassword);
    const auto copy = windowsSichern();
    // Without a running copy there would be nothing to interrupt, and the child ends at once. The
    // parent notices that and stops waiting.
    ASSERT_TRUE(copy.has_value());
    // Keeps the event loop running, and with it the backup, until the kill arrives. If none comes,
    // the child ends by itself after 60 s.
    QTest::qWait(60000);
}

} // namespace
