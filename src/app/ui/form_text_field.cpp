/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once in the constructor, so that callers
 * can treat both alike. Each edit, typed or set by code, goes through changed(), which enforces
 * the limit, updates the counter and emits textChanged. Error and focus changes go through
 * restyle(), which works out the outline afresh from the current state. The event filter on the
 * input supplies the focus changes and the Enter key.
 */
#include "ui/form_text_field.h"

#include "styles/palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kobrix {

namespace {

const QColor kErrorRed = palette::errorRed;

QLabel* smallLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
    return label;
}

} // namespace

FormTextField::FormTextField(const FormTextFieldOptions& options, QWidget* parent) : QWidget(parent), m_options(options)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (!options.label.isEmpty())
        column->addWidget(smallLabel(options.label, QStringLiteral("label"), this));

    m_outline = new QFrame(this);
    m_outline->setObjectName(QStringLiteral("outline"));
    auto* row = new QHBoxLayout(m_outline);
    m_row = row;
    row->setSpacing(2);
    if (!options.prefix.isEmpty()) {
        auto* prefix = new QLabel(options.prefix, m_outline);
        prefix->setObjectName(QStringLiteral("prefix"));
        prefix->setTextFormat(Qt::PlainText);
        row->addWidget(prefix, 0, Qt::AlignTop);
    }
    // Exactly one of m_multi and m_line is set from here on; the other stays null, and the other
    // methods tell the two kinds apart by that.
    if (options.lines > 1) {
        m_multi = new QPlainTextEdit(m_outline);
        m_multi->setObjectName(QStringLiteral("input"));
        m_multi->setPlaceholderText(options.hint);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setTabChangesFocus(true);
        // Room for the given number of lines plus 10 pixels: with a line spacing of 15, three
        // lines give 55.
        m_multi->setFixedHeight(QFontMetrics(m_multi->font()).lineSpacing() * options.lines + 10);
        m_multi->installEventFilter(this);
        connect(m_multi, &QPlainTextEdit::textChanged, this, &FormTextField::changed);
        row->addWidget(m_multi, 1);
    } else {
        m_line = new QLineEdit(m_outline);
        m_line->setObjectName(QStringLiteral("input"));
        m_line->setPlaceholderText(options.hint);
        m_line->setFrame(false);
        if (options.password)
            m_line->setEchoMode(QLineEdit::Password);
        // QLineEdit keeps this limit itself; QPlainTextEdit has no such property, so changed()
        // cuts its text instead.
        if (options.maxLength > 0)
            m_line->setMaxLength(options.maxLength);
        m_line->installEventFilter(this);
        connect(m_line, &QLineEdit::textChanged, this, &FormTextField::changed);
        row->addWidget(m_line, 1);
    }
    column->addWidget(m_outline);

    auto* under = new QHBoxLayout;
    under->setContentsMargins(8, 0, 8, 0);
    m_caption = smallLabel(options.caption, QStringLiteral("caption"), this);
    m_caption->setWordWrap(true);
    m_errorLabel = smallLabel(QString(), QStringLiteral("error"), this);
    m_errorLabel->setWordWrap(true);
    // Two lines at the most.
    m_errorLabel->setMaximumHeight(QFontMetrics(m_errorLabel->font()).lineSpacing() * 2 + 2);
    QPalette red = m_errorLabel->palette();
    red.setColor(QPalette::WindowText, kErrorRed);
    m_errorLabel->setPalette(red);
    m_counter = smallLabel(QString(), QStringLiteral("counter"), this);
    m_counter->setVisible(options.showCounter && options.maxLength > 0);
    under->addWidget(m_caption, 1);
    under->addWidget(m_errorLabel, 1);
    under->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(under);
    m_caption->setVisible(!options.caption.isEmpty());
    m_errorLabel->hide();
    // Gives the counter its first text, such as "0/20". The textChanged emitted here reaches
    // nobody, as no receiver can be connected yet.
    changed();
    restyle();
}

QWidget* FormTextField::input() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

QString FormTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void FormTextField::setText(const QString& text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

// Setting the shortened text makes the editor signal again at once, and m_cutting turns that
// nested call away, so one edit gives one textChanged, carrying the cut text. With a limit of 5,
// "abcdefg" becomes "abcde" and the counter reads "5/5".
void FormTextField::changed()
{
    if (m_cutting)
        return;
    QString current = text();
    if (m_multi && m_options.maxLength > 0 && current.size() > m_options.maxLength) {
        m_cutting = true;
        current.truncate(m_options.maxLength);
        m_multi->setPlainText(current);
        // setPlainText puts the cursor at the start; without this, further typing would go in
        // front of the text.
        m_multi->moveCursor(QTextCursor::End);
        m_cutting = false;
    }
    if (m_options.maxLength > 0)
        m_counter->setText(QStringLiteral("%1/%2").arg(current.size()).arg(m_options.maxLength));
    emit textChanged(current);
}

// Leaves the mark of setErrorState alone: after an empty error the outline stays red while m_wrong
// is set. The caption gives way to the error text, since both share one row.
void FormTextField::setError(const QString& error)
{
    m_error = error;
    m_errorLabel->setText(error);
    m_errorLabel->setVisible(!error.isEmpty());
    m_caption->setVisible(error.isEmpty() && !m_options.caption.isEmpty());
    restyle();
}

void FormTextField::setErrorState(bool wrong)
{
    m_wrong = wrong;
    restyle();
}

void FormTextField::restyle()
{
    const bool focused = m_options.focusOutline.isValid() && input()->hasFocus();
    // An error decides the colour but not the width, so a focused wrong field gets a red outline
    // of 2 pixels.
    const QColor line = hasError() ? kErrorRed : focused ? m_options.focusOutline : palette::black38;
    const int width = focused ? 2 : 1;
    // The selector names the outline because QLabel and QPlainTextEdit are QFrames too, and a
    // plain QFrame rule would draw borders around them as well. HexArgb keeps the colour's
    // transparency.
    m_outline->setStyleSheet(QStringLiteral("QFrame#outline { border: %1px solid %2; border-radius: 4px; }")
                                 .arg(width)
                                 .arg(line.name(QColor::HexArgb)));
    // The border takes its width from the frame's contents; the margin gives
    // it back, so the input does not move when the focus comes or goes.
    const int extra = width - 1;
    // At the sides 1 + 8 pixels without focus and 2 + 7 with it, 9 both times; above and below 1 +
    // 4 and 2 + 3.
    m_row->setContentsMargins(8 - extra, 4 - extra, 8 - extra, 4 - extra);
}

bool FormTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        m_options.focusOutline.isValid())
        restyle();
    // In a field of several lines m_line is null and matches no watched object, so Enter still
    // starts a new line there.
    if (watched == m_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_next) {
            m_next->setFocus(Qt::TabFocusReason);
            // Consumes the key, so it neither reaches the line edit nor triggers a dialog's
            // default button. Without a next widget, or once that has been destroyed, Enter takes
            // its usual course.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kobrix
