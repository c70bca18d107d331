/*
 * Checks that the switch field stores a new value before it reports it, hands the stored value
 * over on save, and keeps its value when clicked while disabled.
 */
#include "ui/my_switch_form_field.h"
#include "ui/toggle_switch.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(MySwitchFormField, OnChangedSeesTheStoredValueAndSaveHandsItOver)
{
    // The callback reads the field it is passed to, so it goes through a pointer set after
    // construction. It must not run before that.
    MySwitchFormField* field = nullptr;
    std::vector<std::pair<bool, std::optional<bool>>> changes;
    std::optional<bool> saved;
    bool savedCalled = false;
    MySwitchFormField f({.initialValue = false,
                         .onSaved = [&](std::optional<bool> v) { saved = v, savedCalled = true; },
                         .onChanged = [&](bool v) { changes.emplace_back(v, field->value()); }});
    field = &f;
    f.show();
    EXPECT_FALSE(f.toggle()->isChecked());
    EXPECT_FALSE(f.hasChanged());

    QTest::mouseClick(f.toggle(), Qt::LeftButton);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].first);
    EXPECT_EQ(changes[0].second, std::optional<bool>(true)); // already stored
    EXPECT_TRUE(f.hasChanged());

    // A change made in code moves the toggle and reports once; a second report from the moving
    // toggle would make the count 3.
    f.didChange(false);
    EXPECT_FALSE(f.toggle()->isChecked());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].second, std::optional<bool>(false));

    f.save();
    EXPECT_TRUE(savedCalled);
    EXPECT_EQ(saved, std::optional<bool>(false));
}

TEST(MySwitchFormField, ShowsInitialValueAndHonoursEnabled)
{
    MySwitchFormField on({.initialValue = true, .enabled = false});
    EXPECT_TRUE(on.toggle()->isChecked());
    EXPECT_FALSE(on.toggle()->isEnabled());
    on.show();
    QTest::mouseClick(on.toggle(), Qt::LeftButton);
    EXPECT_EQ(on.value(), std::optional<bool>(true));
}
