#pragma once

#include <QString>

#include <functional>

class QToolButton;
class QWidget;

namespace kobrix {

// The title bar of a dialog: 30 high in the theme's primary colour with the
// title (objectName "title") in white at size 14, placed by `align`. With
// `onBack` a white back button (objectName "titleBack") comes first.
QWidget* dialogTitleBar(const QString& title, Qt::Alignment align, std::function<void()> onBack = {});

// Adds the white close cross (objectName "closeButton", `iconSize` pixels)
// at the right end of a title bar made by dialogTitleBar; a click calls
// onClose.
QToolButton* addTitleBarClose(QWidget* bar, std::function<void()> onClose, int iconSize = 18);

// Lets the title of a bar made by dialogTitleBar shrink: it is cut with an
// ellipsis to `width` pixels.
void elideTitle(QWidget* bar, int width);

// The back arrow under a form (objectName "back", tooltip "Zurück"), in the
// primary colour; leaving by it stores nothing.
QToolButton* dialogBackButton(QWidget* parent);

} // namespace kobrix
