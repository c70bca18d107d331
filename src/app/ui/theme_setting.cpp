/*
 * Feeds the stored theme text into the colour rules; each colour getter reads the setting anew, so
 * a changed theme counts from the next call.
 */
#include "ui/theme_setting.h"

#include "models/box_keys.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

QString themeSetting()
{
    return read(wisp::Wisp().box<wisp::Value>(boxnames::kSettingsbox), settingskeys::kTheme);
}

QColor getFontColor(std::optional<QColor> col)
{
    return fontColorFor(themeSetting(), col);
}

QColor getBackgroundColor()
{
    return backgroundColorFor(themeSetting());
}

QColor getSubColor()
{
    return subColorFor(themeSetting());
}

} // namespace kobrix
