/*
 * Shows the register table below a bar with the start date and the option menu. Settings, pupils
 * and entries live in three boxes, and build() is the path from them to the display: it reads the
 * options, labels the date button and has the model recount. A new date, a changed option, another
 * window size and the return from the pupil panel lead back to it. Taps arrive as row and column
 * and either mark a row or open the panel.
 */
#include "screens/klassenbuch/klassenbuch_screen.h"

#include "models/box_keys.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "styles/palette.h"
#include "ui/date_picker.h"
#include "ui/fixed_column_table.h"
#include "ui/option_menu.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kobrix {

using namespace klassenbuchkeys;

KlassenbuchScreen::KlassenbuchScreen(QWidget* parent) : QWidget(parent), m_model(this)
{
    setObjectName(QStringLiteral("KlassenbuchScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    m_klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    // Called for its side effect, ahead of the option menu that is given the same box and keys.
    klassenbuchOptionen(m_settings); // writes the missing options

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(30);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 0, 0);
    auto* ab = plainLabel(QStringLiteral("Einträge zeigen ab:  "), bar);
    QFont f = ab->font();
    f.setPixelSize(12);
    ab->setFont(f);
    row->addWidget(ab);
    m_datum = new QPushButton(bar);
    m_datum->setObjectName(QStringLiteral("abDatum"));
    m_datum->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 3px; padding: 2px 6px; }")
                               .arg(palette::grey400.name()));
    connect(m_datum, &QPushButton::clicked, this, &KlassenbuchScreen::selectDate);
    row->addWidget(m_datum);
    // The gap is worked out once from the window's width at this moment: 1100 pixels give 20.
    m_menu = new OptionMenu(
        m_settings, {kMenu, kFontSize},
        {{OptionMenuEntry::Switch, QStringLiteral("      Joker"), kJokerZeigen, QStringLiteral("jokerSwitch")},
         {OptionMenuEntry::Gap, {}, {}, {}, false, window()->width() / 55.0},
         {OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("fontSizeSlider")},
         {OptionMenuEntry::CheckBox, QStringLiteral("kompakt"), kKompakt, QStringLiteral("kompaktBox")},
         {OptionMenuEntry::CheckBox, QStringLiteral("Striche"), kStriche, QStringLiteral("stricheBox")}},
        bar);
    row->addWidget(m_menu, 1);
    column->addWidget(bar);
    connect(m_menu, &OptionMenu::changed, this, &KlassenbuchScreen::build);

    m_table = new FixedColumnTable(this);
    m_table->setObjectName(QStringLiteral("klassenbuchTable"));
    m_table->setFixedColumnCount(1);
    m_table->setRowSeparator(palette::black12, 1);
    m_table->setModel(&m_model);
    column->addWidget(m_table, 1);
    connect(m_table, &FixedColumnTable::cellTapped, this, &KlassenbuchScreen::cellTapped);
    connect(m_table, &FixedColumnTable::headerTapped, this, [this](int) { m_model.clearHighlight(); });

    m_menu->follow({m_pupils.impl(), m_klassenbuch.impl()});
    build();
}

KlassenbuchScreen::~KlassenbuchScreen()
{
    // The model is a member and dies right after this body, while the table is a child widget that
    // the QWidget base deletes later. Detaching it here keeps the table from holding a destroyed
    // model in between.
    m_table->setModel(nullptr);
}

void KlassenbuchScreen::build()
{
    // Without its three boxes open the screen keeps what it last showed.
    if (!m_settings.isOpen() || !m_pupils.isOpen() || !m_klassenbuch.isOpen())
        return;
    const KlassenbuchOptionen o = klassenbuchOptionen(m_settings);
    m_datum->setText(o.abDatum.isValid() ? QLocale(QLocale::German).toString(o.abDatum, QStringLiteral("dd.MM."))
                                         : QStringLiteral("–"));
    // Remembered so that resizeEvent() can tell whether the sizes are out of date.
    m_builtFor = window()->size();
    m_model.rebuild(m_pupils, m_klassenbuch, m_builtFor, o);
}

void KlassenbuchScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Cell sizes follow the window, not this widget, so a resize inside an unchanged window needs
    // no recount.
    if (window()->size() != m_builtFor)
        build();
}

void KlassenbuchScreen::selectDate()
{
    const QDate shown = klassenbuchOptionen(m_settings).abDatum;
    const std::optional<QDate> picked = showDatePicker(this, shown.isValid() ? shown : QDate::currentDate(),
                                                       QDate(2020, 1, 1), QDate(2040, 1, 1), m_datum);
    // A cancelled picker and an unchanged date both leave the setting untouched.
    if (!picked || *picked == shown)
        return;
    // Counting takes later days than this one: with 1 March picked, an entry of 1 March is left
    // out and one of 2 March counts.
    write(m_settings, kAbDatum, RecordDateTime::startOfDay(*picked));
    build();
}

void KlassenbuchScreen::cellTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    if (column == 0) {
        // The number column reacts just in the marked row, where the model shows the info icon in
        // place of the number.
        if (row == m_model.highlightedRow())
            openInfo(row);
        return;
    }
    // Columns 1 and 2 hold the names; the ones after them hold counts.
    if (column <= 2) {
        m_model.toggleHighlight(row);
        return;
    }
    openInfo(row);
}

void KlassenbuchScreen::openInfo(int row)
{
    createSchuelerInfo(this, m_model.pupilAt(row)->sid);
    // Entries may have changed in the panel, so the counts are read again.
    build();
}

void installKlassenbuchSeite()
{
    // The hook makes a new screen per call and hands it to the given parent, which owns it.
    hubHooks().klassenbuchSeite = [](QWidget* parent) -> QWidget* { return new KlassenbuchScreen(parent); };
}

} // namespace kobrix
