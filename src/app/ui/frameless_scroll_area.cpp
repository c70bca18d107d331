/*
 * Creates a QScrollArea owned by `parent` and sets its name, frame, resizing and scroll bar
 * policies before handing it back; without a parent the caller owns it, and the content widget is
 * the caller's to set.
 */
#include "ui/frameless_scroll_area.h"

#include <QScrollArea>

namespace kobrix {

QScrollArea* framelessScrollArea(const QString& objectName, QWidget* parent, Qt::ScrollBarPolicy horizontal,
                                 Qt::ScrollBarPolicy vertical, bool widgetResizable)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(widgetResizable);
    scroll->setHorizontalScrollBarPolicy(horizontal);
    scroll->setVerticalScrollBarPolicy(vertical);
    return scroll;
}

} // namespace kobrix
