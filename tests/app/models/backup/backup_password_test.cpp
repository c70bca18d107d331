/*
 * Exercises reading, writing and querying the backup password against an in-memory preferences
 * store and an in-memory secure store. One struct holds both, so a test can seed either side, call
 * the functions and then look at what each side keeps. The rule checked throughout is that the
 * secure store is the one lasting place for the password: a plain value is moved or dropped when
 * it is met, and a write that cannot reach the secure store fails instead of falling back to the
 * preferences.
 */
#include "models/backup/backup_password.h"
#include "platform/memory_preferences.h"
#include "platform/memory_secure_store.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

struct Stores {
    MemoryPreferences prefs;
    MemorySecureStore secure;

    std::optional<QString> read() { return readBackupPassword(prefs, secure); }
    // Looks at the raw map, so a key that is present with an empty text still counts as present.
    bool inPreferences() const { return prefs.values().contains(kBackupPasswordKey); }
};

} // namespace

TEST(BackupPassword, OldPreferenceValueMovesIntoTheSecureStoreAtItsFirstRead)
{
    Stores s;
    s.prefs.setString(kBackupPasswordKey, QStringLiteral("geheim123"));
    EXPECT_EQ(s.read(), QStringLiteral("geheim123"));
    EXPECT_FALSE(s.inPreferences());
    EXPECT_EQ(s.secure.secrets().value(kBackupPasswordKey), QStringLiteral("geheim123"));
    // The plain value is gone by now, so this answer can come from the secure store alone.
    EXPECT_EQ(s.read(), QStringLiteral("geheim123"));
}

TEST(BackupPassword, SecureValueWinsAndAStalePlainValueIsRemoved)
{
    Stores s;
    s.secure.write(kBackupPasswordKey, QStringLiteral("neu"));
    s.prefs.setString(kBackupPasswordKey, QStringLiteral("alt"));
    EXPECT_EQ(s.read(), QStringLiteral("neu"));
    EXPECT_FALSE(s.inPreferences());
    EXPECT_EQ(s.secure.secrets().value(kBackupPasswordKey), QStringLiteral("neu"));
}

TEST(BackupPassword, WithoutSecureStoreNothingStaysOrIsWrittenInTheClear)
{
    Stores s;
    s.secure.setAvailable(false);
    s.prefs.setString(kBackupPasswordKey, QStringLiteral("geheim123"));
    // The first read still hands the old value to its caller, but it is gone
    // from the preferences and was stored nowhere else.
    EXPECT_EQ(s.read(), QStringLiteral("geheim123"));
    EXPECT_TRUE(s.prefs.values().isEmpty());
    EXPECT_TRUE(s.secure.secrets().isEmpty());
    EXPECT_EQ(s.read(), std::nullopt);

    EXPECT_FALSE(writeBackupPassword(s.prefs, s.secure, QStringLiteral("neu")));
    EXPECT_TRUE(s.prefs.values().isEmpty());
    EXPECT_TRUE(s.secure.secrets().isEmpty());
    EXPECT_FALSE(isBackupPasswordSet(s.prefs, s.secure));
}

TEST(BackupPassword, WriteGoesToTheSecureStoreOnlyAndTheEmptyTextClearsIt)
{
    Stores s;
    s.prefs.setString(kBackupPasswordKey, QStringLiteral("alt"));
    ASSERT_TRUE(writeBackupPassword(s.prefs, s.secure, QStringLiteral("neu")));
    EXPECT_FALSE(s.inPreferences());
    EXPECT_EQ(s.read(), QStringLiteral("neu"));
    EXPECT_TRUE(isBackupPasswordSet(s.prefs, s.secure));

    // Clearing is reported as a success, and later reads give no value rather than an empty text.
    ASSERT_TRUE(writeBackupPassword(s.prefs, s.secure, QString()));
    EXPECT_EQ(s.read(), std::nullopt);
    EXPECT_FALSE(isBackupPasswordSet(s.prefs, s.secure));
}

TEST(BackupPassword, EmptyPlainValueIsRemovedAndCountsAsNone)
{
    Stores s;
    s.prefs.setString(kBackupPasswordKey, QString());
    // No read() comes before it: the query alone has to drop the empty plain entry.
    EXPECT_FALSE(isBackupPasswordSet(s.prefs, s.secure));
    EXPECT_FALSE(s.inPreferences());
    EXPECT_TRUE(s.secure.secrets().isEmpty());
}
