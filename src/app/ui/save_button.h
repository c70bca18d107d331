#pragma once

#include "ui/rounded_box_button.h"

namespace kobrix {

struct SaveButtonOptions {
    bool enabled = true;
    // The label; " Speichern" when missing.
    std::optional<QString> text = std::nullopt;
    // Shown after the label; without one a check mark comes first.
    QIcon icon = {};
    double inset = 8;
    double fontSize = 12;
    double height = 36;
    // Natural width when missing.
    std::optional<double> width = std::nullopt;
    QString tooltip = QStringLiteral("Speichern");
};

// The shared save button: filled with the primary colour at 70 % while
// enabled, black at 12 % and deaf to clicks while disabled; the tooltip shows
// in both states.
class SaveButton : public RoundedBoxButton {
    Q_OBJECT
public:
    explicit SaveButton(std::function<void()> onPressed, const SaveButtonOptions& options = {},
                        QWidget* parent = nullptr);
};

} // namespace kobrix
