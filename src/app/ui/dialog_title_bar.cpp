/*
 * Builds the bars and buttons at the top or foot of dialogs as free functions over plain widgets.
 * The functions share no state but the bar itself: a close button goes into the layout that the
 * bar was made with, and the title is found again by its object name, so that name and the layout
 * must stay.
 */
#include "ui/dialog_title_bar.h"

#include "styles/light_theme.h"
#include "ui/line_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kobrix {

QWidget* dialogTitleBar(const QString& title, Qt::Alignment align, std::function<void()> onBack)
{
    // The bar has no parent here; the caller must put it into a layout or give it one.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(30);
    // A plain child widget doesn't fill its background from the palette unless told to.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, LightTheme::theme().primaryColor);
    pal.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(onBack ? 4 : 0, 0, 8, 0);
    if (onBack) {
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("titleBack"));
        back->setIcon(lineIcon(LineIcon::Back, Qt::white, 20));
        back->setAutoRaise(true);
        back->setToolTip(QStringLiteral("Zurück"));
        QObject::connect(back, &QToolButton::clicked, bar, [onBack] { onBack(); });
        row->addWidget(back);
    }
    auto* label = new QLabel(title, bar);
    label->setObjectName(QStringLiteral("title"));
    // Keeps markup in a title from being interpreted; it shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    // The stretch gives the label all spare width, which pushes a close button added later to the
    // right end.
    row->addWidget(label, 1);
    return bar;
}

QToolButton* addTitleBarClose(QWidget* bar, std::function<void()> onClose, int iconSize)
{
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoRaise(true);
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, iconSize));
    QObject::connect(close, &QToolButton::clicked, bar, [onClose] { onClose(); });
    bar->layout()->addWidget(close);
    return close;
}

void elideTitle(QWidget* bar, int width)
{
    auto* title = bar->findChild<QLabel*>(QStringLiteral("title"));
    if (!title)
        return;
    title->setMinimumWidth(0);
    // With its size hint ignored, a long title no longer keeps the bar wide.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The cut text replaces the title on the label, which doesn't keep the full one.
    title->setText(title->fontMetrics().elidedText(title->text(), Qt::ElideRight, width));
}

// The click isn't connected here; that is up to the caller.
QToolButton* dialogBackButton(QWidget* parent)
{
    auto* back = new QToolButton(parent);
    back->setObjectName(QStringLiteral("back"));
    back->setIcon(lineIcon(LineIcon::Back, LightTheme::theme().primaryColor, 22));
    back->setToolTip(QStringLiteral("Zurück"));
    back->setAutoRaise(true);
    return back;
}

} // namespace kobrix
