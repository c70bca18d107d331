/*
 * Builds the body that several option dialogs share and fits it into a BackdropDialog. A tap on an
 * OptionZeile calls back into waehle, unless the frame is locked; waehle restyles the rows,
 * enables the save button and emits optionChanged, so that a dialog can adapt its own input
 * column. Save and back leave the frame only as signals. The owning dialog does its write through
 * schreibe, which puts a failure into the red label. setzeRahmen sizes the frame, wraps it in a
 * scroll area and ties back to reject.
 */
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"

#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

// One option: a radio button and the label; the chosen row is tinted with
// the primary colour at 10 % (right corners round) and its label is black.
class OptionZeile : public QWidget {
public:
    OptionZeile(int nummer, const QString& label, std::function<void(int)> onChoose, QWidget* parent)
        : QWidget(parent), m_nummer(nummer), m_onChoose(std::move(onChoose))
    {
        setObjectName(QStringLiteral("option%1").arg(nummer));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 2, 8, 2);
        m_radio = new QRadioButton(this);
        // Each radio button is alone in its row widget, so Qt's exclusivity among siblings could
        // not reach the other rows. waehle clears them instead.
        m_radio->setAutoExclusive(false);
        // Qt has already checked the button when clicked arrives. Normally waehle has set m_chosen
        // by then; in a locked frame it is unchanged, and the second line takes a wrong dot back.
        connect(m_radio, &QRadioButton::clicked, this, [this] {
            m_onChoose(m_nummer);
            m_radio->setChecked(m_chosen); // a locked frame keeps its choice
        });
        row->addWidget(m_radio);
        m_label = plainLabel(label, this);
        m_label->setObjectName(QStringLiteral("label"));
        QFont f = m_label->font();
        f.setPixelSize(15);
        m_label->setFont(f);
        row->addWidget(m_label, 1);
        setChosen(false);
    }

    // Keeps flag, dot, text colour and tint in step. setChecked does not emit clicked, so this
    // cannot call m_onChoose again.
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        m_radio->setChecked(chosen);
        setTextColor(m_label, chosen ? Qt::black : palette::grey);
        update();
    }
    void setLabel(const QString& label) { m_label->setText(label); }

protected:
    // Accepting the press makes this row the receiver of the release. The choice waits for the
    // release, so dragging off the row before letting go cancels it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onChoose(m_nummer);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!m_chosen)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = LightTheme::theme().primaryColor;
        tint.setAlphaF(0.1f);
        const QRectF r = rect();
        // At most half the height, so that the two corner arcs never overlap: a row 20 high gets
        // radius 10 instead of 12.
        const double radius = std::min(12.0, r.height() / 2);
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - radius, r.top());
        // Qt counts angles anticlockwise from three o'clock. This arc runs clockwise from the top
        // (90) to the right side (0), the second one from there to the bottom (-90).
        path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r.right(), r.bottom() - radius);
        path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p.fillPath(path, tint);
    }

private:
    int m_nummer;
    std::function<void(int)> m_onChoose;
    QRadioButton* m_radio;
    QLabel* m_label;
    bool m_chosen = false;
};

QSize EintragDialogRahmen::panelGroesse(const RahmenOptionen& rahmen, const QSize& fenster)
{
    // With the default limit a window 400 high gives 360, one 600 high gives 433 instead of 540.
    // The width ignores the window here; setzeRahmen narrows the panel where needed.
    return {rahmen.breite, std::min(rahmen.maxHoehe, int(fenster.height() * 0.9))};
}

EintragDialogRahmen::EintragDialogRahmen(const RahmenOptionen& rahmen, const QString& schueler,
                                         const QStringList& optionen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EintragDialogRahmen"));
    // A click beside the text fields takes the keyboard focus from them.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = plainLabel(schueler, this);
    header->setObjectName(QStringLiteral("schueler"));
    header->setFixedHeight(52);
    header->setContentsMargins(16, 0, 0, 0);
    QFont hf = header->font();
    hf.setPixelSize(19);
    hf.setWeight(QFont::DemiBold);
    header->setFont(hf);
    column->addWidget(header);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 12, 0);
    auto* options = new QVBoxLayout;
    options->setSpacing(2);
    for (int i = 0; i < optionen.size(); ++i) {
        // A locked frame keeps its option whatever is tapped.
        const auto tap = [this](int n) {
            if (!m_gesperrt)
                waehle(n);
        };
        // Options count from 1, so option n sits at m_zeilen[n - 1] and 0 stays free for "nothing
        // chosen yet".
        auto* zeile = new OptionZeile(i + 1, optionen[i], tap, this);
        options->addWidget(zeile);
        m_zeilen.push_back(zeile);
    }
    options->addStretch(1);
    middle->addLayout(options, 2);
    auto* eingabe = new QWidget(this);
    eingabe->setObjectName(QStringLiteral("eingabe"));
    m_eingabe = new QVBoxLayout(eingabe);
    m_eingabe->setContentsMargins(8, 0, 0, 0);
    middle->addWidget(eingabe, 3);
    // Stretch against the bottom row's 1. With a frame 403 high and the error label hidden, 351
    // remain below the header: 234 for the middle and 117 for the bottom at the default share of
    // 2, as long as the contents fit.
    column->addLayout(middle, rahmen.mitteAnteil);

    m_fehler = fehlerLabel(this);
    m_fehler->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_fehler);

    auto* bottom = m_unten = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 16, 8);
    QToolButton* back = dialogBackButton(this);
    connect(back, &QToolButton::clicked, this, &EintragDialogRahmen::backRequested);
    bottom->addWidget(back, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    m_save = new SaveButton([this] { emit saveRequested(); }, {.enabled = false}, this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    bottom->addWidget(m_save, 0, Qt::AlignVCenter);
    column->addLayout(bottom, 1);
}

// A number out of range leaves the present choice alone. The lock is tested in the tap handler and
// not here, so code can still choose an option after sperren().
void EintragDialogRahmen::waehle(int n)
{
    if (n < 1 || n > int(m_zeilen.size()))
        return;
    m_option = n;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i)
        m_zeilen[i]->setChosen(int(i) + 1 == n);
    m_save->setEnabled(true);
    // Emitted last, because receivers read option() and must find the new number there.
    emit optionChanged(n);
}

void EintragDialogRahmen::addUntenButton(QWidget* button)
{
    // Inserting at the save button's place pushes it to the right. With back at 0, the stretch at
    // 1 and save at 2, the new button takes 2, the gap 3 and save 4; a second call puts its button
    // between the first one and save.
    const int at = m_unten->indexOf(m_save);
    m_unten->insertWidget(at, button, 0, Qt::AlignVCenter);
    m_unten->insertSpacing(at + 1, 14);
}

void EintragDialogRahmen::setOptionLabel(int n, const QString& label)
{
    if (n >= 1 && n <= int(m_zeilen.size()))
        m_zeilen[std::size_t(n - 1)]->setLabel(label);
}

void EintragDialogRahmen::zeigeFehler(const QString& text)
{
    m_fehler->setText(text);
    m_fehler->setVisible(!text.isEmpty());
}

bool EintragDialogRahmen::schreibe(const std::function<KlassenbuchWrite()>& schreibe, const QString& wasNicht)
{
    // The frame only shows the error. The dialog stays open because its caller does not close it
    // on false.
    return schreibeOderMelde(schreibe, wasNicht, [this](const QString& text) { zeigeFehler(text); });
}

QString EintragDialogRahmen::fehler() const
{
    return m_fehler->text();
}

void setzeRahmen(BackdropDialog& dialog, EintragDialogRahmen* rahmen, const RahmenOptionen& optionen, QWidget* context)
{
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QColor farbe = LightTheme::theme().primaryColor;
    farbe.setAlphaF(float(optionen.titelDeckkraft));
    dialog.panelLayout()->addWidget(titelLeiste(optionen.titel, &dialog, farbe));
    const QSize fenster = windowSizeOf(context);
    const QSize groesse = EintragDialogRahmen::panelGroesse(optionen, fenster);
    auto* scroll = framelessScrollArea(QStringLiteral("rahmenScroll"), &dialog, Qt::ScrollBarAsNeeded,
                                       Qt::ScrollBarAsNeeded, false);
    // The frame keeps its full width and at least 150 of height even when the panel gets smaller;
    // the scroll area makes up the difference. A window 190 high gives a panel size of 171, and
    // the 141 left for the frame is raised to 150.
    rahmen->setFixedSize(groesse.width(), std::max(150, groesse.height() - 30));
    // The scroll area takes ownership of the frame.
    scroll->setWidget(rahmen);
    dialog.panelLayout()->addWidget(scroll, 1);
    // A window 400 wide narrows a panel of 488 to 392, and the frame then scrolls sideways.
    dialog.panel()->setFixedSize(std::min(groesse.width(), fenster.width() - 10) + 2,
                                 std::min(groesse.height() + 2, fenster.height() - 10));
    QObject::connect(rahmen, &EintragDialogRahmen::backRequested, &dialog, &QDialog::reject);
}

} // namespace kobrix
