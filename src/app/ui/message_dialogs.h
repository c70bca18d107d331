#pragma once

// The two message dialogs of the program: a confirmation with two answers
// and an information text with an "OK". Both are BackdropDialogs run through
// the DialogRunner, so tests answer them in advance.

#include "ui/backdrop_dialog.h"

#include <QColor>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;

namespace kobrix {

struct Confirmation {
    QString title;
    QColor titleColor = Qt::black;
    QString text;
    QString noText;  // the left button, objectName "noButton"
    QString yesText; // the right button, objectName "yesButton"
    // Which button has the keyboard focus when the dialog opens (Enter presses it).
    bool focusYes = false;
};

// Title (objectName "title") in its colour over the text ("text"), both plain;
// the two buttons at the bottom right. "yes" accepts, "no", Escape and a
// click beside the dialog reject.
class ConfirmationDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit ConfirmationDialog(const Confirmation& confirmation, QWidget* parent = nullptr);

    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

private:
    QPushButton* m_yes;
    QPushButton* m_no;
};

// True when the yes button was pressed.
bool confirm(QWidget* context, const Confirmation& confirmation);

// One piece of an information text; headings are semi-bold. A size of 0 is
// the text's size.
struct InfoRun {
    QString text;
    bool heading = false;
    double pixelSize = 0;
    bool italic = false;
    // The text's colour when it is not that of the whole text.
    QColor color = QColor();
};

struct Information {
    QString title;
    QColor titleColor = Qt::black;
    double titlePixelSize = 15;
    std::vector<InfoRun> runs;
    QColor textColor = Qt::black;
    double textPixelSize = 13;
};

// Title over the runs (objectName "text", scrolling when long, white space
// and line breaks kept) and "OK" ("okButton"), which closes it.
class InformationDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit InformationDialog(const Information& information, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text;
};

void inform(QWidget* context, const Information& information);
// The small information: `title` in `titleColor` over one plain `text`.
void inform(QWidget* context, const QString& title, const QString& text, const QColor& titleColor = Qt::black);

// The runs as the rich text the information dialog shows: every run's text
// escaped, line breaks as breaks, blanks kept. Other views of fixed texts
// in runs use it too.
QString informationHtml(const Information& information);

} // namespace kobrix
