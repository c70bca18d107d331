/*
 * Makes a left-button drag on the area's viewport scroll it through QScroller, with overshoot
 * switched off on both axes; a null area is ignored.
 */
#include "styles/drag_scrolling.h"

#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace kobrix {

void enableDragScrolling(QAbstractScrollArea* area)
{
    if (!area)
        return;
    QWidget* viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    // The properties are a copy, so the changes below take effect only when setScrollerProperties
    // hands them back.
    QScrollerProperties props = scroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    // Hand a plain click on to the content quickly.
    props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.1);
    scroller->setScrollerProperties(props);
}

} // namespace kobrix
