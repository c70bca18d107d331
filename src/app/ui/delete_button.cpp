/*
 * Fills in a look with the red fill, cross, padded label and sizes, and passes it with the action
 * to the base button, which does the rest.
 */
#include "ui/delete_button.h"

#include "styles/palette.h"

namespace kobrix {

namespace {

RoundedBoxButton::Look deleteLook(const QString& text)
{
    RoundedBoxButton::Look look;
    look.fill = palette::red300;
    // A disabled button keeps the same red as an enabled one.
    look.disabledFill = look.fill;
    look.leadingGlyph = RoundedBoxButton::Glyph::Clear;
    look.label = QStringLiteral("  ") + text + QStringLiteral("  ");
    look.inset = 8;
    look.fontSize = 12;
    look.height = 36;
    look.sideMargin = 20;
    return look;
}

} // namespace

DeleteButton::DeleteButton(std::function<void()> onPressed, const QString& text, QWidget* parent)
    : RoundedBoxButton(std::move(onPressed), deleteLook(text), parent)
{
    setObjectName(QStringLiteral("DeleteButton"));
}

} // namespace kobrix
