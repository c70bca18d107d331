#pragma once

class QVBoxLayout;
class QWidget;

namespace kobrix {

// The one child that fills a screen edge to edge (object name "frame") and
// its column layout, both without margins or spacing. A screen builds its
// bars and pages into the column and hides the frame while it has nothing
// to show.
struct ScreenFrame {
    QWidget* frame;
    QVBoxLayout* column;
};

ScreenFrame screenFrame(QWidget* screen);

} // namespace kobrix
