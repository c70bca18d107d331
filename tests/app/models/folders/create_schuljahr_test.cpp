#include "app/support/folder_fixture.h"
#include "app/test_files.h"
#include "models/folders/change_to_class.h"
#include "models/folders/create_schuljahr.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/folders/trash_password.h"
#include "models/records/klasse_data.h"
#include "platform/aes_crypt.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QString kYear = QStringLiteral("SJ24_25");
const QString k7b = QStringLiteral("7b§Deutsch_1712345678901234");

class DeleteSchuljahrTest : public FolderFixture {
protected:
    // Opens the school year and one of its classes, then goes to the start
    // screen, whose form deletes the record before it calls deleteSchuljahr.
    void openYearThenStartScreen()
    {
        if (!wisp::Wisp().isBoxOpen("schuljahrbox"))
            firstStart({});
        addSchuljahr(kYear);
        changeToSchuljahr(schuljahr(kYear), nullptr, timer);
        auto k = std::make_shared<KlasseData>();
        k->klassenID = k7b;
        wisp::Wisp().box<KlasseData>("klassenbox").put(k7b.toStdString(), k);
        changeToClass(nullptr, k, timer);
        ASSERT_EQ(home(), yearFolder(kYear) + u'/' + k7b);
        backToStartScreen();
        wisp::Wisp().box<SchuljahrData>("schuljahrbox").deleteKey(kYear.toStdString());
    }

    QString trash(const QString& name) const { return root + QStringLiteral("/Papierkorb/") + name; }
};

} // namespace

TEST_F(DeleteSchuljahrTest, EncryptedTrashCopyThenTheFolderIsGoneAndTheRootBoxesAreOpen)
{
    const Names rootBoxes{"stundentafelbox", "pfadboxstart", "schuljahrbox"};
    const QStringList expectedTrash{QStringLiteral("xxxSJ24_25"), QStringLiteral("xxxSJ24_25_1"),
                                    QStringLiteral("xxxSJ24_25_2")};
    for (int round = 0; round < 3; ++round) {
        openYearThenStartScreen();
        EXPECT_EQ(text(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr")), kYear.toStdString());
        // Every non-empty box file of the year and its class, encrypted; no lock files.
        QStringList expected;
        for (const QString& f : filesBelow(yearFolder(kYear)))
            if (!f.endsWith(QStringLiteral(".lock")) && QFileInfo(yearFolder(kYear) + u'/' + f).size() > 0)
                expected << f + QStringLiteral(".aes");
        ASSERT_TRUE(expected.contains(k7b + QStringLiteral("/settingsboxklasse.wisp.aes")));

        deleteSchuljahr(kYear);

        EXPECT_FALSE(QFileInfo::exists(yearFolder(kYear)));
        EXPECT_EQ(QDir(root + QStringLiteral("/Papierkorb")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  expectedTrash.mid(0, round + 1));
        EXPECT_EQ(openBoxes(), rootBoxes);
        EXPECT_EQ(home(), root);
        EXPECT_TRUE(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr").isNull());
        // The root's bell schedule is back for the next school year.
        EXPECT_EQ(wisp::Wisp().box<StundentafelEintrag>("stundentafelbox").length(), 3u);

        EXPECT_EQ(filesBelow(trash(expectedTrash[round])).join(u' ').toStdString(), expected.join(u' ').toStdString());
    }
}

TEST_F(DeleteSchuljahrTest, TrashCopyIsEncryptedWithThePasswordSetting)
{
    AesCrypt crypt;

    openYearThenStartScreen();
    deleteSchuljahr(kYear);
    crypt.setPassword(QStringLiteral("KiwiTrellis2Ox9")); // the default
    EXPECT_NO_THROW(crypt.decryptFileToFile(trash(QStringLiteral("xxxSJ24_25/pfadbox.wisp.aes")),
                                            dir.filePath(QStringLiteral("a"))));

    platform.preferences.setString(QString::fromLatin1(kTrashPasswordKey), QStringLiteral("Anders-2025!"));
    EXPECT_EQ(trashPassword(), QStringLiteral("Anders-2025!"));
    openYearThenStartScreen();
    deleteSchuljahr(kYear);
    EXPECT_THROW(crypt.decryptFileToFile(trash(QStringLiteral("xxxSJ24_25_1/pfadbox.wisp.aes")),
                                         dir.filePath(QStringLiteral("b"))),
                 AesCryptError);
    crypt.setPassword(QStringLiteral("Anders-2025!"));
    EXPECT_NO_THROW(crypt.decryptFileToFile(trash(QStringLiteral("xxxSJ24_25_1/pfadbox.wisp.aes")),
                                            dir.filePath(QStringLiteral("c"))));
    // The plain box file holds the school year's key.
    EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("c"))).contains("SJ24_25"));
}

// The part of a damaged box kept aside goes into the trash copy like the box.
TEST_F(DeleteSchuljahrTest, TrashCopyHoldsThePartsOfDamagedBoxesKeptAside)
{
    openYearThenStartScreen();
    const QString side = k7b + QStringLiteral("/notenbox.wisp.damaged-20261226-101500");
    const QByteArray kept = randomBytes(777, 3);
    writeFile(yearFolder(kYear) + u'/' + side, kept);

    deleteSchuljahr(kYear);

    AesCrypt crypt;
    crypt.setPassword(trashPassword());
    crypt.decryptFileToFile(trash(QStringLiteral("xxxSJ24_25/") + side + QStringLiteral(".aes")),
                            dir.filePath(QStringLiteral("plain")));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("plain"))), kept);
}

TEST_F(DeleteSchuljahrTest, YearWithoutFolderOrWithUnsafeKeyLeavesEverythingAsItWas)
{
    firstStart({QStringLiteral("SJ23_24")});
    wisp::Wisp().box("pfadboxStart").put("aktSchuljahr", "SJ23_24");
    const Names before = openBoxes();
    for (const QString& key : {QStringLiteral("SJ99_00"), QStringLiteral(".."), QString()}) {
        deleteSchuljahr(key);
        EXPECT_EQ(openBoxes(), before);
        EXPECT_EQ(home(), root);
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Papierkorb")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/schuljahrbox.wisp")).isFile()); // ".." did not remove the root
    // A deletion of another school year keeps the one last opened.
    EXPECT_EQ(text(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr")), "SJ23_24");
}

// The trash copy is the only way back: with one file that cannot be copied
// (a file-size limit, as on a full disk) nothing is deleted and the half
// copy is removed; once the copy is whole the deletion goes through.
TEST_F(DeleteSchuljahrTest, IncompleteTrashCopyKeepsTheSchoolYear)
{
    openYearThenStartScreen();
    const QString big = yearFolder(kYear) + QStringLiteral("/notenbox.wisp");
    writeFile(big, randomBytes(300 * 1024));
    QMap<QString, QByteArray> before;
    for (const QString& f : filesBelow(yearFolder(kYear)))
        before.insert(f, readFile(yearFolder(kYear) + u'/' + f));
    const Names boxes = openBoxes();
    // The trash copy of an earlier year of the same key.
    QDir().mkpath(trash(QStringLiteral("xxxSJ24_25")));
    writeFile(trash(QStringLiteral("xxxSJ24_25/alt.wisp.aes")), "frueher");
    QStringList messages;

    {
        const FileSizeLimit limit(100 * 1024);
        try {
            deleteSchuljahr(kYear, [&](const QString& m) { messages << m; });
            ADD_FAILURE() << "no TrashCopyIncomplete";
        } catch (const TrashCopyIncomplete& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("notenbox.wisp"))) << e.message().toStdString();
        }
    }

    QMap<QString, QByteArray> after;
    for (const QString& f : filesBelow(yearFolder(kYear)))
        after.insert(f, readFile(yearFolder(kYear) + u'/' + f));
    EXPECT_EQ(after, before);
    EXPECT_EQ(openBoxes(), boxes);
    EXPECT_EQ(text(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr")), kYear.toStdString());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Bei der Sicherung ist etwas schiefgelaufen.")));
    // The half-written trash folder is gone, and only that one.
    EXPECT_EQ(QDir(root + QStringLiteral("/Papierkorb")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("xxxSJ24_25")});
    EXPECT_EQ(readFile(trash(QStringLiteral("xxxSJ24_25/alt.wisp.aes"))), QByteArray("frueher"));

    deleteSchuljahr(kYear);
    EXPECT_FALSE(QFileInfo::exists(yearFolder(kYear)));
    EXPECT_TRUE(QFileInfo(trash(QStringLiteral("xxxSJ24_25_1/notenbox.wisp.aes"))).size() > 300 * 1024);
    EXPECT_TRUE(wisp::Wisp().box("pfadboxStart").get("aktSchuljahr").isNull());
}
