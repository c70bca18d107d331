#include "styles/light_theme.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace kobrix {

namespace {

Theme buildTheme()
{
    Theme t;
    t.primaryColor = QColor::fromRgba(0xFF0B85B1);
    t.scaffoldBackgroundColor = QColor(Qt::white);
    t.focusColor = QColor::fromRgba(0x660B61A6);
    // black12 at opacity 0.1: 255 * 0.1 rounds to an alpha of 26.
    t.primaryColorLight = QColor(0, 0, 0, 26);
    t.secondaryColor = QColor::fromRgba(0xFFFF6E40); // deep orange accent
    t.textColor = QColor::fromRgba(0xDD000000);

    QPalette p;
    const QColor black54 = QColor::fromRgba(0x8A000000);
    const QColor black38 = QColor::fromRgba(0x61000000);
    p.setColor(QPalette::Window, t.scaffoldBackgroundColor);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::WindowText, t.textColor);
    p.setColor(QPalette::Text, t.textColor);
    p.setColor(QPalette::ButtonText, t.textColor);
    p.setColor(QPalette::Button, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::Highlight, t.primaryColor);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, t.primaryColor);
    p.setColor(QPalette::PlaceholderText, black54);
    p.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
    p.setColor(QPalette::ToolTipText, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, black38);
    t.palette = p;

    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(14);
    t.font = f;
    return t;
}

} // namespace

const Theme& LightTheme::theme()
{
    static const Theme theme = buildTheme();
    return theme;
}

void LightTheme::apply(QApplication& app)
{
    const Theme& t = theme();
    // Fusion draws the same on every platform and follows the palette.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setPalette(t.palette);
    app.setFont(t.font);
    QToolTip::setPalette(t.palette);
    // The windows made before take the new font and palette on a posted
    // event; views built into them before it arrives would be measured in
    // the platform's font first and then once more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

} // namespace kobrix
