/*
 * Checks how ids and keys turn into folder paths, and that no result leaves the folder it belongs
 * to. Class ids are made usable by percent encoding, while school-year keys that are not a plain
 * name are refused with an empty result. The tests compare paths only and create nothing below the
 * temporary root.
 */
#include "models/folders/folder_names.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(FolderNames, EncodesOnlyWhatIsUnsafe)
{
    struct Case {
        QString id, folder;
    };
    // Unsafe characters become % and two capital hex digits, and % itself becomes %25 so that an
    // id cannot imitate an encoded one. A dot or space is encoded at the end, where Windows would
    // drop it: "..." needs just its last dot changed, but ".." is encoded whole.
    const Case cases[] = {
        {QStringLiteral("7b§Deutsch_1700000000000000"), QStringLiteral("7b§Deutsch_1700000000000000")},
        {QStringLiteral("Kl 9ä§Französisch Ü_1"), QStringLiteral("Kl 9ä§Französisch Ü_1")},
        {QStringLiteral("5/6§../x_1"), QStringLiteral("5%2F6§..%2Fx_1")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i%j"), QStringLiteral("a%5Cb%3Ac%2Ad%3Fe%22f%3Cg%3Eh%7Ci%25j")},
        {QStringLiteral("tab\there\x7f"), QStringLiteral("tab%09here%7F")},
        {QStringLiteral("ends."), QStringLiteral("ends%2E")},
        {QStringLiteral("ends "), QStringLiteral("ends%20")},
        {QStringLiteral("a.b c"), QStringLiteral("a.b c")},
        {QStringLiteral("."), QStringLiteral("%2E")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
        {QStringLiteral("..."), QStringLiteral("..%2E")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classFolderName(c.id), c.folder) << c.id.toStdString();
}

TEST(FolderNames, ClassFoldersStayInsideTheirSchoolYear)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString year = root.path() + QStringLiteral("/SJ24_25");

    const auto slashed = klassenFolder(root.path(), QStringLiteral("SJ24_25"), QStringLiteral("5/6§../x_1"));
    ASSERT_TRUE(slashed);
    EXPECT_TRUE(isBelowFolder(year, *slashed));
    EXPECT_EQ(*slashed, year + QStringLiteral("/5%2F6§..%2Fx_1"));

    // Each would climb out if used as it stands. With its slashes encoded, ../../etc is the single
    // name ..%2F..%2Fetc.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../../etc")}) {
        const auto folder = klassenFolder(root.path(), QStringLiteral("SJ24_25"), id);
        ASSERT_TRUE(folder) << id.toStdString();
        EXPECT_TRUE(isBelowFolder(year, *folder)) << id.toStdString();
    }
    EXPECT_EQ(klassenFolder(root.path(), QStringLiteral("SJ24_25"), QStringLiteral("7b§Deutsch_42")),
              year + QStringLiteral("/7b§Deutsch_42"));
    // An empty id would give the year folder itself, so there is no result.
    EXPECT_FALSE(klassenFolder(root.path(), QStringLiteral("SJ24_25"), QString()));
}

TEST(FolderNames, StoredSchoolYearKeysMustNameAFolderBelowTheRoot)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(schuljahrFolder(root.path(), QStringLiteral("SJ24_25_v1")), root.path() + QStringLiteral("/SJ24_25_v1"));
    // Keys are not encoded, so one with a separator, a colon or only dots is refused.
    for (const QString& key : {QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../SJ24_25"),
                               QStringLiteral("SJ/../../x"), QStringLiteral("SJ\\x"), QStringLiteral("C:x"), QString()})
        EXPECT_FALSE(schuljahrFolder(root.path(), key)) << key.toStdString();
    // A bad year key is refused even when the class id is fine.
    EXPECT_FALSE(klassenFolder(root.path(), QStringLiteral(".."), QStringLiteral("7b§D_1")));

    // A folder does not count as below itself.
    EXPECT_FALSE(isBelowFolder(root.path(), root.path()));
    // This sibling path starts with the same text as the root, so comparing prefixes without the
    // slash would accept it.
    EXPECT_FALSE(isBelowFolder(root.path(), root.path() + QStringLiteral("x/a")));
    // The dots are resolved first: this path is the root's parent.
    EXPECT_FALSE(isBelowFolder(root.path(), root.path() + QStringLiteral("/a/../..")));
    EXPECT_TRUE(isBelowFolder(root.path(), root.path() + QStringLiteral("/a/./b")));
}
