/*
 * Builds the side column for editing the seating plan. What it shows is chosen once, in the
 * constructor, from the stored selection and the EditPanelState; a later change of state needs a
 * new panel to appear. The buttons act on the editor or the state and call `changed` last, while
 * the sliders write directly to the settings box without calling it. The handlers hold the editor
 * and the state by reference, so both must outlive the panel.
 */
#include "screens/sitzplan/sitzplan_edit_panel.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/sitzplan/seat_taps.h"
#include "screens/sitzplan/pop_up_sitzplanvorlage.h"
#include "screens/sitzplan/pult.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "styles/palette.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix::sitzplan {

namespace {

wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

QSlider* faktorSlider(const char* key, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // The slider counts in percent and the box stores a factor: 85 is written as 0.85. A stored
    // factor outside 0.5 to 1.5 is shown at the nearest end.
    slider->setRange(50, 150);
    // Rounded because 1.15 * 100 comes out just under 115 and would be cut to 114.
    slider->setValue(int(std::lround(read(settingsBox(), DoubleKey{key, 1.0}) * 100)));
    // Connected after setValue(), so showing the stored value does not write it back. The handler
    // keeps only the pointer to the key, whose text must live as long as the slider.
    QObject::connect(slider, &QSlider::valueChanged, parent, [key](int value) {
        write(settingsBox(), DoubleKey{key, 1.0}, value / 100.0);
    });
    return slider;
}

} // namespace

SitzplanEditPanel::SitzplanEditPanel(const PlanSpec& plan, PlanEditor& editor, EditPanelState& state,
                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent), m_plan(plan)
{
    setObjectName(QStringLiteral("editPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(6);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(
        styledLabel(QStringLiteral("Sitzplan \nbearbeiten"), {.size = 12, .weight = QFont::Bold, .wrap = true}, this));
    // The delete button exists only if something was selected when the panel was built; an info
    // icon takes its place otherwise.
    if (!selectedItems(settingsBox()).empty()) {
        auto* del = new QToolButton(this);
        del->setObjectName(QStringLiteral("alleEntfernen"));
        del->setIcon(lineIcon(LineIcon::Delete, palette::red, 22));
        del->setToolTip(QStringLiteral("Alle Kacheln entfernen"));
        connect(del, &QToolButton::clicked, this, [&editor, &state, changed] {
            // The mark is cleared along with the tiles, so the next "alle markieren" starts from
            // nothing marked.
            state.alleAusgewaehlt = false;
            editor.alleEntfernen();
            changed();
        });
        m_entfernen = del;
        kopf->addWidget(del);
    } else {
        auto* frage = new QLabel(this);
        frage->setPixmap(lineIcon(LineIcon::Info, palette::grey700, 22).pixmap(22, 22));
        kopf->addWidget(frage);
    }
    v->addLayout(kopf);

    auto* vorlage = new QPushButton(QStringLiteral("Vorlage wählen"), this);
    vorlage->setObjectName(QStringLiteral("vorlage"));
    connect(vorlage, &QPushButton::clicked, this, [this, changed] {
        // Opens the popup after the click has been fully handled; with `this` as context the call
        // lapses if the panel is gone by then. `changed` runs once the popup call returns,
        // whatever was chosen in it.
        QTimer::singleShot(0, this, [this, changed] {
            popupSitzplanVorlage(this);
            changed();
        });
    });
    m_vorlage = vorlage;
    v->addWidget(vorlage);
    v->addWidget(styledLabel(QStringLiteral("Breite"), {.size = 12, .wrap = true}, this));
    m_breite = faktorSlider(plan.room->faktorWidth, this);
    m_breite->setObjectName(QStringLiteral("breite"));
    v->addWidget(m_breite);
    v->addWidget(styledLabel(QStringLiteral("Höhe"), {.size = 12, .wrap = true}, this));
    m_hoehe = faktorSlider(plan.room->faktorHeight, this);
    m_hoehe->setObjectName(QStringLiteral("hoehe"));
    v->addWidget(m_hoehe);

    auto* alle = new QPushButton(QStringLiteral("alle markieren"), this);
    alle->setObjectName(QStringLiteral("alleMarkieren"));
    connect(alle, &QPushButton::clicked, this, [&editor, &state, changed] {
        // The editor gets the old mark and returns the new one, which makes the button a toggle.
        // Marking all also ends the selection of several.
        state.alleAusgewaehlt = editor.alleMarkieren(state.alleAusgewaehlt);
        state.mehrere = false;
        changed();
    });
    m_alle = alle;
    v->addWidget(alle);

    // Shows either the button that starts the selection of several or, once it runs, the hint and
    // the two alignment buttons.
    if (!state.mehrere) {
        auto* mehrere = new QPushButton(QStringLiteral("mehrere.."), this);
        mehrere->setObjectName(QStringLiteral("mehrere"));
        connect(mehrere, &QPushButton::clicked, this, [&editor, &state, changed] {
            state.mehrere = editor.mehrere(state.mehrere);
            changed();
        });
        m_mehrere = mehrere;
        v->addWidget(mehrere);
    } else {
        v->addWidget(styledLabel(QStringLiteral("Wähle mehrere Kacheln aus; gemeinsam verschieben und ausrichten."),
                                 {.size = 12, .wrap = true}, this));
        auto* row = new QHBoxLayout;
        const bool liste = settingsBox().get("selectedItems").isList();
        // One pass per direction, with `waagerecht` captured by value so that each button keeps
        // its own. `liste` sets only the icon's colour.
        for (const bool waagerecht : {true, false}) {
            auto* b = new QToolButton(this);
            b->setObjectName(waagerecht ? QStringLiteral("ausrichtenY") : QStringLiteral("ausrichtenX"));
            b->setIcon(lineIcon(waagerecht ? LineIcon::SwapVert : LineIcon::WrapText,
                                liste ? palette::pink : palette::grey, 22));
            connect(b, &QToolButton::clicked, this, [&editor, waagerecht, changed] {
                editor.ausrichten(waagerecht);
                changed();
            });
            row->addWidget(b);
        }
        v->addLayout(row);
    }

    // Decides the wording alone: a window 1000 wide gets the long text, 999 the short one. Without
    // a parent, 1280 picks the long one.
    const int breite = parent ? parent->window()->width() : 1280;
    v->addWidget(
        styledLabel(breite >= 1000 ? QStringLiteral("< ziehe Sitzplatz rein") : QStringLiteral("< ziehe Platz rein"),
                    {.size = 12, .wrap = true}, this));
    auto* neu = new InventoryPiece(this);
    v->addWidget(neu);
    v->addWidget(styledLabel(QStringLiteral("\n< ziehe Pult rein"), {.size = 12, .wrap = true}, this));
    v->addWidget(new InventoryPult(this));
    // Takes up the spare height, so the controls stay together at the top.
    v->addStretch();
}

// A release that a child does not accept is passed up by Qt and counts as a click on the
// background too.
void SitzplanEditPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Deferred until the release has been handled, and dropped if the panel is deleted first.
    if (m_plan.panelBackgroundHelp && event->button() == Qt::LeftButton)
        QTimer::singleShot(0, this, [this] { sitzplanHilfe(this); });
}

} // namespace kobrix::sitzplan
