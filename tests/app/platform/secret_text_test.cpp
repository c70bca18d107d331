#include "platform/secret_text.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {
bool allZero(const QChar* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != QChar(0))
            return false;
    return true;
}
} // namespace

// Only the last holder overwrites, and then every character of its memory;
// a text still shared, or one the program never allocated, stays as it is.
TEST(SecretText, OnlyTheLastHolderOverwritesTheWholeAllocation)
{
    QString secret = unsharedCopy(QStringLiteral("Geheim!2025"));
    secret.reserve(64);
    const QChar* memory = secret.constData();
    QString copy = secret;

    wipeSecret(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(secret, QStringLiteral("Geheim!2025"));

    overwriteSecret(secret);
    EXPECT_EQ(secret.constData(), memory); // in place, not in a copy
    EXPECT_EQ(secret.size(), 11);
    EXPECT_TRUE(allZero(memory, secret.capacity()));

    QString literal = QStringLiteral("fest");
    overwriteSecret(literal);
    EXPECT_EQ(literal, QStringLiteral("fest"));

    QByteArray bytes("Geheim");
    QByteArray kept = bytes;
    overwriteSecret(bytes);
    EXPECT_EQ(bytes, "Geheim");
    wipeSecret(kept);
    overwriteSecret(bytes);
    EXPECT_EQ(bytes, QByteArray(6, '\0'));
}

TEST(SecretText, UnsharedCopySharesNoMemoryAndAFieldLetsGoOfItsText)
{
    const QString secret = QStringLiteral("Geheim!2025");
    const QString copy = unsharedCopy(secret);
    EXPECT_EQ(copy, secret);
    EXPECT_NE(copy.constData(), secret.constData());

    QLineEdit field;
    field.setText(unsharedCopy(secret));
    clearSecretField(field);
    EXPECT_TRUE(field.text().isEmpty());
}
