#include "ui/plain_label.h"

#include <QLabel>

namespace kobrix {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace kobrix
