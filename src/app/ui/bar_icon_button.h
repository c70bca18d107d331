#pragma once

// A tool button for the coloured app bars: its icon centred and, while it is
// hovered or pressed, a translucent white panel behind it, so that a white
// icon or the logo stays readable (the style's own panel would be an opaque
// light box on the bar). It draws no menu arrow and no focus frame of the
// style's.

#include <QToolButton>

namespace kobrix {

class BarIconButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kobrix
