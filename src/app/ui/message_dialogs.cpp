/*
 * Builds two modal message dialogs and the free functions that open them. A caller fills a
 * Confirmation or an Information; the matching constructor lays out title, text and buttons on the
 * panel inherited from BackdropDialog, and DialogRunner then runs the dialog. The buttons are tied
 * to accept and reject, and confirm turns that result into a bool. The runs of an Information pass
 * through informationHtml first, because its label shows rich text while the titles and the
 * confirmation text stay plain. Sizes are taken from the window when the dialog is built.
 */
#include "ui/message_dialogs.h"

#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "ui/frameless_scroll_area.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// The text is set to plain format, so characters such as "<" in a title appear as they are instead
// of being taken for markup.
QLabel* titleLabel(const QString& text, const QColor& color, double pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("title"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPixelSize(toPixels(pixelSize));
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 12px; }"
                                         "QPushButton:focus { background: rgba(0, 0, 0, 20); }")
                              .arg(LightTheme::theme().primaryColor.name()));
    return button;
}

// Keeps 40 pixels of the window free, but the lower bound wins: for a wanted 440, a window 800
// wide gives 440, one 400 wide gives 360, and one 240 wide gives 220 rather than 200.
int panelWidth(QWidget* context, int wanted)
{
    return std::max(220, std::min(wanted, windowSizeOf(context).width() - 40));
}

} // namespace

ConfirmationDialog::ConfirmationDialog(const Confirmation& confirmation, QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmationDialog"));
    setPanelRadius(6);
    panel()->setFixedWidth(panelWidth(parent, 440));
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(titleLabel(confirmation.title, confirmation.titleColor, 18, panel()));
    auto* text = new QLabel(confirmation.text, panel());
    text->setObjectName(QStringLiteral("text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QFont f = text->font();
    f.setPixelSize(14);
    text->setFont(f);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_no = textButton(confirmation.noText, QStringLiteral("noButton"), panel());
    m_yes = textButton(confirmation.yesText, QStringLiteral("yesButton"), panel());
    row->addWidget(m_no);
    row->addWidget(m_yes);
    layout->addLayout(row);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    // With focusYes left at false, Enter presses the no button, so a hasty key press does not
    // confirm.
    QPushButton* focused = confirmation.focusYes ? m_yes : m_no;
    focused->setDefault(true);
    focused->setFocus();
}

bool confirm(QWidget* context, const Confirmation& confirmation)
{
    ConfirmationDialog dialog(confirmation, context);
    // Any result other than Accepted counts as no, which covers closing the dialog without
    // pressing a button.
    return DialogRunner::exec(dialog) == QDialog::Accepted;
}

QString informationHtml(const Information& information)
{
    QString html = QStringLiteral("<div style=\"white-space: pre-wrap;\">");
    for (const InfoRun& run : information.runs) {
        // Escaping has to come before the line breaks are put in, otherwise the inserted tags
        // would be escaped too and show up as text. "a<b" followed by a new line becomes
        // "a&lt;b<br>".
        QString text = run.text.toHtmlEscaped();
        text.replace(u'\n', QStringLiteral("<br>"));
        QString style;
        if (run.heading)
            style += QStringLiteral("font-weight: 600;");
        // A size of 0 adds no rule, so the run takes the size of the label's font; an invalid
        // colour below likewise leaves the label's own text colour in force.
        if (run.pixelSize > 0)
            style += QStringLiteral("font-size: %1px;").arg(run.pixelSize);
        if (run.italic)
            style += QStringLiteral("font-style: italic;");
        if (run.color.isValid())
            style += QStringLiteral("color: %1;").arg(run.color.name());
        html += style.isEmpty() ? QString(QStringLiteral("<span>") + text + QStringLiteral("</span>"))
                                : QString(QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + text +
                                          QStringLiteral("</span>"));
    }
    return html + QStringLiteral("</div>");
}

InformationDialog::InformationDialog(const Information& information, QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("InformationDialog"));
    setPanelRadius(6);
    const QSize window = windowSizeOf(parent);
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(titleLabel(information.title, information.titleColor, information.titlePixelSize, panel()));

    // Built from the program's own fixed texts; escaped all the same.
    m_text = new QLabel(informationHtml(information));
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = m_text->font();
    f.setPixelSize(toPixels(information.textPixelSize));
    m_text->setFont(f);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::WindowText, information.textColor);
    m_text->setPalette(pal);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("textScroll"), panel());
    scroll->setWidget(m_text);
    // At most 720 and at least 260 wide: a window of 1000 gives 720, one of 600 gives 520. The
    // text is 20 narrower than the scroll area, which leaves space beside it for a scroll bar.
    const int width = std::max(260, std::min(720, window.width() - 80));
    m_text->setFixedWidth(width - 20);
    // The height depends on font, text and width, so it is asked for only after all three are set.
    const int wanted = m_text->heightForWidth(width - 20);
    // Short texts get a box that fits them; long ones stop at 70 % of the window's height and
    // scroll. In a window 600 high, a text of 200 gives 204 and one of 900 gives 420.
    scroll->setFixedSize(width, std::max(40, std::min(wanted + 4, int(window.height() * 0.7))));
    layout->addWidget(scroll);

    auto* ok = textButton(QStringLiteral("OK"), QStringLiteral("okButton"), panel());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    ok->setDefault(true);
    ok->setFocus();
}

void inform(QWidget* context, const Information& information)
{
    InformationDialog dialog(information, context);
    DialogRunner::exec(dialog);
}

void inform(QWidget* context, const QString& title, const QString& text, const QColor& titleColor)
{
    Information information;
    information.title = title;
    information.titleColor = titleColor;
    // A single run with only its text set, so it takes the size and colour defaults of
    // Information.
    information.runs = {InfoRun{text}};
    inform(context, information);
}

} // namespace kobrix
