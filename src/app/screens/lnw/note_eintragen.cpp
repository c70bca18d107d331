/*
 * Runs a dialog for entering the grades of one assessment, with a wheel of pupil cards on the left
 * and grade buttons on the right. lade fills m_daten; fields, buttons and the switch change only
 * the texts in it, and speichere receives them on saving. One index names the same pupil in
 * m_daten.schueler, m_fields, m_cards and the wheel, so all four must keep the same order and
 * length. Buttons and switch write to the wheel's target, while the highlight and the switch's
 * position follow its centre.
 */
#include "screens/lnw/note_eintragen.h"

#include "models/german_dates.h"
#include "styles/light_theme.h"
#include "styles/noten_colors.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/list_wheel.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"
#include "wisp/util/wisp_error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

constexpr int kKarte = 55;
// Fixed width of the dialog body. Together with kHoehe it also stands in for the window size when
// there is no parent.
constexpr int kBreite = 555;
constexpr int kHoehe = 444;
// A taller window shows more pupils on the wheel, up to this height.
constexpr int kHoeheMax = 720;

// Writes a colour in the form Qt style sheets read, with alpha as an integer from 0 to 255 rather
// than a fraction.
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The points buttons' tint by grade band, deeper towards the row's top value.
QColor punkteTint(int reihe, int spalte)
{
    // Indexed by the button's grid row, so reihe must be 0 to 5. The last two rows share red and
    // differ only in their alpha.
    static const QColor baender[6] = {palette::lightGreen, palette::green, palette::blue,
                                      palette::blueGrey,   palette::red,   palette::red};
    QColor c = baender[reihe];
    // The three columns get alpha 40, 65 and 90 from left to right; the last row has 110
    // throughout, whatever the column.
    c.setAlpha(reihe == 5 ? 110 : 40 + 25 * spalte);
    return c;
}

} // namespace

// Loads the data before any widget is built, since cards and buttons are made from it. m_farbig
// remembers whether a colour was passed, which later picks the highlight of the centre card.
NoteEintragenDialog::NoteEintragenDialog(const QString& lnwID, int startIndex, std::optional<QColor> col,
                                         QWidget* parent)
    : BackdropDialog(parent), m_daten(noteneintrag::lade(lnwID)), m_farbig(col.has_value())
{
    setObjectName(QStringLiteral("NoteEintragenDialog"));
    const QColor farbe = col.value_or(LightTheme::theme().primaryColor);
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget* bar = dialogTitleBar(QStringLiteral("Noten eintragen"), Qt::AlignLeft | Qt::AlignVCenter);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, farbe);
    bar->setPalette(bp);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoRaise(true);
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 18));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    bar->layout()->addWidget(close);
    layout->addWidget(bar);

    // The body scrolls only in a window too small for it.
    const QSize fenster = parent ? parent->window()->size() : QSize(kBreite, kHoehe);
    // 85 % of the window's height, at least 444 and at most 720: at 444
    // alone a large window showed four or five pupils beside empty room.
    const int platz = int(fenster.height() * 0.85);
    // A window 1000 high gives platz 850 and a body of 720; one of 600 gives 510 for both. One of
    // 400 gives platz 340 but a body of 444, so hoehe is 340 and the body has to scroll.
    const int koerper = std::clamp(platz, kHoehe, kHoeheMax);
    const int hoehe = std::min(platz, koerper);
    auto* body = new QWidget;
    body->setFixedSize(kBreite, koerper);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(6);
    // Height and width are tested apart, because a window can be tall enough and still narrower
    // than the body. Either shortage puts the whole body into the scroll area.
    if (hoehe < koerper || fenster.width() < kBreite) {
        auto* scroll = framelessScrollArea(QString(), panel(), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
        scroll->setFixedSize(std::min(kBreite, fenster.width()), hoehe);
        scroll->setWidget(body);
        layout->addWidget(scroll);
    } else {
        body->setParent(panel());
        layout->addWidget(body);
    }

    // Can be null when the assessment was not found; the heading then keeps its fixed words and
    // leaves name and date empty.
    const LNW* lnw = m_daten.lnw.get();
    QLabel* kopf = plainLabel(QString(10, u' ') + QStringLiteral("Noten zur ") +
                                  (lnw ? lnw->bezeichnung.value_or(QString()) : QString()) + QStringLiteral(" vom ") +
                                  (lnw && lnw->datum ? german_dates::dayMonth(lnw->datum->date()) : QString()),
                              body);
    kopf->setObjectName(QStringLiteral("heading"));
    QFont kf = kopf->font();
    kf.setWeight(QFont::DemiBold);
    kopf->setFont(kf);
    column->addWidget(kopf);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    column->addLayout(row, 1);

    m_wheel = new ListWheel(kKarte, body);
    // Builds one card per pupil in the order of m_daten.schueler. The handlers capture the index
    // i, not the reference s, so the list must not be reordered or shortened while the dialog is
    // open.
    for (std::size_t i = 0; i < m_daten.schueler.size(); ++i) {
        const noteneintrag::Schueler& s = m_daten.schueler[i];
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("card"));
        card->setAutoFillBackground(true);
        auto* cl = new QHBoxLayout(card);
        cl->setContentsMargins(4, 2, 6, 2);
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        for (const QString& name : {s.pupil->nachname.value_or(QString()), s.pupil->vorname.value_or(QString())}) {
            QLabel* l = plainLabel(QStringLiteral("  ") + name + u' ', card);
            // Lets a long name be cut off instead of widening the card and squeezing the grade
            // field.
            l->setMinimumWidth(1);
            names->addWidget(l);
        }
        cl->addLayout(names, 2);
        auto* field = new QLineEdit(card);
        field->setObjectName(QStringLiteral("noteField"));
        field->setAlignment(Qt::AlignCenter);
        field->setText(s.text);
        // A verworfen entry is shown but cannot be typed over; knopf and nachschrift test the same
        // flag, because a read-only field still accepts setText from code.
        field->setReadOnly(s.verworfen);
        cl->addWidget(field, 1);
        // textEdited fires for typing only, not for setText, so the methods that fill a field from
        // code must update m_daten themselves. The text is not checked until saving.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_daten.schueler[i].text = text;
            m_fehler->hide();
        });
        // Return moves the focus to the next pupil's field and does nothing on the last one. The
        // size is read at the key press, when all the fields exist.
        connect(field, &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < m_fields.size())
                m_fields[i + 1]->setFocus();
        });
        m_fields.push_back(field);
        m_cards.push_back(card);
        m_wheel->addItem(card);
    }
    row->addWidget(m_wheel, 2);

    auto* seite = new QVBoxLayout;
    QLabel* caption = plainLabel(QStringLiteral("Note auswählen"), body);
    setTextColor(caption, farbe);
    seite->addWidget(caption);
    auto* frame = new QWidget(body);
    frame->setObjectName(QStringLiteral("gradePanel"));
    frame->setStyleSheet(
        QStringLiteral("QWidget#gradePanel { border: 1px solid %1; border-radius: 4px; }").arg(rgba(farbe)));
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(6, 6, 6, 6);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    const std::vector<QString> texte = noteneintrag::knopfTexte(m_daten.punkte);
    // Fills the grid row by row with three buttons each: index 7 lands in row 2, column 1.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const int r = int(i / 3);
        const int c = int(i % 3);
        auto* b = new QPushButton(noteneintrag::knopfLabel(texte[i], m_daten.punkte), frame);
        b->setObjectName(QStringLiteral("noteButton"));
        // The label may differ from the grade text, so the raw text is kept on the button; knopf
        // also receives that text, not the label.
        b->setProperty("noteText", texte[i]);
        QFont f = b->font();
        if (!m_daten.punkte && c == 1) {
            f.setBold(true);
            f.setPixelSize(16);
        }
        b->setFont(f);
        // An empty text marks a button without a grade, which keeps the plain look even in points
        // mode.
        if (m_daten.punkte && !texte[i].isEmpty())
            b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; padding: 4px; }")
                                 .arg(rgba(punkteTint(r, c))));
        // The text is copied into the handler because texte is local and ends with the
        // constructor.
        connect(b, &QPushButton::clicked, this, [this, t = texte[i]] { knopf(t); });
        grid->addWidget(b, r, c);
    }
    fl->addLayout(grid);
    auto* keine = new QPushButton(QStringLiteral("keine Note"), frame);
    keine->setObjectName(QStringLiteral("keineNote"));
    // Passing an empty text clears the pupil's grade and moves on, just like a grade button.
    connect(keine, &QPushButton::clicked, this, [this] { knopf(QString()); });
    fl->addWidget(keine);
    auto* nrow = new QHBoxLayout;
    auto* nlabel = new QPushButton(QStringLiteral("  Nachschrift"), frame);
    nlabel->setFlat(true);
    connect(nlabel, &QPushButton::clicked, this, [this] { weiter(); });
    nrow->addWidget(nlabel, 1);
    m_switch = new ToggleSwitch(frame);
    m_switch->setObjectName(QStringLiteral("nachschriftSwitch"));
    connect(m_switch, &ToggleSwitch::toggled, this, &NoteEintragenDialog::nachschrift);
    nrow->addWidget(m_switch);
    fl->addLayout(nrow);
    seite->addWidget(frame);
    seite->addStretch(1);
    SaveButtonOptions so;
    so.text = QStringLiteral("Noten speichern");
    auto* save = new SaveButton([this] { speichern(); }, so, body);
    save->setObjectName(QStringLiteral("saveButton"));
    seite->addWidget(save);
    row->addLayout(seite, 1);

    m_fehler = plainLabel(QString(), body);
    m_fehler->setObjectName(QStringLiteral("fehlerText"));
    m_fehler->setWordWrap(true);
    setTextColor(m_fehler, palette::errorRed);
    // Its two lines keep their room while it is hidden: the save button does
    // not move under the pointer when the message comes or goes.
    m_fehler->setFixedHeight(2 * m_fehler->fontMetrics().lineSpacing() + 2);
    QSizePolicy fp = m_fehler->sizePolicy();
    fp.setRetainSizeWhenHidden(true);
    m_fehler->setSizePolicy(fp);
    m_fehler->hide();
    column->addWidget(m_fehler);

    connect(m_wheel, &ListWheel::centreChanged, this, &NoteEintragenDialog::mitteGeaendert);
    // Holds the start within the list: with five pupils, 9 becomes 4 and -1 becomes 0. The inner
    // max keeps the upper bound at 0 when there are no pupils, as clamp needs bounds in order.
    const int start = std::clamp(startIndex, 0, std::max(0, int(m_fields.size()) - 1));
    m_wheel->jumpTo(start);
    // Called directly as well, so the first highlight does not depend on whether the jump reports
    // a changed centre.
    mitteGeaendert(m_wheel->centre());
    // The switch starts from the stored entry of the first pupil shown.
    if (!m_daten.schueler.empty()) {
        const auto& e = m_daten.schueler[std::size_t(start)].eintrag;
        // The switch is only being set to match the data; without the blocker its toggled signal
        // would run nachschrift and rewrite the pupil's text.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(e && e->nachschrift.value_or(false));
    }
}

// Gives null for an index outside the list, so a caller need not know the number of pupils.
QLineEdit* NoteEintragenDialog::field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[std::size_t(index)] : nullptr;
}

// isHidden reports only the label's own hide, so the text is also returned while the dialog itself
// is not on screen.
QString NoteEintragenDialog::fehler() const
{
    return m_fehler->isHidden() ? QString() : m_fehler->text();
}

// Puts a text into the targeted pupil's entry and moves on. A verworfen entry keeps its text, but
// the wheel still advances past it.
void NoteEintragenDialog::knopf(const QString& text)
{
    if (m_fields.empty())
        return;
    // Quick taps go on from where the wheel is turning to.
    const int i = m_wheel->target();
    // With the wheel resting on pupil 3, two quick taps write to 3 and then to 4, even if the
    // centre has not reached 4 by the second tap.
    noteneintrag::Schueler& s = m_daten.schueler[std::size_t(i)];
    if (!s.verworfen) {
        s.text = text;
        m_fields[std::size_t(i)]->setText(text);
    }
    m_fehler->hide();
    weiter();
}

// The make-up mark is part of the grade text, so switching it rewrites the text and the field
// together. The wheel stays where it is, unlike after a grade button.
void NoteEintragenDialog::nachschrift(bool an)
{
    if (m_fields.empty())
        return;
    const int i = m_wheel->target();
    noteneintrag::Schueler& s = m_daten.schueler[std::size_t(i)];
    if (s.verworfen)
        return;
    s.text = noteneintrag::mitNachschrift(s.text, an);
    m_fields[std::size_t(i)]->setText(s.text);
}

// Steps from the target, not the centre, so repeated calls add up during a turn. On the last
// pupil, or with an empty list, the wheel does not move.
void NoteEintragenDialog::weiter()
{
    const int i = m_wheel->target();
    if (i + 1 < int(m_fields.size()))
        m_wheel->animateTo(i + 1, 400);
}

void NoteEintragenDialog::mitteGeaendert(int index)
{
    if (index >= 0 && index < int(m_daten.schueler.size())) {
        // Without the blocker, showing one pupil's mark would count as a user's toggle and could
        // change the text of another, since nachschrift writes to the target, not to the centre
        // passed here.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(m_daten.schueler[std::size_t(index)].text.contains(u'|'));
    }
    zeigeMarke();
}

// Recolours every card on each change, so the former centre loses its highlight without having to
// be remembered.
void NoteEintragenDialog::zeigeMarke()
{
    const int mitte = m_wheel->centre();
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        QPalette p = m_cards[i]->palette();
        p.setColor(QPalette::Window, int(i) == mitte
                                         ? (m_farbig ? notencolors::karteMitteGruen : notencolors::karteMitte)
                                         : notencolors::karte);
        m_cards[i]->setPalette(p);
    }
}

void NoteEintragenDialog::speichern()
{
    try {
        // A returned index names the entry that was refused. The message then names that pupil,
        // the wheel turns there and the dialog stays open with all texts kept.
        if (const std::optional<std::size_t> falsch = noteneintrag::speichere(m_daten)) {
            m_fehler->setText(noteneintrag::fehlerText(*m_daten.schueler[*falsch].pupil, m_daten.punkte));
            m_fehler->show();
            m_wheel->animateTo(int(*falsch), 400);
            return;
        }
    } catch (const wisp::WispError&) {
        m_fehler->setText(QStringLiteral("Die Noten konnten nicht gespeichert werden."));
        m_fehler->show();
        return;
    }
    accept();
}

// The dialog and its m_daten live on the stack here, so texts that were not saved are gone on
// return. The caller gets no result and is not told whether anything was saved.
void noteEintragen(QWidget* context, const QString& lnwID, int startIndex, std::optional<QColor> col)
{
    NoteEintragenDialog dialog(lnwID, startIndex, col, context);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
