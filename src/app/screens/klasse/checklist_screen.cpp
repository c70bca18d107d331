/*
 * Connects the checklist table to the pupil and settings boxes. Taps arrive from the table and
 * either move a selection in the model or store a changed copy of a pupil. After a write, build()
 * reads the boxes again and refills the model, so the display follows what is stored and is not
 * patched by hand. The options menu and a changed window size lead to the same build().
 */
#include "screens/klasse/checklist_screen.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "platform/app_clock.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "screens/klasse/pupil_list_options.h"
#include "styles/pupil_list_colors.h"
#include "ui/fixed_column_table.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kobrix {

namespace {

constexpr int kTipFromWidth = 1100;

} // namespace

ChecklistScreen::ChecklistScreen(QWidget* parent) : QWidget(parent), m_model(this)
{
    setObjectName(QStringLiteral("ChecklistScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    // The defaults are written before the menu is created and before build() reads the options.
    writeChecklistDefaults(m_settings);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_menu =
        new OptionMenu(m_settings, kPupilListMenuKeys,
                       {{OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("fontSizeSlider")},
                        {OptionMenuEntry::CheckBox, QStringLiteral("Datum zeigen"), klassekeys::kChecklisteDatum,
                         QStringLiteral("datumBox")},
                        {OptionMenuEntry::CheckBox, QStringLiteral("  Farbe"), klassekeys::kChecklisteHervorhebung,
                         QStringLiteral("farbeBox")},
                        {OptionMenuEntry::CheckBox, QStringLiteral("kompakt"), klassekeys::kSchuelerKompakt,
                         QStringLiteral("kompaktBox")}},
                       this);
    column->addWidget(m_menu);
    connect(m_menu, &OptionMenu::changed, this, &ChecklistScreen::build);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(25, 5, 20, 5);
    m_table = new FixedColumnTable(this);
    m_table->setObjectName(QStringLiteral("checklistTable"));
    m_table->setFixedColumnCount(1);
    m_table->setRowSeparator(pupilcolors::rowLine, 1);
    m_table->setModel(&m_model);
    row->addWidget(m_table, 3);

    m_tip = new QWidget(this);
    m_tip->setObjectName(QStringLiteral("checklistTip"));
    auto* tipLayout = new QHBoxLayout(m_tip);
    tipLayout->setContentsMargins(16, 8, 8, 8);
    auto* bulb = new QLabel(m_tip);
    bulb->setPixmap(lineIcon(LineIcon::Lightbulb, pupilcolors::dateText, 28).pixmap(28, 28));
    tipLayout->addWidget(bulb, 0, Qt::AlignTop);
    auto* tipText = plainLabel(QString(), m_tip);
    tipText->setObjectName(QStringLiteral("tipText"));
    tipText->setWordWrap(true);
    tipText->setText(QStringLiteral("Klicke doppelt auf die Spaltenüberschrift, um die Liste zu leeren.\n\nWähle "
                                    "\"Farbe\" im Menü oben, um Namen der ausstehenden Abgaben hervorzuheben"));
    tipLayout->addWidget(tipText, 1, Qt::AlignTop);
    row->addWidget(m_tip, 1);
    column->addLayout(row, 1);

    connect(m_table, &FixedColumnTable::cellTapped, this, &ChecklistScreen::cellTapped);
    connect(m_table, &FixedColumnTable::headerTapped, this, &ChecklistScreen::headerTapped);
    connect(m_table, &FixedColumnTable::headerDoubleTapped, this, &ChecklistScreen::headerDoubleTapped);

    m_menu->follow({m_pupils.impl()});
    build();
}

// Members are destroyed before the QWidget base deletes its children, so the table would outlive
// m_model. Detaching the model first keeps the table from using it during that time.
ChecklistScreen::~ChecklistScreen()
{
    m_table->setModel(nullptr);
}

// The model is rebuilt first because the table's maximum width comes from its new sizes: the
// number column, the scrolling columns and 2 pixels more. Beyond that width the table does not
// grow, even if the row has room left.
void ChecklistScreen::build()
{
    m_builtFor = window()->size();
    m_model.rebuild(m_pupils, m_settings, m_builtFor, readPupilListOptions(m_settings));
    // From a width of 1100 the last quarter holds the tip.
    m_tip->setVisible(m_builtFor.width() >= kTipFromWidth);
    m_table->setMaximumWidth(int(kNrColumnWidth + m_model.sizes().scrollWidth()) + 2);
}

void ChecklistScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window's size is compared, not the widget's own, since the sizes are derived from the
    // window. This also ends the circle in which build() changes the layout and so causes another
    // resize event.
    if (window()->size() != m_builtFor)
        build();
}

// A row out of range is ignored. The form also receives the result of nachfolgerAb() for the sids
// in table order, and build() afterwards shows what was changed.
void ChecklistScreen::openForm(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    createEditScreen(this, m_model.pupilAt(row), nachfolgerAb(m_model.sids(), row));
    build();
}

void ChecklistScreen::cellTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    if (column == ChecklistTableModel::Nr) {
        // The number cell opens the form just for the row already selected, which is the one where
        // the model shows the edit icon instead of the number.
        if (row == m_model.selectedRow())
            openForm(row);
        return;
    }
    if (column == ChecklistTableModel::Name || column == ChecklistTableModel::Vorname) {
        // A second tap on the same name takes the selection away: with row 3 selected, tapping row
        // 3 sets -1 and tapping row 5 sets 5.
        m_model.setSelectedRow(row == m_model.selectedRow() ? -1 : row);
        return;
    }
    const int c = ChecklistTableModel::checklistColumn(column);
    m_model.setSelectedColumn(c);
    // The tick is switched on a copy, so the record the model is showing stays unchanged until the
    // new one is stored.
    auto changed = std::make_shared<Pupil>(*m_model.pupilAt(row));
    OptDateTime& datum = ChecklistTableModel::field(*changed, c);
    // The date itself is the tick: present means done. Clearing it loses the old date, and ticking
    // again stores the current time.
    if (datum)
        datum.reset();
    else
        datum = RecordDateTime(appNow());
    m_pupils.put(static_cast<std::int64_t>(changed->sid), changed);
    build();
}

// A header tap drops the row selection in either case. On a tick column it also selects that
// column, or clears the selection if the column was already selected.
void ChecklistScreen::headerTapped(int column)
{
    const int c = ChecklistTableModel::checklistColumn(column);
    m_model.setSelectedRow(-1);
    if (c >= 1)
        m_model.setSelectedColumn(c == m_model.selectedColumn() ? -1 : c);
}

void ChecklistScreen::headerDoubleTapped(int column)
{
    Confirmation question;
    question.title = QStringLiteral("Checkliste zurücksetzen?");
    question.text = QStringLiteral("Möchtest du die Checkliste zurücksetzen?");
    question.noText = QStringLiteral("Abbrechen");
    question.yesText = QStringLiteral("Ja");
    if (!confirm(this, question))
        return;
    const int c = ChecklistTableModel::checklistColumn(column);
    if (c < 1)
        return;
    // Every pupil of the class, the deactivated ones too.
    const QString klassenID = read(m_settings, klassekeys::kKlassenID);
    std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> cleared;
    // The whole box is walked because the model holds just the rows chosen for display. Pupils
    // without a tick in this column are skipped, so no unchanged record is written.
    for (const auto& [key, pupil] : m_pupils.toMap()) {
        if (!pupil || pupil->klasse != klassenID || !ChecklistTableModel::field(*pupil, c))
            continue;
        auto copy = std::make_shared<Pupil>(*pupil);
        ChecklistTableModel::field(*copy, c).reset();
        cleared.emplace_back(key, copy);
    }
    // The copies are gathered first and written with one putAll() after the loop; with nothing to
    // clear there is no write.
    if (!cleared.empty())
        m_pupils.putAll(cleared);
    build();
}

} // namespace kobrix
