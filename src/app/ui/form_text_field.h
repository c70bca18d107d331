#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QFrame;
class QHBoxLayout;

namespace kobrix {

struct FormTextFieldOptions {
    QString label;     // above the field
    QString hint;      // inside the empty field
    QString caption;   // under the field, while there is no error
    QString prefix;    // fixed text before the input
    int maxLength = 0; // 0: no limit
    bool showCounter = false;
    int lines = 1; // more than 1: a field of several lines
    bool password = false;
    // Valid: the outline is 2 pixels wide in this colour while the input has
    // the keyboard focus (red still wins while the field is wrong).
    QColor focusOutline = QColor();
};

// An outlined text field in the manner of the program's forms: a label, the
// field with an optional fixed prefix, and under it the caption, or an error
// text (at most two lines) that also colours the outline red; a field can
// also be only marked as wrong. A length limit cuts what is typed beyond it,
// with or without a counter "n/max". Enter (in a one-line field) moves the
// focus to the widget given.
class FormTextField : public QWidget {
    Q_OBJECT
public:
    explicit FormTextField(const FormTextFieldOptions& options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // A non-empty text shows under the field; an empty one clears the error.
    void setError(const QString& error);
    QString error() const { return m_error; }
    // The red outline without a text.
    void setErrorState(bool wrong);
    bool hasError() const { return m_wrong || !m_error.isEmpty(); }
    void setNextFocus(QWidget* next) { m_next = next; }
    // The input widget itself (a QLineEdit or a QPlainTextEdit), objectName "input".
    QWidget* input() const;
    QLineEdit* lineEdit() const { return m_line; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* counterLabel() const { return m_counter; }

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void restyle();

    FormTextFieldOptions m_options;
    QFrame* m_outline;
    QHBoxLayout* m_row;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_caption;
    QLabel* m_errorLabel;
    QLabel* m_counter;
    QPointer<QWidget> m_next;
    QString m_error;
    bool m_wrong = false;
    bool m_cutting = false;
};

} // namespace kobrix
