/*
 * Checks the text rules for sorting names and for writing German dates. Folding removes accents
 * before two names are compared by code units, so an umlaut sorts with its base letter, while
 * upper and lower case stay apart.
 */
#include "models/german_dates.h"
#include "models/text_fold.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

using namespace kobrix;

TEST(TextFold, SurnamesSortFoldedByCodeUnits)
{
    QStringList names{QStringLiteral("von Berg"), QStringLiteral("Zander"), QStringLiteral("Özdemir"),
                      QStringLiteral("Ostermann"), QStringLiteral("Ünal")};
    // "Özdemir" is compared as "Ozdemir" and follows "Ostermann", because s comes before z. "von
    // Berg" goes last, since lower-case letters have higher code units than capitals.
    std::stable_sort(names.begin(), names.end(), foldedLess);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ostermann"), QStringLiteral("Özdemir"), QStringLiteral("Ünal"),
                                  QStringLiteral("Zander"), QStringLiteral("von Berg")}));
}

TEST(TextFold, AccentsGoSharpSStaysCapitalsStay)
{
    EXPECT_EQ(foldForSort(QStringLiteral("Ångström Çelik Müßig")), QStringLiteral("Angstrom Celik Mußig"));
    EXPECT_EQ(foldForSort(QStringLiteral("ÉÈÊ éèê")), QStringLiteral("EEE eee"));
    EXPECT_TRUE(foldedLess(QStringLiteral("Muller"), QStringLiteral("Müllerin")));
    // Both names fold to "Muller" and are equal, so neither is less than the other. Sorting needs
    // this strict order.
    EXPECT_FALSE(foldedLess(QStringLiteral("Müller"), QStringLiteral("Muller")));
}

TEST(GermanDates, PatternsAndMonthNames)
{
    const QDate wednesday(2025, 10, 1);
    EXPECT_EQ(german_dates::monthDayWeekday(wednesday), QStringLiteral("Mi., 1.10."));
    EXPECT_EQ(german_dates::dayMonthYear(wednesday), QStringLiteral("1. Okt. 2025"));
    EXPECT_EQ(german_dates::weekdayShortDate(wednesday), QStringLiteral("Mi. 01.10.25"));
    EXPECT_EQ(german_dates::weekdayName(wednesday), QStringLiteral("Mittwoch"));
    EXPECT_EQ(german_dates::dayMonth(QDate(2024, 3, 7)), QStringLiteral("07.03."));
    EXPECT_EQ(german_dates::shortDate(QDate(2024, 3, 7)), QStringLiteral("07.03.24"));
    EXPECT_EQ(german_dates::monthDayWeekday(QDate(2024, 3, 4)), QStringLiteral("Mo., 4.3."));
    EXPECT_EQ(german_dates::monthName(1), QStringLiteral("Januar"));
    EXPECT_EQ(german_dates::monthName(3), QStringLiteral("März"));
    EXPECT_EQ(german_dates::monthName(12), QStringLiteral("Dezember"));
    // Month numbers just outside 1 to 12 wrap around, so the month before January is named
    // December and the one after December January.
    EXPECT_EQ(german_dates::monthName(0), QStringLiteral("Dezember"));
    EXPECT_EQ(german_dates::monthName(13), QStringLiteral("Januar"));
}
