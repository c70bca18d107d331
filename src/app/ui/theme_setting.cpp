#include "ui/theme_setting.h"

#include "wisp/wisp_impl.h"

namespace kobrix {

QString themeSetting()
{
    const wisp::Value v = wisp::Wisp().box<wisp::Value>("settingsbox").get(wisp::Key(std::string("theme")));
    return v.isString() ? QString::fromStdString(v.asString()) : QString();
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
