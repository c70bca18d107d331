/*
 * Pins the exact text of dates and of the record keys built from them. Records are found again by
 * these strings, so a change in padding, fraction digits or separators would leave stored records
 * out of reach. Day texts stand at the start of several keys, followed by numbers without padding.
 */
#include "models/records/date_text.h"
#include "models/records/record_keys.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(DateText, DayTextIsLocalMidnight)
{
    EXPECT_EQ(dayText(QDate(2024, 3, 5)), QStringLiteral("2024-03-05 00:00:00.000"));
    EXPECT_EQ(dayText(QDate(999, 12, 31)), QStringLiteral("0999-12-31 00:00:00.000"));
}

TEST(DateText, StandardFormCarriesMicrosAndUtcMark)
{
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9, 42), Qt::LocalTime);
    const RecordDateTime withMillis(local);
    EXPECT_EQ(dateTimeText(withMillis), QStringLiteral("2024-03-05 14:07:09.042"));
    // 42 ms and 7 µs give the six digits 042007; without microseconds three digits are written.
    const auto withMicros = RecordDateTime::fromMicros(withMillis.micros() + 7, false);
    EXPECT_EQ(dateTimeText(withMicros), QStringLiteral("2024-03-05 14:07:09.042007"));

    const RecordDateTime utc(QDateTime(QDate(2022, 2, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(dateTimeText(utc), QStringLiteral("2022-02-01 00:00:00.000Z"));
}

TEST(DateText, RecordDateTimeKeepsUtcFlagAndMicros)
{
    const auto value = RecordDateTime::fromMicros(1643673600000123, true);
    EXPECT_TRUE(value.isUtc());
    EXPECT_EQ(value.micros(), 1643673600000123);
    EXPECT_EQ(value.toQDateTime().timeSpec(), Qt::UTC);
    // QDateTime holds milliseconds, so the 123 µs are lost on the way through it.
    EXPECT_EQ(RecordDateTime(value.toQDateTime()).micros(), 1643673600000000);
    EXPECT_FALSE(RecordDateTime(QDateTime::fromMSecsSinceEpoch(5, Qt::LocalTime)).isUtc());
    EXPECT_THROW(RecordDateTime{QDateTime()}, std::invalid_argument);

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const RecordDateTime now = RecordDateTime::now();
    EXPECT_FALSE(now.isUtc());
    EXPECT_GE(now.toWisp().millis(), before);
    EXPECT_LE(now.toWisp().millis(), QDateTime::currentMSecsSinceEpoch());
}

TEST(RecordKeys, BuildersUseTheDayText)
{
    const QDate day(2024, 3, 5);
    EXPECT_EQ(notenKey(day, 12, 2), QStringLiteral("2024-03-05 00:00:00.00012_2"));
    // Pupil 14 and kind 4 are joined without a separator; pupil 1 with kind 44 would give the same
    // text.
    EXPECT_EQ(klassenbuchKey(RecordDateTime::startOfDay(day), 14, 4), QStringLiteral("2024-03-05 00:00:00.000144"));
    // The § is dropped, and the date is day, month, year without leading zeros.
    EXPECT_EQ(stundenthemaKey(QStringLiteral("7b§Deutsch_42"), day), QStringLiteral("7bDeutsch_42&&5_3_2024"));
    EXPECT_EQ(schriftlichKey(QStringLiteral("L1"), 3), QStringLiteral("L1_3"));
    const RecordDateTime created(QDateTime(day, QTime(10, 0), Qt::LocalTime));
    // Of the second date only its day, 9, goes into the id.
    EXPECT_EQ(lnwIdFor(created, 2, QDate(2024, 4, 9)), QStringLiteral("2024-03-05 10:00:00.0002_9"));
}
