/*
 * Checks the permission bits of what the program writes, under a umask that would let others read.
 * The fixture test goes through logging, backup, restore, settings and deletion, and then walks
 * the resulting folders for entries open to others. The remaining tests call the helpers directly:
 * which existing modes are kept, how a whole tree is narrowed, and what the process protection
 * sets. The umask belongs to the whole process, so each change here is paired with a restore.
 */
#include "app/models/backup/backup_fixture.h"
#include "models/backup/daten_laden.h"
#include "models/backup/daten_sichern.h"
#include "models/folders/create_schuljahr.h"
#include "platform/private_files.h"
#include "platform/process_protection.h"
#include "platform/settings_preferences.h"

#include <QDirIterator>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// The usual umask of a desktop session, which lets others read: what the
// program creates must be private all the same.
class OpenUmask {
protected:
    // With 022 a plain create gives files 0644 and folders 0755, so a private mode can't come from
    // the umask of the test session.
    OpenUmask() : m_previous(::umask(022)) {}
    ~OpenUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// OpenUmask is the first base, so it is constructed before the backup fixture and destroyed after
// it. What the fixture creates is therefore made under the open umask too.
class PrivateFilesTest : private OpenUmask, public BackupFixture {
protected:
    // The entries at and below `top` that others may use, with their modes.
    static QStringList openToOthers(const QString& top)
    {
        QStringList found;
        const auto check = [&](const QString& path) {
            // lstat looks at the entry itself, not at the target of a link. A mode of 0644 leaves
            // 044 after the mask and is listed as "644" in octal; 0600 leaves 0 and is not listed.
            // An entry that can't be examined is listed as well, so it can't pass unnoticed.
            struct stat st {};
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                found << path + QStringLiteral(" missing");
            else if (st.st_mode & 077)
                found << path + QStringLiteral(" %1").arg(st.st_mode & 0777, 0, 8);
        };
        // The iterator yields what lies below the folder but not the folder itself.
        check(top);
        // Hidden and System bring in dot files and special entries, which a default listing leaves
        // out.
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            check(it.next());
        return found;
    }
};

} // namespace

TEST_F(PrivateFilesTest, EverythingTheProgramMakesIsForItsUserOnly)
{
    // The first start, a school year with a class (fixture), the log.
    const QString support = dir.path() + QStringLiteral("/support/kobrix");
    setupLogging(support);
    appLogger().info(QStringLiteral("Start"));
    // A manual backup of it.
    platform.folderPicker.answers = {backupDir, backupDir};
    // The password is queued before the action that will ask for it.
    answerPassword(kPassword);
    const auto copy = windowsSichern();
    finish(copy);
    EXPECT_TRUE(copy->result().text.isEmpty());
    const QStringList backups = QDir(backupDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Stops here when there isn't exactly one backup, because its name is needed for the paths
    // below.
    ASSERT_EQ(backups.size(), 1);
    const QString backup = backupDir + u'/' + backups[0];
    // Its restore.
    toStartScreen();
    platform.folderPicker.answers = {backup + u'/' + kYear};
    answerPassword(kPassword);
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // result. The wait is for the outer one, so a cancelled restore ends it at once and fails in
    // the next check.
    std::optional<std::optional<LadenErgebnis>> restored;
    windowsLadenEinzelschuljahr([&](const std::optional<LadenErgebnis>& e) { restored = e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.has_value(); }, 20000));
    ASSERT_TRUE(*restored);
    EXPECT_EQ((*restored)->ausgang, LadenErgebnis::Ausgang::Geladen);
    const QString restoredYear = yearFolder(QStringLiteral("SJ24_25_v1"));
    ASSERT_TRUE(QFileInfo::exists(restoredYear + QStringLiteral("/pupilbox.wisp")));
    // The settings file.
    const QString conf = dir.path() + QStringLiteral("/config/kobrix/kobrix.conf");
    {
        // The block ends the life of the settings object before the file is looked for.
        SettingsPreferences settings(conf);
        settings.setValue(QStringLiteral("theme"), QStringLiteral("hell"));
    }
    ASSERT_TRUE(QFileInfo::exists(conf));
    // A school year deleted into the trash.
    deleteSchuljahr(kYear);
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/Papierkorb/xxxSJ24_25/pupilbox.wisp.aes")));

    // Makes sure the walks below have something to find: a folder that lacks these entries could
    // give an empty list without proving anything.
    for (const QString& path : QStringList{root + QStringLiteral("/schuljahrbox.wisp"), restoredYear,
                                           support + QStringLiteral("/app.log"), backup + u'/' + kYear})
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(openToOthers(root), QStringList());
    EXPECT_EQ(openToOthers(backup), QStringList());
    EXPECT_EQ(openToOthers(dir.path() + QStringLiteral("/support")), QStringList());
    EXPECT_EQ(openToOthers(dir.path() + QStringLiteral("/config")), QStringList());
}

TEST(PrivateFiles, WhatExistedKeepsItsModeExceptBoxFilesOpenedForWriting)
{
    const mode_t previous = ::umask(022);
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("geteilt"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    // Under the umask 022 the existing files start with 0644, which makes a later change visible.
    writeFile(shared + QStringLiteral("/kobrix.conf"), "[General]\n");
    writeFile(shared + QStringLiteral("/alt.wisp"), "");
    const auto mode = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    };
    // Both missing levels have to be created as 0700, while the existing parent keeps 0755.
    EXPECT_TRUE(makePrivatePath(shared + QStringLiteral("/neu/tiefer")));
    {
        SettingsPreferences settings(shared + QStringLiteral("/kobrix.conf"));
        settings.setValue(QStringLiteral("theme"), QStringLiteral("hell"));
    }
    // Opening for writing is what narrows an existing box file, here from 0644 to 0600, even
    // though nothing is written.
    wisp::posixFileSystem().open(QString(shared + QStringLiteral("/alt.wisp")).toStdString(),
                                 wisp::FileSystem::OpenMode::ReadWrite);
    ::umask(previous);

    EXPECT_EQ(mode(shared), 0755u);
    EXPECT_EQ(mode(shared + QStringLiteral("/kobrix.conf")), 0644u);
    EXPECT_EQ(mode(shared + QStringLiteral("/neu")), 0700u);
    EXPECT_EQ(mode(shared + QStringLiteral("/neu/tiefer")), 0700u);
    EXPECT_EQ(mode(shared + QStringLiteral("/alt.wisp")), 0600u);
}

// What an older version or a looser umask made: the user's folders and
// files lose the bits for others; links and what they point at stay as
// they are.
TEST(PrivateFiles, MakeTreePrivateTakesTheBitsForOthersAndFollowsNoLink)
{
    QTemporaryDir dir;
    const QString top = dir.filePath(QStringLiteral("daten"));
    const QString outsideFile = dir.filePath(QStringLiteral("draussen"));
    const QString outsideFolder = dir.filePath(QStringLiteral("anderswo"));
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/SJ1/7b")));
    ASSERT_TRUE(QDir().mkpath(outsideFolder));
    writeFile(top + QStringLiteral("/schuljahrbox.wisp"), "x");
    writeFile(top + QStringLiteral("/SJ1/7b/notenbox.wisp"), "y");
    writeFile(top + QStringLiteral("/SJ1/werkzeug"), "z");
    writeFile(outsideFile, "o");
    // The links lie inside the tree and their targets outside it. A walk that followed them would
    // change the modes of the targets, which are checked at the end.
    ASSERT_TRUE(QFile::link(outsideFile, top + QStringLiteral("/SJ1/dateiverweis")));
    ASSERT_TRUE(QFile::link(outsideFolder, top + QStringLiteral("/SJ1/7b/ordnerverweis")));
    // Keeps the special bits in the comparison as well, so the expected modes are exact.
    const auto lmode = [](const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    const QList<std::pair<QString, mode_t>> before{
        {top, 0755},
        {top + QStringLiteral("/SJ1"), 0755},
        {top + QStringLiteral("/SJ1/7b"), 0775},
        {top + QStringLiteral("/schuljahrbox.wisp"), 0644},
        {top + QStringLiteral("/SJ1/7b/notenbox.wisp"), 0664},
        {top + QStringLiteral("/SJ1/werkzeug"), 0755},
        {outsideFile, 0644},
        {outsideFolder, 0755},
    };
    // chmod is not subject to the umask, so the starting modes are the same in every session.
    for (const auto& [path, mode] : before)
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();

    EXPECT_EQ(makeTreePrivate(top), QStringList());

    // Same order as the list above. The owner's bits stay and the rest go: 0775 becomes 0700, 0664
    // becomes 0600, and the executable file with 0755 keeps its execute bit as 0700. The last two
    // are the link targets, unchanged.
    const QList<mode_t> after{0700, 0700, 0700, 0600, 0600, 0700, 0644, 0755};
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(lmode(before[i].first), after[i]) << before[i].first.toStdString();
    EXPECT_EQ(makeTreePrivate(dir.filePath(QStringLiteral("fehlt"))), QStringList());
}

TEST(ProcessProtection, NoCoreDumpAndPrivateFilesFromTheStart)
{
    const mode_t previous = ::umask(022);
    protectProcess();
    // The umask can only be read by setting it, so this one call returns what protectProcess()
    // left and also puts the earlier value back.
    EXPECT_EQ(::umask(previous), mode_t(077));
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    EXPECT_EQ(core.rlim_cur, rlim_t(0));
    // With the hard limit at 0 too, an unprivileged process can't raise the soft limit again.
    EXPECT_EQ(core.rlim_max, rlim_t(0));
}
