#pragma once

#include "ui/rounded_box_button.h"

namespace kobrix {

// The shared delete button: red (shade 300), 36 high with 20 free on either
// side, a white cross and the label between two blanks on each side at size
// 12. A click always runs the action.
class DeleteButton : public RoundedBoxButton {
    Q_OBJECT
public:
    DeleteButton(std::function<void()> onPressed, const QString& text, QWidget* parent = nullptr);
};

} // namespace kobrix
