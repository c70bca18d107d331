#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace kobrix {

// How a label's text looks. Only what is given is set on the label; the
// rest comes from where the label stands (its parent's font and colours).
struct TextStyle {
    // Pixel size; 0 keeps the inherited size.
    double size = 0;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    // The text's colour; none keeps the inherited one.
    QColor color = {};
    // Whether long text wraps at word ends.
    bool wrap = false;
    // The text's place in the label; none keeps the label's default.
    Qt::Alignment alignment = {};
};

// A label that shows `text` as plain text, never as rich text: data text
// such as a name like "<img src=...>" shows as typed. Every label of the
// program that may show data text is made here or keeps this rule.
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);
// The same at `pixelSize`, in `color` when one is given.
QLabel* plainLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& color = QColor());
// The same in `style`, with `objectName` when one is given.
QLabel* styledLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr,
                    const QString& objectName = {});
// Gives a label that exists `style`.
void applyTextStyle(QLabel* label, const TextStyle& style);
// Gives the text of `widget` (a label, a check box, a bar) `color`.
void setTextColor(QWidget* widget, const QColor& color);

// The red message of a form (objectName `name`, size 11, wrapped), hidden
// until showMessage gives it a text.
QLabel* errorLabel(const char* name, QWidget* parent);
// The same in `style` (a message of another size or red).
QLabel* errorLabel(const char* name, QWidget* parent, const TextStyle& style);
// Shows `message` in the label, or hides it for an empty one.
void showMessage(QLabel* label, const QString& message);

} // namespace kobrix
