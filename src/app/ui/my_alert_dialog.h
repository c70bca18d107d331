#pragma once

#include "ui/backdrop_dialog.h"

namespace kobrix {

// An alert that shows one text as its title, on `color` with corners of
// `radius`, without buttons; a click beside it or Escape closes it.
class MyAlertDialog : public BackdropDialog {
    Q_OBJECT
public:
    MyAlertDialog(const QColor& color, const QString& text, double radius, QWidget* parent = nullptr);
};

// Shows `text` in a white MyAlertDialog with corners of radius 15 and waits
// until it is closed.
void showMyAlertDialog(QWidget* parent, const QString& text);

} // namespace kobrix
