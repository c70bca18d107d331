/*
 * Builds a DesktopPlatform with a hook that receives each service's name as it is set up. The
 * first test records the names to fix their order; the second throws from the hook to play a
 * failing service. The Platform is then inspected for null pointers, which mark services that did
 * not come up.
 */
#include "platform/desktop_platform.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kobrix;

TEST(DesktopPlatform, SetsUpTheServicesInTheirOrder)
{
    std::vector<std::string> order;
    const DesktopPlatform desktop([&](const char* name) { order.emplace_back(name); });
    const std::vector<std::string> expected = {
        "file picker", "folder picker",  "secure store",        "device authentication", "printing",
        "url opener",  "window manager", "application folders", "preferences",
    };
    EXPECT_EQ(order, expected);
    const Platform& p = desktop.platform();
    EXPECT_TRUE(p.filePicker && p.folderPicker && p.secureStore && p.printService && p.urlOpener && p.windowManager &&
                p.userFolders && p.preferences);
#ifndef _WIN32
    // Checked apart from the others because the test makes no promise about this service on
    // Windows.
    EXPECT_NE(p.deviceAuth, nullptr);
#endif
}

TEST(DesktopPlatform, AServiceThatFailsIsReportedAndTheOthersComeUp)
{
    // Capturing has to start before the constructor runs, as the reports are written during it.
    testing::internal::CaptureStderr();
    const DesktopPlatform desktop([](const char* name) {
        if (std::string(name) == "printing")
            throw std::runtime_error("no print system");
        // An int is no std::exception and has no text, hence "unknown error" in the report. This
        // service is the first in order, so all the others come up after a failure.
        if (std::string(name) == "file picker")
            throw 42;
    });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Could not register printing: no print system"), std::string::npos) << report;
    EXPECT_NE(report.find("Could not register file picker: unknown error"), std::string::npos) << report;
    const Platform& p = desktop.platform();
    EXPECT_EQ(p.printService, nullptr);
    EXPECT_EQ(p.filePicker, nullptr);
    EXPECT_TRUE(p.folderPicker && p.secureStore && p.urlOpener && p.windowManager && p.userFolders && p.preferences);
}
