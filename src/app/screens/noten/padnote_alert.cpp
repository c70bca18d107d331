/*
 * Asks the teacher which of two neighbouring grades counts and stores the answer with the pupil.
 * The constructor works out both grades from the average, but only to label the buttons: a click
 * passes waehle() a flag, not a grade. waehle() writes the flag to the pupil box and closes the
 * dialog with a result code only when that raised no error. padnoteAlert() runs the dialog and
 * turns the code back into the flag.
 */
#include "screens/noten/padnote_alert.h"

#include "models/box_keys.h"
#include "models/records/pupil.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Qt style sheets take an integer alpha from 0 to 255 here, unlike the 0 to 1 of CSS, so the
// channel values can be passed on as they are.
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A rounded box with a thin frame, tinted with `tint` at 10 %.
QPushButton* choiceButton(const QString& text, const QString& objectName, QColor tint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    tint.setAlphaF(0.1f);
    // The focus and hover colour is the same tint at 25 % instead of 10 %, so the caller gives
    // only one colour.
    QColor focus = tint;
    focus.setAlphaF(0.25f);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px;"
                       " padding: 10px; color: %3; font-size: 14px; }"
                       "QPushButton:focus, QPushButton:hover { background: %4; }")
            .arg(rgba(tint), rgba(palette::black38), rgba(LightTheme::theme().textColor), rgba(focus)));
    return button;
}

} // namespace

PadnoteDialog::PadnoteDialog(qint64 sid, const notenzahlen::Schnitt& ges, QWidget* parent)
    : BackdropDialog(parent), m_sid(sid)
{
    setObjectName(QStringLiteral("PadnoteDialog"));
    setPanelRadius(6);
    // The standard grade and the other neighbour: what the suggested grade
    // shows without and with the teacher's choice.
    const qint64 standard = notenzahlen::vorschlag(ges, false, false).value_or(0);
    // The last argument is the flag the buttons store: false gives the standard grade, true the
    // other neighbour. An average without a suggestion would put 0 on the label, so the dialog is
    // meant only for averages that allow a decision.
    const qint64 andere = notenzahlen::vorschlag(ges, false, true).value_or(0);

    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    QLabel* title = plainLabel(QStringLiteral("Pädagogische Notenentscheidung"), panel());
    title->setObjectName(QStringLiteral("title"));
    QFont tf = title->font();
    tf.setPixelSize(15);
    tf.setWeight(QFont::DemiBold);
    title->setFont(tf);
    setTextColor(title, LightTheme::theme().primaryColor);
    layout->addWidget(title);

    auto* content = new QWidget(panel());
    content->setObjectName(QStringLiteral("content"));
    content->setFixedWidth(480);
    content->setMinimumHeight(80);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(styledLabel(QStringLiteral("Für diese Note kannst du eine pädagogische "
                                                        "Notenentscheidung treffen, da der Schnitt zwischen zwei "
                                                        "Noten liegt."),
                                         {.size = 14, .wrap = true}, content, QStringLiteral("erklaerung")));
    contentLayout->addWidget(
        styledLabel(QStringLiteral("\nDer Gesamtschnitt liegt bei ") + notenzahlen::zweiStellen(ges),
                    {.size = 14, .weight = QFont::Bold, .wrap = true}, content, QStringLiteral("schnittText")));
    contentLayout->addStretch(1);
    layout->addWidget(content);

    // Hidden until a store error fills it, so it takes no room in the normal case. The fixed width
    // matches the content above and gives the wrapped text its line length.
    m_fehler = styledLabel(QString(), {.size = 14, .wrap = true}, panel(), QStringLiteral("fehlerText"));
    setTextColor(m_fehler, palette::errorRed);
    m_fehler->setFixedWidth(480);
    m_fehler->hide();
    layout->addWidget(m_fehler);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    m_andere = choiceButton(QStringLiteral("wähle Note %1").arg(andere), QStringLiteral("andereNoteButton"),
                            palette::red, panel());
    m_standard = choiceButton(QStringLiteral("wähle Note %1").arg(standard), QStringLiteral("standardNoteButton"),
                              LightTheme::theme().primaryColor, panel());
    row->addWidget(m_andere);
    row->addWidget(m_standard);
    layout->addLayout(row);
    // Flag and result code belong together: true goes with kAndereNote and false with
    // kStandardNote, and padnoteAlert() relies on that pairing.
    connect(m_andere, &QPushButton::clicked, this, [this] { waehle(true, kAndereNote); });
    connect(m_standard, &QPushButton::clicked, this, [this] { waehle(false, kStandardNote); });
    // The keyboard starts on the standard grade, so taking the other one needs a deliberate move.
    m_standard->setFocus();
}

// Stores the choice first and closes the dialog last, so a failed write can still be shown in it
// and tried again with another click.
void PadnoteDialog::waehle(bool paednote, int ergebnis)
{
    try {
        const auto pupilbox = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
        const std::shared_ptr<Pupil> gespeichert = pupilbox.get(static_cast<std::int64_t>(m_sid));
        if (gespeichert) {
            // The change is made on a copy. Whoever shares the stored object doesn't see a
            // half-finished change, and if put() throws, that object still holds the old choice.
            auto pupil = std::make_shared<Pupil>(*gespeichert);
            pupil->paednote = paednote;
            pupilbox.put(static_cast<std::int64_t>(m_sid), pupil);
        }
    } catch (const std::exception& e) {
        // Nothing was stored: the dialog stays and says why.
        m_fehler->setText(QString::fromUtf8(e.what()));
        m_fehler->show();
        return;
    }
    // Reached only when no exception came from the store; the code passed here is what
    // padnoteAlert() switches on.
    done(ergebnis);
}

std::optional<bool> padnoteAlert(QWidget* context, qint64 sid, const notenzahlen::Schnitt& ges)
{
    PadnoteDialog dialog(sid, ges, context);
    // Runs until the dialog is closed, so it can live on the stack. The two codes 2 and 3 stay
    // clear of Qt's own 0 for rejected and 1 for accepted, and any other code counts as no choice.
    switch (DialogRunner::exec(dialog)) {
    case PadnoteDialog::kAndereNote:
        return true;
    case PadnoteDialog::kStandardNote:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace kobrix
