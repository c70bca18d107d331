/*
 * Translates SaveButtonOptions into the Look of a RoundedBoxButton, which does the measuring and
 * painting; enabled state and tooltip are set on the widget afterwards.
 */
#include "ui/save_button.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix {

namespace {

RoundedBoxButton::Look saveLook(const SaveButtonOptions& o)
{
    QColor fill = LightTheme::theme().primaryColor;
    fill.setAlpha(179); // opacity 0.7
    RoundedBoxButton::Look look;
    look.fill = fill;
    look.disabledFill = palette::black12;
    look.leadingGlyph = o.icon.isNull() ? RoundedBoxButton::Glyph::Check : RoundedBoxButton::Glyph::None;
    look.trailingIcon = o.icon;
    // The row has no gaps of its own, so blanks keep the text off the glyph or icon: "Sichern"
    // becomes " Sichern ".
    look.label = o.text ? QLatin1Char(' ') + *o.text + QLatin1Char(' ') : QStringLiteral(" Speichern");
    look.inset = o.inset;
    look.fontSize = o.fontSize;
    look.height = o.height;
    look.width = o.width;
    return look;
}

} // namespace

SaveButton::SaveButton(std::function<void()> onPressed, const SaveButtonOptions& options, QWidget* parent)
    : RoundedBoxButton(std::move(onPressed), saveLook(options), parent)
{
    setObjectName(QStringLiteral("SaveButton"));
    setEnabled(options.enabled);
    setToolTip(options.tooltip);
}

} // namespace kobrix
