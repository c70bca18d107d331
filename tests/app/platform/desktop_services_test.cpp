/*
 * Checks three small desktop services: window states, the data folder and the file dialog's
 * filter. The tests share nothing, but the folder test applies the application's identity before
 * it asks for the path.
 */
#include "kobrix_identity.h"
#include "platform/app_info.h"
#include "platform/pickers.h"
#include "platform/user_folders.h"
#include "platform/window_manager.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(DesktopServices, RestoreAfterMinimiseKeepsTheWindowMaximised)
{
    QWidget window;
    WidgetWindowManager manager;
    manager.setMainWindow(&window);
    manager.maximize();
    manager.minimize();
    // Makes sure the window really was minimised, or restore would have nothing to undo. Qt keeps
    // both state flags together, so restore may clear only the minimised one.
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
    manager.restore();
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window.isVisible());
}

TEST(DesktopServices, DataFolderIsNamedByTheIdentity)
{
    appinfo::applyAppInfo();
    const QString folder = StandardUserFolders().applicationSupport();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/" KOBRIX_ORGANISATION "/" KOBRIX_PRODUCT))) << folder.toStdString();
    // Another name would move every user's data to a new, empty folder.
    EXPECT_STREQ(KOBRIX_ORGANISATION, "kobrix");
    EXPECT_STREQ(KOBRIX_PRODUCT, "kobrix");
}

TEST(DesktopServices, FileFilterListsTheExtensions)
{
    EXPECT_EQ(FilePicker::filterFor({QStringLiteral("csv"), QStringLiteral("xlsx")}),
              QStringLiteral("Dateien (*.csv *.xlsx)"));
    // An empty list means no restriction, not a filter that matches nothing.
    EXPECT_EQ(FilePicker::filterFor({}), QStringLiteral("Alle Dateien (*)"));
}
