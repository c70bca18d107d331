/*
 * Checks that installing the German locale turns Qt's standard buttons and date names German, then
 * restores the process-wide settings it changed.
 */
#include "german_locale.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(GermanLocale, QtsOwnButtonsAndDatesReadGerman)
{
    // Holds the default locale from before the installation, for the last step.
    const QLocale previous;
    QTranslator* translator = installGermanLocale(*qApp);
    ASSERT_TRUE(translator) << "Qt's German translations (qt6-translations-l10n) are missing";

    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    // Button texts may carry an & marking the shortcut letter, so it is removed before comparing.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Schließen"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 1), QStringLiteral("dddd, d. MMMM")),
              QStringLiteral("Freitag, 1. März"));

    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(previous);
}

} // namespace
} // namespace kobrix
