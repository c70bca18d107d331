/*
 * Gives a screen its layout, so call it once per screen that has none yet; the screen owns the
 * frame, and the frame its column.
 */
#include "ui/screen_frame.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kobrix {

ScreenFrame screenFrame(QWidget* screen)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QWidget(screen);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return {frame, column};
}

} // namespace kobrix
