#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace kobrix {

// A label that shows `text` as plain text, never as rich text: data text
// such as a name like "<img src=...>" shows as typed. Every label of the
// program that may show data text is made here or keeps this rule.
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);
// The same at `pixelSize`, in `color` when one is given.
QLabel* plainLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& color = QColor());

// The red message of a form (objectName `name`, size 11, wrapped), hidden
// until showMessage gives it a text.
QLabel* errorLabel(const char* name, QWidget* parent);
// Shows `message` in the label, or hides it for an empty one.
void showMessage(QLabel* label, const QString& message);

} // namespace kobrix
