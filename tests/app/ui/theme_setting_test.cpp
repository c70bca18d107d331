/*
 * Checks that the colour functions read the theme from the store at each call: light without an
 * entry, dark once it is written, and an error when the store is closed.
 */
#include "ui/theme_setting.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(ThemeColors, StoreWrappersReadTheThemeOfSettingsbox)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The colour functions take no store, so the test must set up the shared one that they read.
    wisp::WispImpl& store = wisp::Wisp();
    store.init(dir.path().toStdString());
    auto settings = store.openBox<wisp::Value>("settingsbox");
    EXPECT_EQ(getSubColor().rgba(), 0x8A000000u); // missing: light
    settings.put(wisp::Key(std::string("theme")), wisp::Value("dark"));
    EXPECT_EQ(themeSetting(), QStringLiteral("dark"));
    EXPECT_EQ(getFontColor(), QColor(Qt::white));
    EXPECT_EQ(getFontColor(QColor(Qt::white)), QColor(Qt::black));
    EXPECT_EQ(getBackgroundColor(), QColor(0, 0, 0, 88));
    EXPECT_EQ(getSubColor().rgba(), 0xBBBBBBBBu);
    store.close();
    EXPECT_THROW(getFontColor(), wisp::WispError);
}
