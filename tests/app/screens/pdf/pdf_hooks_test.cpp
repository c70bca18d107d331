#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/pdf/pdf_hooks.h"
#include "screens/pdf/pdf_preview.h"
#include "ui/shell/navigator.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class PdfHooksTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        hubHooks() = {};
        installPdfHooks();
    }
    void TearDown() override
    {
        hubHooks() = {};
        ClassBoxesFixture::TearDown();
    }
};

TEST_F(PdfHooksTest, TheHubsPrintActionsOpenThePreviewOnTheCallersNavigator)
{
    Navigator navigator;
    auto* hub = new QWidget;
    auto* button = new QWidget(hub);
    navigator.push(hub);
    ASSERT_TRUE(hubHooks().printSitzplan);
    hubHooks().printSitzplan(button, 1200, 675);
    auto* preview = qobject_cast<PdfPreviewPage*>(navigator.top());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), QStringLiteral("Sitzplan_7b"));
    EXPECT_EQ(navigator.depth(), 2);
}

} // namespace
} // namespace kobrix
