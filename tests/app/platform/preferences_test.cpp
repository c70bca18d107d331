/*
 * Runs one set of samples against two stores: the one kept in a settings file and the one in
 * memory that stands in for it. writeSamples fills a store and expectSamples reads it back, so
 * both must treat types and missing keys alike. The remaining tests cover failing writes and the
 * rule that an unchanged value is not written again.
 */
#include "platform/memory_preferences.h"
#include "platform/settings_preferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

using namespace kobrix;

namespace {
void writeSamples(Preferences& p)
{
    ASSERT_TRUE(p.setInt(QStringLiteral("authenticate_inactivity"), 100000010));
    ASSERT_TRUE(p.setBool(QStringLiteral("authenticate_start"), false));
    // Goes in as an int through the general setter and must come out of getInt like a value from
    // setInt.
    ASSERT_TRUE(p.setValue(QStringLiteral("backup_zeitraum"), -1)); // a plain int
    ASSERT_TRUE(p.setString(QStringLiteral("backup_verzeichnis"), QStringLiteral("C:\\Sicherung, Ö")));
    // Text that looks like a type mark and a number must stay text.
    ASSERT_TRUE(p.setString(QStringLiteral("tricky"), QStringLiteral("int:5")));
    ASSERT_TRUE(p.setDouble(QStringLiteral("ratio"), 0.1));
    // The comma inside an entry must not split it, and the empty entry must not vanish: two
    // entries go in and two come out.
    ASSERT_TRUE(p.setStringList(QStringLiteral("list"), {QStringLiteral("a,b"), QString()}));
}

void expectSamples(const Preferences& p)
{
    EXPECT_EQ(p.value(QStringLiteral("nie_geschrieben")), std::nullopt);
    EXPECT_EQ(p.getBool(QStringLiteral("nie_geschrieben")), std::nullopt);

    const auto minutes = p.value(QStringLiteral("authenticate_inactivity"));
    ASSERT_TRUE(minutes);
    // Whole numbers come back as 64-bit values. The type is checked apart from the value, since a
    // settings file holds text and could lose it.
    EXPECT_EQ(minutes->typeId(), QMetaType::LongLong);
    EXPECT_EQ(p.getInt(QStringLiteral("authenticate_inactivity")), 100000010);

    const auto start = p.value(QStringLiteral("authenticate_start"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->typeId(), QMetaType::Bool);
    // Compares an optional with false: a missing value is not equal to false, so this fails if the
    // key is lost.
    EXPECT_EQ(p.getBool(QStringLiteral("authenticate_start")), false);

    EXPECT_EQ(p.getInt(QStringLiteral("backup_zeitraum")), -1);
    EXPECT_EQ(p.getString(QStringLiteral("backup_verzeichnis")), QStringLiteral("C:\\Sicherung, Ö"));
    EXPECT_EQ(p.getString(QStringLiteral("tricky")), QStringLiteral("int:5"));
    // Compared exactly, so the store must keep enough digits to give the same double again.
    EXPECT_EQ(p.getDouble(QStringLiteral("ratio")), 0.1);
    EXPECT_EQ(p.getStringList(QStringLiteral("list")), (QStringList{QStringLiteral("a,b"), QString()}));
    // A typed read of another type is missing, not converted.
    EXPECT_EQ(p.getBool(QStringLiteral("authenticate_inactivity")), std::nullopt);
    EXPECT_EQ(p.getInt(QStringLiteral("tricky")), std::nullopt);
}
} // namespace

TEST(Preferences, SettingsKeepTypesAcrossReopening)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    {
        // The block ends this object before the file is opened again, so the values must come from
        // what it stored.
        SettingsPreferences prefs(file);
        writeSamples(prefs);
    }
    SettingsPreferences reopened(file);
    expectSamples(reopened);

    ASSERT_TRUE(reopened.remove(QStringLiteral("authenticate_start")));
    EXPECT_EQ(SettingsPreferences(file).value(QStringLiteral("authenticate_start")), std::nullopt);
}

TEST(Preferences, FakeBehavesLikeTheRealStore)
{
    MemoryPreferences prefs;
    writeSamples(prefs);
    expectSamples(prefs);
    prefs.setFailWrites(true);
    EXPECT_FALSE(prefs.setBool(QStringLiteral("authenticate_start"), true));
    // A failed write leaves the old value in place, so what is read matches what was last stored.
    EXPECT_EQ(prefs.getBool(QStringLiteral("authenticate_start")), false);
}

TEST(Preferences, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // The ini file's place is a folder: nothing can be written there.
    SettingsPreferences prefs(dir.path());
    EXPECT_FALSE(prefs.setInt(QStringLiteral("authenticate_inactivity"), 5));
    EXPECT_FALSE(prefs.setValue(QStringLiteral("unsupported"), QVariant(QDate(2024, 1, 1))));
}

TEST(Preferences, TheValueAlreadyStoredIsNotWrittenAgainUnlessTheLastWriteFailed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    SettingsPreferences prefs(file);
    ASSERT_TRUE(prefs.setBool(QStringLiteral("erstmal_oeffnen_pfadwechsel"), false));
    // The missing file is the probe: any write would create it again.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(prefs.setBool(QStringLiteral("erstmal_oeffnen_pfadwechsel"), false));
    EXPECT_FALSE(QFile::exists(file)) << "the same value again wrote the file";
    // A changed value has to be written even though the file is gone, and a second object then
    // reads it.
    EXPECT_TRUE(prefs.setBool(QStringLiteral("erstmal_oeffnen_pfadwechsel"), true));
    EXPECT_EQ(SettingsPreferences(file).getBool(QStringLiteral("erstmal_oeffnen_pfadwechsel")), true);

    // A failed write is not taken as stored: the same value is tried again.
    SettingsPreferences unwritable(dir.path());
    EXPECT_FALSE(unwritable.setInt(QStringLiteral("backup_zeitraum"), 2));
    // If the first attempt had been remembered as stored, this call would skip the write and
    // wrongly report success.
    EXPECT_FALSE(unwritable.setInt(QStringLiteral("backup_zeitraum"), 2));
}
