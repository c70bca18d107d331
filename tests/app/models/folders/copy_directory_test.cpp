/*
 * Runs copyDirectory on real folder trees in a temporary directory and compares what ends up on
 * disk. Mode 1 encrypts a tree into .aes files and mode -1 turns such a tree back. A file that
 * fails leaves the call running and comes back as text, with a message callback for each failure,
 * while a copy that cannot start or cannot create a folder throws CopyDirectoryError. The tests
 * build their source with makeYear, and those for decryption first encrypt it to get a backup. The
 * async test checks the same outcomes through a worker thread and callbacks.
 */
#include "app/test_files.h"
#include "models/folders/copy_directory.h"
#include "platform/aes_crypt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QString kPassword = QStringLiteral("Sicher!2024");

class CopyDirectoryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test writes to a path that
    // was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& rel) const { return m_dir.filePath(rel); }
    // mkpath creates missing parents and accepts a folder that already exists, so one call can set
    // up a nested path such as Blockzeiten/SJ24_25.
    QString makeDir(const QString& rel) const
    {
        QDir().mkpath(path(rel));
        return path(rel);
    }

    // A school-year folder below a folder whose name holds "lock", with lock
    // files, an empty box, the part of a damaged box kept aside, class
    // folders, an empty folder and deep nesting.
    QString makeYear()
    {
        // The parent's name contains "lock", so a lock-file filter that looked at the whole path
        // would drop the entire tree.
        const QString year = makeDir(QStringLiteral("Blockzeiten/SJ24_25"));
        // Sizes mix whole multiples of the 16-byte AES block (16, and 123456 = 7716 * 16) with
        // others such as 5000 and 33, so full and partial last blocks both go through the round
        // trip.
        writeFile(year + QStringLiteral("/klassenbox.wisp"), randomBytes(5000, 1));
        writeFile(year + QStringLiteral("/klassenbox.lock"), QByteArray());
        writeFile(year + QStringLiteral("/tempbox.wisp"), QByteArray());
        // The name holds "lock" but does not end in .lock, and the tests expect it to be copied.
        writeFile(year + QStringLiteral("/blocklist.wisp"), randomBytes(70, 2));
        // With ".aes" in the middle this becomes a.aes.b.aes when encrypted. Decryption cuts at
        // the first ".aes", so it comes back as just "a".
        writeFile(year + QStringLiteral("/a.aes.b"), randomBytes(33, 3));
        writeFile(year + QStringLiteral("/K1/pupilbox.wisp"), randomBytes(123456, 4));
        // This lock file has content, so it must be left out because of its name and not because
        // it is empty.
        writeFile(year + QStringLiteral("/K1/pupilbox.lock"), "x");
        writeFile(year + QStringLiteral("/K1/pupilbox.wisp.damaged-20261226-101500"), randomBytes(40, 7));
        writeFile(year + QStringLiteral("/K2/notenbox.wisp"), randomBytes(16, 5));
        writeFile(year + QStringLiteral("/d1/d2/d3/d4/d5/deep.wisp"), randomBytes(999, 6));
        QDir().mkpath(year + QStringLiteral("/leer"));
        return year;
    }

    // Each test gets its own fixture object and so its own directory, which is deleted with its
    // contents when the test ends.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CopyDirectoryTest, EncryptsTheTreeAndDecryptsItBack)
{
    const QString year = makeYear();
    const QString backup = makeDir(QStringLiteral("Backup_1_2_25/SJ24_25"));
    QStringList messages;
    const auto collect = [&](const QString& m) { messages << m; };

    // QString() equals any empty string, so this means that no file failed.
    EXPECT_EQ(copyDirectory(year, backup, kPassword, 1, collect), QString());
    EXPECT_TRUE(messages.isEmpty());
    // The part of a damaged box kept aside travels with its box.
    const QStringList encrypted{
        QStringLiteral("K1/pupilbox.wisp.aes"), QStringLiteral("K1/pupilbox.wisp.damaged-20261226-101500.aes"),
        QStringLiteral("K2/notenbox.wisp.aes"), QStringLiteral("a.aes.b.aes"),
        QStringLiteral("blocklist.wisp.aes"),   QStringLiteral("d1/d2/d3/d4/d5/deep.wisp.aes"),
        QStringLiteral("klassenbox.wisp.aes")};
    // The comparison depends on order: capitals sort before small letters, so K1 and K2 come
    // before a. It also proves that both lock files and the empty tempbox.wisp were left out.
    EXPECT_EQ(filesBelow(backup), encrypted);
    // The file list does not show folders, so the empty one needs a check of its own.
    EXPECT_TRUE(QFileInfo(backup + QStringLiteral("/leer")).isDir());
    // The four leading bytes tell encrypted output from a plain copy that merely got the new
    // ending.
    EXPECT_TRUE(readFile(backup + QStringLiteral("/klassenbox.wisp.aes")).startsWith("AES\x02"));

    const QString restored = makeDir(QStringLiteral("root/SJ24_25_v1"));
    EXPECT_EQ(copyDirectory(backup, restored, kPassword, -1, collect), QString());
    const QStringList plain{
        QStringLiteral("K1/pupilbox.wisp"), QStringLiteral("K1/pupilbox.wisp.damaged-20261226-101500"),
        QStringLiteral("K2/notenbox.wisp"), QStringLiteral("a"),
        QStringLiteral("blocklist.wisp"),   QStringLiteral("d1/d2/d3/d4/d5/deep.wisp"),
        QStringLiteral("klassenbox.wisp")};
    // Stops here if the names differ, since the loop below reads each of these files and compares
    // it with its source.
    ASSERT_EQ(filesBelow(restored), plain);
    for (const QString& rel : plain) {
        // Maps the shortened name back to its source; the other files keep their names through the
        // round trip.
        const QString original = rel == QStringLiteral("a") ? QStringLiteral("a.aes.b") : rel;
        EXPECT_EQ(readFile(restored + QLatin1Char('/') + rel), readFile(year + QLatin1Char('/') + original))
            << rel.toStdString();
    }
    // The same list collected from both calls, so neither encrypting nor decrypting reported
    // anything.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CopyDirectoryTest, OtherModesCopyNothing)
{
    const QString year = makeYear();
    const QString target = makeDir(QStringLiteral("target"));
    // A file already in the target shows that these modes neither add to the folder nor clear it.
    writeFile(target + QStringLiteral("/keep"), "k");
    for (int mode : {0, 2, -2}) {
        EXPECT_EQ(copyDirectory(year, target, kPassword, mode), QString());
        EXPECT_EQ(filesBelow(target), QStringList{QStringLiteral("keep")});
    }
    // Leaving the mode out copies nothing either, so a caller has to pass 1 or -1 to get a copy.
    EXPECT_EQ(copyDirectory(year, target, kPassword), QString());
    EXPECT_EQ(filesBelow(target), QStringList{QStringLiteral("keep")});
}

TEST_F(CopyDirectoryTest, EncryptGoesOnPastFailuresAndReportsThemFromEveryLevel)
{
    const QString year = makeYear();
    const QString backup = makeDir(QStringLiteral("backup"));
    // Existing targets at the top and in K1 block one file on each of two levels, which shows
    // whether a failure in a subfolder reaches the caller.
    writeFile(backup + QStringLiteral("/klassenbox.wisp.aes"), "old top");
    writeFile(backup + QStringLiteral("/K1/pupilbox.wisp.aes"), "old class");
    QStringList messages;

    const QString result = copyDirectory(year, backup, kPassword, 1, [&](const QString& m) { messages << m; });

    EXPECT_TRUE(result.contains(QStringLiteral("existiert bereits"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("pupilbox.wisp.aes"))) << "the class failure is the last one";
    // Two blocked files give two messages, although the call returns a single text.
    ASSERT_EQ(messages.size(), 2);
    for (const QString& m : messages)
        EXPECT_TRUE(m.startsWith(QStringLiteral("Bei der Sicherung ist etwas schiefgelaufen. Möglicherweise ist "
                                                "die Sicherung nicht vollständig.\nFehler: ")));
    // A target that exists is refused, not overwritten, so an older backup keeps its bytes.
    EXPECT_EQ(readFile(backup + QStringLiteral("/klassenbox.wisp.aes")), QByteArray("old top"));
    EXPECT_EQ(readFile(backup + QStringLiteral("/K1/pupilbox.wisp.aes")), QByteArray("old class"));
    // Files in the same folder as a failure, in sibling folders and five levels down are still
    // written.
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/K2/notenbox.wisp.aes")));
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/d1/d2/d3/d4/d5/deep.wisp.aes")));
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/blocklist.wisp.aes")));
}

TEST_F(CopyDirectoryTest, DecryptFailureRemovesOnlyThatFoldersTarget)
{
    const QString year = makeYear();
    const QString backup = makeDir(QStringLiteral("backup"));
    // The cases below all decrypt this backup, so it must be complete before they mean anything.
    ASSERT_EQ(copyDirectory(year, backup, kPassword, 1), QString());

    // Wrong password: the whole target goes.
    const QString wrong = makeDir(QStringLiteral("wrong"));
    const QString wrongResult = copyDirectory(backup, wrong, kPassword + QStringLiteral("?"), -1);
    EXPECT_TRUE(wrongResult.contains(QStringLiteral("Passwort")));
    // Even the target folder that existed before the call is removed, so a failed restore leaves
    // no half-filled folder.
    EXPECT_FALSE(QFileInfo::exists(wrong));

    // A damaged class file: that class's folder goes, the rest is restored.
    QByteArray damaged = readFile(backup + QStringLiteral("/K1/pupilbox.wisp.aes"));
    // Flips the lowest bit of the middle byte, which changes it whatever its value. The file holds
    // over 123456 bytes, so the damage lies far from its start and its end.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
    QFile::remove(backup + QStringLiteral("/K1/pupilbox.wisp.aes"));
    writeFile(backup + QStringLiteral("/K1/pupilbox.wisp.aes"), damaged);
    const QString partial = makeDir(QStringLiteral("partial"));
    const QString partialResult = copyDirectory(backup, partial, kPassword, -1);
    EXPECT_FALSE(partialResult.isEmpty());
    // K1 also holds the intact part kept aside, but one bad file removes the whole folder of its
    // level.
    EXPECT_FALSE(QFileInfo::exists(partial + QStringLiteral("/K1")));
    EXPECT_EQ(readFile(partial + QStringLiteral("/K2/notenbox.wisp")),
              readFile(year + QStringLiteral("/K2/notenbox.wisp")));
    EXPECT_TRUE(QFileInfo::exists(partial + QStringLiteral("/klassenbox.wisp")));
    EXPECT_TRUE(QFileInfo::exists(partial + QStringLiteral("/d1/d2/d3/d4/d5/deep.wisp")));

    // A stray plain file is fed to the decryptor and makes its level fail.
    writeFile(backup + QStringLiteral("/K2/desktop.ini"), "[.ShellClassInfo]");
    const QString stray = makeDir(QStringLiteral("stray"));
    // K2 is the source itself here, so the level that fails is the top one and its target, stray,
    // must go.
    EXPECT_FALSE(copyDirectory(backup + QStringLiteral("/K2"), stray, kPassword, -1).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stray));

    // A destination that exists fails the level without touching the file.
    const QString existing = makeDir(QStringLiteral("existing"));
    writeFile(existing + QStringLiteral("/klassenbox.wisp"), "mine");
    EXPECT_TRUE(copyDirectory(backup, existing, kPassword, -1).contains(QStringLiteral("existiert bereits")));
    // The cleanup takes the target folder with everything in it, including what was there before
    // the call. Decrypt into a fresh folder.
    EXPECT_FALSE(QFileInfo::exists(existing));
}

TEST_F(CopyDirectoryTest, FailsAsAWholeBeforeTouchingFiles)
{
    const QString year = makeYear();
    const QString target = makeDir(QStringLiteral("target"));
    // An empty password is refused in both directions by an exception, not by the returned text
    // that reports single files.
    EXPECT_THROW(copyDirectory(year, target, QString(), 1), CopyDirectoryError);
    EXPECT_THROW(copyDirectory(year, target, QString(), -1), CopyDirectoryError);
    // Checked after both calls: the exception came before any file was written.
    EXPECT_TRUE(filesBelow(target).isEmpty());
    EXPECT_THROW(copyDirectory(path(QStringLiteral("missing")), target, kPassword, 1), CopyDirectoryError);
    // A subfolder whose name is taken by a file in the target cannot be created.
    writeFile(target + QStringLiteral("/K1"), "file in the way");
    // Unlike a blocked file, a folder that cannot be created ends the whole copy with an
    // exception.
    EXPECT_THROW(copyDirectory(year, target, kPassword, 1), CopyDirectoryError);
}

TEST_F(CopyDirectoryTest, TargetInsideTheSourceIsNotCopiedIntoItself)
{
    const QString source = makeDir(QStringLiteral("data"));
    writeFile(source + QStringLiteral("/f.wisp"), "abc");
    // The target lies two levels below the source. A walk that entered it would pick up its own
    // output and encrypt it again, as f.wisp.aes.aes.
    const QString target = makeDir(QStringLiteral("data/Backup/SJ"));
    EXPECT_EQ(copyDirectory(source, target, kPassword, 1), QString());
    EXPECT_EQ(filesBelow(target), QStringList{QStringLiteral("f.wisp.aes")});
}

TEST_F(CopyDirectoryTest, AsyncRunsOnAWorkerAndAnswersOnTheUiThread)
{
    const QString year = makeYear();
    const QString backup = makeDir(QStringLiteral("backup"));
    // One blocked file makes exactly one message due, so the message callback has something to
    // deliver.
    writeFile(backup + QStringLiteral("/klassenbox.wisp.aes"), "old");
    QObject context;
    QStringList messages;
    std::optional<CopyDirectoryResult> result;
    // Both stay null until a callback runs, so the thread checks below also fail if one was never
    // called.
    QThread* answeredOn = nullptr;
    QThread* messagedOn = nullptr;

    auto future = copyDirectoryAsync(
        &context, year, backup, kPassword, 1,
        [&](const CopyDirectoryResult& r) {
            result = r;
            answeredOn = QThread::currentThread();
        },
        [&](const QString& m) {
            messages << m;
            messagedOn = QThread::currentThread();
        });
    QElapsedTimer timer;
    timer.start();
    // The callbacks reach this thread through its event loop, so the test must process events and
    // cannot simply wait on the future. After 20 seconds it gives up instead of hanging.
    while (!result && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(future.isFinished());
    // A single failed file shows up in text, and error stays empty.
    EXPECT_FALSE(result->error.has_value());
    EXPECT_TRUE(result->text.contains(QStringLiteral("existiert bereits")));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(messagedOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/K1/pupilbox.wisp.aes")));

    // A copy that fails as a whole reports the error instead of a text.
    std::optional<CopyDirectoryResult> failed;
    // No message callback is passed here, so it is optional. The empty password makes the worker's
    // copy fail as a whole.
    copyDirectoryAsync(&context, year, backup, QString(), 1, [&](const CopyDirectoryResult& r) { failed = r; });
    timer.restart();
    while (!failed && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->error.has_value());

    // Once the context is gone, neither callback runs, and the copy still finishes.
    auto gone = std::make_unique<QObject>();
    bool called = false;
    const QString again = makeDir(QStringLiteral("again"));
    // The blocked file makes a message due as well as the result, so both callbacks would have a
    // reason to run.
    writeFile(again + QStringLiteral("/klassenbox.wisp.aes"), "old");
    auto orphan = copyDirectoryAsync(
        gone.get(), year, again, kPassword, 1, [&](const CopyDirectoryResult&) { called = true; },
        [&](const QString&) { called = true; });
    // No events are processed between the start and this line, so neither callback can have run on
    // this thread before the context goes.
    gone.reset();
    // Waits for the worker, so that the checks see a finished copy and anything it queued is
    // already there.
    orphan.waitForFinished();
    // Gives a call that is still queued the chance to run; without this, called would stay false
    // for the wrong reason.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(QFileInfo::exists(again + QStringLiteral("/K1/pupilbox.wisp.aes")));
}

TEST_F(CopyDirectoryTest, DecryptSkipsNamesThatWouldBeTheFolderOrItsParent)
{
    const QString year = makeYear();
    const QString backup = makeDir(QStringLiteral("Backup_1_2_25/SJ24_25"));
    ASSERT_EQ(copyDirectory(year, backup, kPassword, 1), QString());
    // Listed before the bad names are added, so it holds just the files that must be restored.
    const QStringList good = filesBelow(backup);
    // Cut at ".aes" these become an empty name, "." and "..": the folder itself twice, and the
    // parent of K1.
    const QStringList bad{QStringLiteral(".aes"), QStringLiteral("..aes"), QStringLiteral("K1/...aes")};
    for (const QString& name : bad)
        ASSERT_TRUE(QFile::copy(backup + QStringLiteral("/klassenbox.wisp.aes"), backup + u'/' + name));

    const QString restored = makeDir(QStringLiteral("SJ24_25_v1"));
    QStringList messages;
    // A skipped name is reported through the callback but is not a failure: the text stays empty
    // and the restored folder is kept.
    EXPECT_EQ(copyDirectory(backup, restored, kPassword, -1, [&](const QString& m) { messages << m; }), QString());
    QStringList expected;
    for (const QString& name : good) {
        // Repeats the rule of decryption, a cut at the first ".aes": a.aes.b.aes gives "a".
        const qsizetype aes = name.indexOf(QStringLiteral(".aes"));
        expected << name.left(aes);
    }
    expected.sort();
    EXPECT_EQ(filesBelow(restored), expected);
    QStringList named;
    for (const QString& name : bad)
        named << skippedFileMessage(backup + u'/' + name);
    // Both lists are sorted because the order in which files are skipped does not matter.
    messages.sort();
    named.sort();
    EXPECT_EQ(messages, named);
    // Nothing was written beside the restored folder.
    EXPECT_EQ(
        QDir(path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("Backup_1_2_25"), QStringLiteral("Blockzeiten"), QStringLiteral("SJ24_25_v1")}));
}
