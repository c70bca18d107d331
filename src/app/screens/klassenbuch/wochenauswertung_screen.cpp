/*
 * Shows the weekly report as an option bar above a table and lets entries be ticked off, followed
 * up, traced and deleted from it. Most actions follow one path: change a setting or an entry,
 * store it, then call build, which reads the boxes again, refills the model and recreates the bar.
 * The stored mark kMarked carries the entry to highlight across a jump to another week, since
 * build passes it to the model.
 */
#include "screens/klassenbuch/wochenauswertung_screen.h"

#include "models/box_keys.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "screens/klassenbuch/pop_up_folgekonsequenz.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/toggle_switch.h"
#include "wisp/wisp_impl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

using namespace wochenkeys;

WochenauswertungScreen::WochenauswertungScreen(QDateTime weekStart, std::function<void(const QDateTime&)> jumpToDate,
                                               QWidget* parent)
    : QWidget(parent), m_weekStart(std::move(weekStart)), m_jumpToDate(std::move(jumpToDate)), m_model(this)
{
    setObjectName(QStringLiteral("WochenauswertungScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsbox);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    m_klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    // Must come before the first build, which reads the options and labels written here.
    wochenauswertungStart(m_settings);
    // Kept for the life of the screen; build hands on this value without reading the theme again.
    m_dunkel = read(m_settings, settingskeys::kTheme) == QStringLiteral("dark");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_menu = new QWidget(this);
    m_menu->setObjectName(QStringLiteral("optionBar"));
    m_menuRow = new QHBoxLayout(m_menu);
    m_menuRow->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_menu);
    column->addSpacing(11);
    m_table = new FixedColumnTable(this);
    m_table->setObjectName(QStringLiteral("wochenTable"));
    m_table->setFixedColumnCount(1);
    m_table->setScrollBarThickness(4);
    m_table->setRowSeparator(palette::black12, 1);
    m_table->setModel(&m_model);
    column->addWidget(m_table, 1);
    connect(m_table, &FixedColumnTable::cellTapped, this, &WochenauswertungScreen::cellTapped);
    connect(m_table, &FixedColumnTable::cellDoubleTapped, this, &WochenauswertungScreen::cellDoubleTapped);
    connect(m_table, &FixedColumnTable::cellLongPressed, this, &WochenauswertungScreen::cellLongPressed);
    connect(m_table, &FixedColumnTable::headerTapped, this, &WochenauswertungScreen::headerTapped);
    build();
}

// The model is a member and is destroyed before QWidget's destructor deletes the child table, so
// the table has to let go of it first.
WochenauswertungScreen::~WochenauswertungScreen()
{
    m_table->setModel(nullptr);
}

void WochenauswertungScreen::setWeekStart(const QDateTime& weekStart)
{
    m_weekStart = weekStart;
    build();
}

void WochenauswertungScreen::build()
{
    // With a box closed, the last table and bar simply stay as they are.
    if (!m_settings.isOpen() || !m_pupils.isOpen() || !m_klassenbuch.isOpen())
        return;
    const QSize fenster = window()->size();
    const WochenGroessen g = wochenGroessen(fenster, read(m_settings, kFontSize), read(m_settings, kKompakt));
    m_model.rebuild(wochenBloecke(m_klassenbuch, m_pupils, m_settings, m_weekStart, m_sortColumn), g, m_dunkel,
                    read(m_settings, kMarked));
    // Comes after rebuild, because the bar takes its sizes from the model.
    buildMenu();
}

void WochenauswertungScreen::buildMenu()
{
    // build often runs inside a signal of one of these widgets, so they are hidden at once but
    // deleted later; an immediate delete would destroy the sender during its own signal. The
    // layout item itself belongs to the caller after takeAt. Stretches have no widget.
    while (QLayoutItem* item = m_menuRow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const WochenGroessen& g = m_model.groessen();
    m_menu->setFixedHeight(int(std::lround(g.menuHeight)));
    const bool shown = read(m_settings, kMenu);
    m_menu->setAutoFillBackground(shown);
    QPalette pal = m_menu->palette();
    // The white labels of the dark theme need a dark band to be read.
    pal.setColor(QPalette::Window, m_dunkel ? palette::black(138) : palette::withAlpha(palette::grey, 48));
    m_menu->setPalette(pal);
    QFont font = this->font();
    font.setPixelSize(std::max(1, int(std::lround(g.menuFontSize))));
    const QColor textFarbe = m_dunkel ? QColor(Qt::white) : QColor(Qt::black);
    const auto label = [&](const QString& text) {
        auto* l = new QLabel(text, m_menu);
        l->setFont(font);
        setTextColor(l, textFarbe);
        m_menuRow->addWidget(l);
    };
    const auto arrow = [&](bool up) {
        auto* b = new QToolButton(m_menu);
        b->setObjectName(up ? QStringLiteral("menuHide") : QStringLiteral("menuShow"));
        b->setAutoRaise(true);
        b->setIcon(lineIcon(up ? LineIcon::ArrowUp : LineIcon::ArrowDown, textFarbe, 18));
        // The new bar state is stored first, since buildMenu reads it back to choose between the
        // full bar and the single show button.
        connect(b, &QToolButton::clicked, this, [this, up] {
            write(m_settings, kMenu, !up);
            build();
        });
        m_menuRow->addWidget(b);
    };
    if (!shown) {
        m_menuRow->addStretch(1);
        label(QStringLiteral("Menü einblenden"));
        arrow(false);
        return;
    }
    for (const ArtSchalter& a : kArten) {
        label(QString::fromUtf8(a.label));
        auto* toggle = new ToggleSwitch(m_menu);
        toggle->setObjectName(QString::fromLatin1(a.key.name));
        // Set before the signal is connected, here and for slider and checkbox below: otherwise
        // building the bar could trigger a write and another build.
        toggle->setChecked(read(m_settings, a.key));
        // The handler runs long after this loop and carries its own copy of the key.
        const BoolKey key = a.key;
        connect(toggle, &ToggleSwitch::toggled, this, [this, key](bool on) {
            write(m_settings, key, on);
            build();
        });
        m_menuRow->addWidget(toggle);
    }
    label(QStringLiteral("    Schriftgröße"));
    auto* slider = new QSlider(Qt::Horizontal, m_menu);
    slider->setObjectName(QStringLiteral("fontSizeSlider"));
    // QSlider works with whole numbers, so the font size is held in tenths: 35.0 is 350, and the
    // range means 20 to 50.
    slider->setRange(200, 500);
    slider->setFixedWidth(120);
    slider->setValue(int(std::lround(read(m_settings, kFontSize) * 10)));
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        write(m_settings, kFontSize, v / 10.0);
        build();
    });
    m_menuRow->addWidget(slider);
    label(QStringLiteral("kompakt"));
    auto* kompakt = new QCheckBox(m_menu);
    kompakt->setObjectName(QStringLiteral("kompaktBox"));
    kompakt->setChecked(read(m_settings, kKompakt));
    connect(kompakt, &QCheckBox::toggled, this, [this](bool on) {
        write(m_settings, kKompakt, on);
        build();
    });
    m_menuRow->addWidget(kompakt);
    m_menuRow->addStretch(1);
    arrow(true);
}

void WochenauswertungScreen::headerTapped(int column)
{
    m_sortColumn = QString::fromUtf8(WochenauswertungModel::kTitel.at(std::size_t(column)));
    // Sorting changes the row numbers, so a highlight by number would land on another entry. An
    // entry still stored as marked is found again by build.
    m_model.setHighlightedRow(-1);
    build();
}

// Without this, the next build would highlight the marked entry again and override the row chosen
// by hand.
void WochenauswertungScreen::clearMark()
{
    write(m_settings, kMarked, QString());
}

// Columns with an action of their own return before the end; the remaining taps toggle the
// highlight. Klasse does both: the first tap highlights the row, a second one on the pencil opens
// the dialog.
void WochenauswertungScreen::cellTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    switch (column) {
    case WochenauswertungModel::Ok:
        abhaken(row);
        return;
    case WochenauswertungModel::Folge:
        if (m_model.zeile(row).eintrag->folgeID)
            zurFolge(row);
        else
            neueFolge(row);
        return;
    case WochenauswertungModel::Details:
        zurHerkunft(row);
        return;
    case WochenauswertungModel::Klasse:
        if (row == m_model.highlightedRow()) {
            bearbeiten(row);
            return;
        }
        break;
    default:
        break;
    }
    clearMark();
    m_model.toggleHighlight(row);
}

void WochenauswertungScreen::cellDoubleTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount() || column == WochenauswertungModel::Ok ||
        column == WochenauswertungModel::Folge)
        return;
    clearMark();
    m_model.toggleHighlight(row);
    info(row);
}

void WochenauswertungScreen::cellLongPressed(int row, int column)
{
    if (column == WochenauswertungModel::Art)
        return;
    cellDoubleTapped(row, column);
}

// Builds again afterwards, so that changes made in the pupil's window show up in the table.
void WochenauswertungScreen::info(int row)
{
    createSchuelerInfo(this, m_model.zeile(row).eintrag->sid.value_or(-1), true);
    build();
}

// Stores a changed entry under the key it already has; if none is found, nothing is written.
// Exceptions pass to the callers, which take their change back.
void WochenauswertungScreen::zurueck(const std::shared_ptr<KlassenbuchEintrag>& eintrag)
{
    // A follow-up's key has microseconds that its datum loses on disk: the
    // stored key, never one rebuilt from the fields.
    if (const auto key = klassenbuch::schluesselVon(m_klassenbuch, eintrag))
        m_klassenbuch.put(*key, eintrag);
}

void WochenauswertungScreen::abhaken(int row)
{
    // A copy of the pointer, because build replaces the model's rows.
    const auto e = m_model.zeile(row).eintrag;
    e->erledigt = !e->erledigt.value_or(false);
    try {
        zurueck(e);
    } catch (...) {
        // Flipping again undoes the change in memory, so the table does not show a tick that was
        // not stored. A missing value becomes false, which reads the same.
        e->erledigt = !e->erledigt.value_or(false);
    }
    // Moves the row into the other block, as the blocks are split by this field.
    build();
}

void WochenauswertungScreen::zurHerkunft(int row)
{
    clearMark();
    const auto& key = m_model.zeile(row).eintrag->eintragID;
    if (!key)
        return;
    // The link is held by the origin entry in its folgeID, so finding the origin means searching
    // the whole box for this entry's key.
    for (const auto& e : m_klassenbuch.values())
        if (e && e->folgeID == key && e->datum) {
            // The mark is stored before the jump, so that a build caused by the jump already finds
            // it.
            write(m_settings, kMarked, e->eintragID.value_or(QString()));
            m_model.toggleHighlight(row);
            if (m_jumpToDate)
                m_jumpToDate(e->datum->toQDateTime().toLocalTime());
            return;
        }
}

void WochenauswertungScreen::zurFolge(int row)
{
    // Requires folgeID to be set, which cellTapped checks. A copy is taken because the jump may
    // rebuild the rows.
    const QString folgeID = *m_model.zeile(row).eintrag->folgeID;
    const wisp::Key key(folgeID.toStdString());
    // The follow-up may have been deleted since; then neither mark nor week changes.
    const auto folge = m_klassenbuch.containsKey(key) ? m_klassenbuch.get(key) : nullptr;
    if (!folge || !folge->datum)
        return;
    write(m_settings, kMarked, folgeID);
    if (m_jumpToDate)
        m_jumpToDate(folge->datum->toQDateTime().toLocalTime());
}

void WochenauswertungScreen::neueFolge(int row)
{
    const auto e = m_model.zeile(row).eintrag;
    const QDateTime datum = e->datum ? e->datum->toQDateTime().toLocalTime().addDays(7) : QDateTime();
    // No backflip and no key, so the dialog opens for a new entry; true marks that entry as a
    // follow-up, which makes the report add "Folgekonsequenz aus" to its details.
    const std::optional<QString> key = popUpFolgeKonsequenz(this, datum, e->sid.value_or(-1), {{}, {}, true});
    if (key) {
        // This link is what zurFolge, zurHerkunft and the icon in the last column rely on.
        // cellTapped comes here only without a folgeID, so the reset on failure restores the
        // former state; the new entry itself stays stored.
        e->folgeID = *key;
        try {
            zurueck(e);
        } catch (...) {
            e->folgeID.reset();
        }
    }
    build();
}

// With the key of an entry the dialog opens in delete mode, its fields locked. The returned key is
// ignored, as a deletion gives none.
void WochenauswertungScreen::bearbeiten(int row)
{
    const auto e = m_model.zeile(row).eintrag;
    FolgeKonsequenzOptionen optionen;
    optionen.eintragID = e->eintragID;
    // Passes an invalid date, so the callback has to cope with a jump that names no day.
    optionen.backflip = [this] {
        if (m_jumpToDate)
            m_jumpToDate(QDateTime());
    };
    popUpFolgeKonsequenz(this, e->datum ? e->datum->toQDateTime() : QDateTime(), e->sid.value_or(-1), optionen);
    build();
}

} // namespace kobrix
