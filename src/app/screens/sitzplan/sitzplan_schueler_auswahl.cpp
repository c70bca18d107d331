/*
 * Lets the user put a pupil on a seat or empty it. sitzZuweisen first rules out the cases with
 * nobody to choose, then createSitzplanAuswahlListe runs the modal dialog and turns its outcome
 * into an optional sid. Inside the dialog, a tapped row reports its sid through a callback to
 * choose, which updates the placed flags in the pupil box before the dialog accepts. The sort
 * order lives in the class settings box, which the switch writes and the list reads on each
 * rebuild, so the write has to come first.
 */
#include "screens/sitzplan/sitzplan_schueler_auswahl.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "styles/adaptive_rich_text.h"
#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/seat_colors.h"
#include "ui/frameless_scroll_area.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"
#include "wisp/wisp_impl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kobrix::sitzplan {

namespace {

wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

wisp::Box<Pupil> pupilBox()
{
    return wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
}

QSize screenOf(QWidget* widget)
{
    // This is the size of the top-level window around the widget, not of the monitor; without a
    // widget a fixed size stands in, so the layout sums still work.
    return widget ? widget->window()->size() : QSize(1280, 800);
}

// A bar that empties the seat: grey at 10 % with a thin frame.
class LeererPlatz : public QAbstractButton {
public:
    explicit LeererPlatz(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("leererPlatz"));
        setText(QStringLiteral(" leerer Platz "));
        setFixedHeight(40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::black(60), 0.5));
        p.setBrush(palette::withAlpha(palette::grey, 26));
        // The half-pixel inset keeps the antialiased frame inside the widget, where its outer edge
        // would otherwise be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

PupilNamesListTile::PupilNamesListTile(const Pupil& pupil, bool nachVorname, QWidget* parent)
    : QAbstractButton(parent), m_sid(pupil.sid)
{
    setObjectName(QStringLiteral("pupilRow"));
    setFixedSize(200, 40);
    // Hover tracking repaints the row when the mouse enters or leaves; paintEvent relies on that,
    // since it fills the background only while the mouse is over it.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    const QString vorname = pupil.vorname.value_or(QString());
    const QString nachname = pupil.nachname.value_or(QString());
    AdaptiveRichTextOptions options;
    // The name that is not sorted by goes second. With nachVorname set the row reads first name,
    // then surname; a missing part becomes an empty string.
    options.secondText = nachVorname ? nachname : vorname;
    options.fontWeight = QFont::DemiBold;
    options.space = true;
    m_text = new AdaptiveRichText(nachVorname ? vorname : nachname, options, this);
    // The label covers most of the row, so mouse events must pass through it to the button or
    // clicks on the name would be lost.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->addWidget(m_text);
}

void PupilNamesListTile::paintEvent(QPaintEvent*)
{
    if (!underMouse())
        return;
    QPainter p(this);
    p.fillRect(rect(), palette::seat::pickerHover);
}

SitzplanSchuelerAuswahl::SitzplanSchuelerAuswahl(std::function<void(qint64)> onSelect, QWidget* parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("SitzplanSchuelerAuswahl"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    rebuild();
}

// Deletes the rows at once rather than later, so it must not be called from a row's own click
// handler. Deleting a widget also takes it out of the grid layout, and clearing m_rows drops the
// pointers that would otherwise dangle.
void SitzplanSchuelerAuswahl::rebuild()
{
    for (PupilNamesListTile* row : m_rows)
        delete row;
    m_rows.clear();
    const auto settings = settingsBox();
    const bool nachVorname = read(settings, sitzplankeys::kSortierungSitzplan);
    const auto candidates =
        pickerCandidates(pupilBox(), read(settings, klassekeys::kKlassenID), shownPlanRoom(settings),
                         read(settings, klassekeys::kZeigeDeaktivierte), nachVorname);
    const int n = int(candidates.size());
    const PickerGrid grid = pickerGrid(n);
    for (int column = 0; column < grid.columns; ++column)
        for (int row = 0; row < grid.rows; ++row) {
            // A negative index marks a grid cell without a pupil, which stays empty. Columns form
            // the outer loop, so m_rows runs down one column before the next.
            const int index = grid.indexAt(row, column, n);
            if (index < 0)
                continue;
            auto* tile = new PupilNamesListTile(*candidates[std::size_t(index)], nachVorname, this);
            connect(tile, &QAbstractButton::clicked, this, [this, sid = tile->sid()] { m_onSelect(sid); });
            m_grid->addWidget(tile, row, column);
            m_rows.push_back(tile);
        }
}

SitzplanAuswahlDialog::SitzplanAuswahlDialog(qint64 currentPupilId, QWidget* parent)
    : BackdropDialog(parent), m_current(currentPupilId)
{
    setObjectName(QStringLiteral("SitzplanAuswahlDialog"));
    setPanelRadius(6);
    const auto settings = settingsBox();
    // Stores the default order if none is set, so the switch, the list and the later toggle all
    // start from the same stored value.
    if (!holds(settings, sitzplankeys::kSortierungSitzplan))
        write(settings, sitzplankeys::kSortierungSitzplan, false);

    const QSize screen = screenOf(parent);
    // A window 1000 wide gives 500, one 280 wide gives 230. The empty-seat bar and the list share
    // this width so that their edges line up.
    const int breite = screen.width() < 300 ? screen.width() - 50 : screen.width() / 2;
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    QLabel* title = styledLabel(QStringLiteral("Schüler auswählen"), {.size = 18}, panel());
    title->setObjectName(QStringLiteral("title"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(styledLabel(QStringLiteral("Sortierung Nach-/Vorname"), {.size = 13}, panel()));
    m_switch = new ToggleSwitch(panel());
    m_switch->setObjectName(QStringLiteral("sortSwitch"));
    // Set before the toggled signal is connected further down; the handler inverts the stored
    // order, so an initial change to checked would otherwise flip it.
    m_switch->setChecked(read(settings, sitzplankeys::kSortierungSitzplan));
    titleRow->addWidget(m_switch);
    layout->addLayout(titleRow);

    m_leer = new LeererPlatz(panel());
    m_leer->setFixedWidth(breite);
    layout->addWidget(m_leer);

    // Created without a parent because the scroll area takes ownership in setWidget.
    m_list = new SitzplanSchuelerAuswahl([this](qint64 sid) { choose(sid); });
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("pupilList"), panel());
    scroll->setWidget(m_list);
    scroll->setFixedSize(breite, toPixels(screen.height() * 0.6));
    layout->addWidget(scroll);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen "), panel());
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    actions->addWidget(abbrechen);
    layout->addLayout(actions);

    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_leer, &QAbstractButton::clicked, this, &SitzplanAuswahlDialog::emptySeat);
    connect(m_switch, &QAbstractButton::toggled, this, [this] {
        const auto box = settingsBox();
        // Inverts the stored value instead of taking the switch's state, then sets the switch from
        // the box, so the box decides what both show. The list is rebuilt last because it reads
        // the new order from there.
        write(box, sitzplankeys::kSortierungSitzplan, !read(box, sitzplankeys::kSortierungSitzplan));
        m_switch->setChecked(read(box, sitzplankeys::kSortierungSitzplan));
        m_list->rebuild();
    });
}

void SitzplanAuswahlDialog::choose(qint64 sid)
{
    m_chosen = sid;
    const auto settings = settingsBox();
    const PlanRoom& room = shownPlanRoom(settings);
    if (sid != -1)
        setPlatziert(pupilBox(), sid, room, true);
    // The former pupil loses the seat flag only if someone else was chosen. Picking the same pupil
    // again must skip this, or it would clear the flag set just above.
    if (m_current != -1 && m_current != sid)
        setPlatziert(pupilBox(), m_current, room, false);
    accept();
}

void SitzplanAuswahlDialog::emptySeat()
{
    // The seat is already empty, so the tap does nothing and the dialog stays open.
    if (m_current == -1)
        return;
    setPlatziert(pupilBox(), m_current, shownPlanRoom(settingsBox()), false);
    m_chosen = -1;
    accept();
}

std::optional<qint64> createSitzplanAuswahlListe(QWidget* context, qint64 currentPupilId)
{
    SitzplanAuswahlDialog dialog(currentPupilId, context);
    // Cancelling gives no value, which callers must keep apart from -1, the result for an emptied
    // seat.
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

std::optional<qint64> sitzZuweisen(QWidget* context, qint64 pupilId,
                                   const std::vector<std::shared_ptr<Pupil>>& klassenPupilBox)
{
    if (pupilBox().isEmpty()) {
        sitzplanHilfe(context);
        return std::nullopt;
    }
    if (klassenPupilBox.empty()) {
        inform(context, QStringLiteral("Keine SchülerInnen vorhanden"),
               QStringLiteral("Bitte füge zunächst die Daten der Schüler hinzu. Du kannst das im Tab "
                              "\"Schüler\" erledigen, welchen du unten findest."),
               palette::blue);
        return std::nullopt;
    }
    // Applies to an empty seat only. On an occupied one the picker still opens with all pupils
    // placed, so the seat can be changed or emptied.
    if (pupilId == -1 && allePlatziert(klassenPupilBox, shownPlanRoom(settingsBox()))) {
        inform(context, QStringLiteral("Alle weg :)"),
               QStringLiteral("Du hast bereits alle vorhandenen SchülerInnen im Sitzplan eingetragen."), palette::blue);
        return std::nullopt;
    }
    return createSitzplanAuswahlListe(context, pupilId);
}

} // namespace kobrix::sitzplan
