#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kobrix {

// A label that shows `text` as plain text, never as rich text: data text
// such as a name like "<img src=...>" shows as typed. Every label of the
// program that may show data text is made here or keeps this rule.
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);

} // namespace kobrix
