#pragma once

#include <QString>
#include <Qt>

class QScrollArea;
class QWidget;

namespace kobrix {

// A scroll area without a frame whose content widget is resized with it
// (or, with `widgetResizable` false, keeps its own size), with the given
// scroll bar policies.
QScrollArea* framelessScrollArea(const QString& objectName, QWidget* parent,
                                 Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff,
                                 Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded, bool widgetResizable = true);

} // namespace kobrix
