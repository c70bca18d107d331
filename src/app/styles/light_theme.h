#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;

namespace kobrix {

// The one look of the application: light, primary colour 0xFF0B85B1 on white,
// font family "Roboto".
struct Theme {
    QColor primaryColor;
    QColor scaffoldBackgroundColor;
    QColor focusColor;
    QColor primaryColorLight;
    QColor secondaryColor;
    // Default text colour of body text (black at 87 %).
    QColor textColor;
    QPalette palette;
    QFont font;
};

class LightTheme {
public:
    static const Theme& theme();
    // Installs style, palette, font and tooltip colours on the application.
    static void apply(QApplication& app);
};

} // namespace kobrix
