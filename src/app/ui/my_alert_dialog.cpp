/*
 * Builds an alert from a single wrapped label on the coloured, rounded panel of BackdropDialog,
 * and offers a helper that runs it through DialogRunner.
 */
#include "ui/my_alert_dialog.h"

#include "ui/shell/dialog_runner.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

MyAlertDialog::MyAlertDialog(const QColor& color, const QString& text, double radius, QWidget* parent)
    : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("MyAlertDialog"));
    setPanelColor(color);
    setPanelRadius(radius);
    auto* title = new QLabel(text, panel());
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont f = title->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    title->setFont(f);
    // As wide as the text needs, within 232 and 560; longer texts wrap.
    const int natural = QFontMetrics(f).horizontalAdvance(text) + 2;
    // A text measuring 100 gets the minimum of 232, one of 300 gets 302, and one of 900 gets 560
    // and wraps. The measurement uses the same font as the label; a different one would make the
    // width wrong.
    title->setMinimumWidth(std::clamp(natural, 232, 560));
    title->setMaximumWidth(560);
    panelLayout()->setContentsMargins(24, 24, 24, 24);
    panelLayout()->addWidget(title);
}

void showMyAlertDialog(QWidget* parent, const QString& text)
{
    MyAlertDialog dialog(Qt::white, text, 15, parent);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
