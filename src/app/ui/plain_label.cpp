/*
 * Makes labels and restyles them, with every factory ending in the one function that fixes the
 * plain text format. Styles are applied additively: a field left at its default touches nothing on
 * the label.
 */
#include "ui/plain_label.h"

#include "styles/palette.h"

#include <QLabel>

namespace kobrix {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel's default format guesses from the content whether a text is rich, so it has to be set
    // explicitly.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& color)
{
    return styledLabel(text, {.size = double(pixelSize), .color = color}, parent);
}

QLabel* styledLabel(const QString& text, const TextStyle& style, QWidget* parent, const QString& objectName)
{
    QLabel* label = plainLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    applyTextStyle(label, style);
    return label;
}

// Cannot undo an earlier style: a normal weight or a false italic leaves a bold or italic label as
// it is. The size loses its fraction, so 12.7 gives 12 pixels.
void applyTextStyle(QLabel* label, const TextStyle& style)
{
    if (style.size > 0 || style.weight != QFont::Normal || style.italic) {
        QFont font = label->font();
        if (style.size > 0)
            font.setPixelSize(int(style.size));
        if (style.weight != QFont::Normal)
            font.setWeight(style.weight);
        if (style.italic)
            font.setItalic(true);
        label->setFont(font);
    }
    if (style.color.isValid())
        setTextColor(label, style.color);
    if (style.wrap)
        label->setWordWrap(true);
    if (style.alignment)
        label->setAlignment(style.alignment);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    // Starts from the widget's current palette so that its other colour roles stay.
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

QLabel* errorLabel(const char* name, QWidget* parent)
{
    return errorLabel(name, parent, {.size = 11, .color = palette::red});
}

QLabel* errorLabel(const char* name, QWidget* parent, const TextStyle& style)
{
    QLabel* label = styledLabel(QString(), style, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Wrapping is switched on whatever the style says.
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showMessage(QLabel* label, const QString& message)
{
    label->setText(message);
    // A hidden label takes no room in a layout by default, so an empty message closes the gap too.
    label->setVisible(!message.isEmpty());
}

} // namespace kobrix
