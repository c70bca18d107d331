/*
 * Shows the open class's pupils in a table under an option menu, with a hint in place of rows when
 * there are none. Data takes one path: build reads the boxes and options, has the model make its
 * rows and sizes, then fits the table around them. Menu changes, a new window size and a closed
 * pupil form all lead back to build. Taps go the other way, from the table through the cell
 * handlers to the model's selection or to the form.
 */
#include "screens/klasse/pupil_screen_neu.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "screens/klasse/hub_message_screen.h"
#include "screens/klasse/pupil_list_options.h"
#include "styles/light_theme.h"
#include "styles/pupil_list_colors.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "wisp/wisp_impl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace kobrix {

// The backslashes at line ends are Markdown's hard line breaks. The text is returned as pure
// Markdown; the constructor adapts only its own copy for the label.
QString PupilScreenNeu::hintMarkdown()
{
    const QStringList lines{
        QStringLiteral("Lege zunächst alle Schülerinnen und Schüler der Klasse an. \\"),
        QStringLiteral("Du hast dafür zwei Optionen: "),
        QString(),
        QStringLiteral("1. **Schüler hinzufügen** (einzeln) oben in der Menüleiste \\"),
        QStringLiteral("oder **oranger Button** unten rechts."),
        QString(),
        QString(6, u' ') + QStringLiteral("*oder*") + QString(27, u' '),
        QString(28, u' '),
        QStringLiteral("2. **Schüler importieren** in der Menüleiste \\"),
        QStringLiteral("(aus **Excel-Datei** oder **andere Klasse**)"),
        QString(),
        QString(),
        QStringLiteral("\\"),
        QStringLiteral("Danach wechsle in der Navigationsleiste unten zum **Reiter Klassenzimmer**; um den Sitzplan "
                       "anzulegen."),
        QString(4, u' '),
    };
    return lines.join(u'\n');
}

PupilScreenNeu::PupilScreenNeu(QWidget* parent) : QWidget(parent), m_model(this)
{
    setObjectName(QStringLiteral("PupilScreenNeu"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    m_klassen = store.box<KlasseData>(boxnames::kKlassenbox);
    // Comes before the menu is made and before the first build, so both find a stored value for
    // each option in the menu.
    writePupilTableDefaults(m_settings);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The slider entry carries no box key, because kPupilListMenuKeys already names the one for
    // the text size, next to the one for the menu itself.
    m_menu = new OptionMenu(
        m_settings, kPupilListMenuKeys,
        {{OptionMenuEntry::Switch, QStringLiteral("Klasse"), klassekeys::kKlasseZeigen, QStringLiteral("klasseSwitch")},
         {OptionMenuEntry::Switch, QStringLiteral("Geburtstag"), klassekeys::kGeburtZeigen,
          QStringLiteral("geburtSwitch")},
         {OptionMenuEntry::Switch, QStringLiteral("Mail"), klassekeys::kMailZeigen, QStringLiteral("mailSwitch")},
         {OptionMenuEntry::Gap, {}, {}, {}},
         {OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("fontSizeSlider")},
         {OptionMenuEntry::CheckBox, QStringLiteral("kompakt"), klassekeys::kSchuelerKompakt,
          QStringLiteral("kompaktBox")}},
        this);
    column->addWidget(m_menu);
    connect(m_menu, &OptionMenu::changed, this, &PupilScreenNeu::build);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(25, 5, 20, 5);
    body->setSpacing(0);
    m_table = new FixedColumnTable(this);
    m_table->setObjectName(QStringLiteral("pupilTable"));
    // The number column stays in place while the others scroll; the width sum in build counts it
    // separately for that reason.
    m_table->setFixedColumnCount(1);
    m_table->setRowSeparator(pupilcolors::rowLine, 1);
    m_table->setModel(&m_model);
    body->addWidget(m_table, 1);

    m_hint = new QWidget(this);
    m_hint->setObjectName(QStringLiteral("emptyHint"));
    m_hint->setFixedSize(450, 300);
    QColor ground = LightTheme::theme().primaryColor;
    ground.setAlphaF(0.1F);
    // The colour is written out as numbers because a style sheet is text. The selector with the
    // object name keeps the background on this box; without it the label inside would get the same
    // ground.
    m_hint->setStyleSheet(QStringLiteral("QWidget#emptyHint { background: rgba(%1, %2, %3, %4); border-radius: 12px; }")
                              .arg(ground.red())
                              .arg(ground.green())
                              .arg(ground.blue())
                              .arg(ground.alphaF()));
    auto* hintLayout = new QVBoxLayout(m_hint);
    auto* hintText = new QLabel(m_hint);
    hintText->setObjectName(QStringLiteral("hintText"));
    hintText->setTextFormat(Qt::MarkdownText);
    // Qt's Markdown reader turns a hard line break inside a list item into a
    // new item; a line separator in its place breaks the line in the item.
    QString shown = hintMarkdown();
    shown.replace(QStringLiteral("\\\n"), QString(QChar::LineSeparator));
    hintText->setText(shown);
    hintText->setWordWrap(true);
    hintText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hintLayout->addWidget(hintText);
    hintLayout->addStretch(1);
    body->addWidget(m_hint, 0, Qt::AlignLeft | Qt::AlignTop);
    body->addStretch(0);
    column->addLayout(body, 1);

    connect(m_table, &FixedColumnTable::cellTapped, this, &PupilScreenNeu::cellTapped);
    connect(m_table, &FixedColumnTable::cellDoubleTapped, this, &PupilScreenNeu::cellDoubleTapped);
    connect(m_table, &FixedColumnTable::cellLongPressed, this, &PupilScreenNeu::cellLongPressed);
    // A tap on any column head takes the row mark away; -1 means no row is marked.
    connect(m_table, &FixedColumnTable::headerTapped, this, [this](int) { m_model.setSelected(-1); });

    // The page makes no connection to the boxes itself: the menu is handed both of them, and its
    // changed signal, connected above, is what leads to build.
    m_menu->follow({m_pupils.impl(), m_klassen.impl()});
    build();
}

// The table is a child widget, so the QWidget base class deletes it after the member m_model is
// already gone. Detaching the model here keeps the table from reaching a destroyed object.
PupilScreenNeu::~PupilScreenNeu()
{
    m_table->setModel(nullptr);
}

void PupilScreenNeu::build()
{
    ++m_builds;
    const PupilListOptions options = readPupilListOptions(m_settings);
    const QString klassenID = read(m_settings, klassekeys::kKlassenID);
    // Kept so that resizeEvent can tell a new window size from a resize of the page alone. It is
    // set before the table's limits change below, so a resize caused by those limits does not
    // start another build.
    m_builtFor = window()->size();
    m_model.rebuild(m_pupils, m_klassen, klassenID, m_builtFor, options);
    const bool empty = m_model.rowCount() == 0;
    m_hint->setVisible(empty);
    // Without rows the table is only its header, with the hint under it.
    if (empty) {
        m_table->setFixedHeight(m_model.headerHeight() + m_table->scrollBarThickness() + 2);
    } else {
        // Undoes both limits that setFixedHeight set. Without this, a table that was once empty
        // would stay as low as its header after the first pupil is added.
        m_table->setMinimumHeight(0);
        m_table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // The cast drops the fraction and the 2 extra pixels more than make up for it: a sum of 812.7
    // gives 812 + 2 = 814. The limit ends the table at its last column in a wide window.
    const int width = int(kNrColumnWidth + m_model.sizes().scrollWidth()) + 2;
    m_table->setMaximumWidth(width);
}

void PupilScreenNeu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window()->size() != m_builtFor)
        build();
}

// Rows outside the model are ignored, which also covers -1 and calls on an empty table.
void PupilScreenNeu::openForm(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    // Taken in the order shown, since save-and-next walks down this list: with sids 11, 12, 13, 14
    // and row 1, the form is for 12, and 13 and 14 follow. The list and the pupil are handed over
    // before the dialog opens, so a rebuild of the model meanwhile does not change what the form
    // works on.
    const auto sids = m_model.sids();
    createEditScreen(this, m_model.pupilAt(row), nachfolgerAb(sids, row));
    build();
}

// Opening the form by single taps takes two steps: a tap on a data cell marks the row, then a tap
// on its number, now an edit icon, opens it. A tap on the number of an unmarked row does nothing.
void PupilScreenNeu::cellTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    switch (column) {
    case PupilTableModel::Nr:
        if (row == m_model.selected())
            openForm(row);
        break;
    case PupilTableModel::Name:
    case PupilTableModel::Vorname:
    case PupilTableModel::Besonderheit:
    case PupilTableModel::Geburt:
        m_model.toggleSelected(row);
        break;
    case PupilTableModel::Mail: {
        // The mark toggles but the copy does not: a second tap on the same address unmarks the row
        // and copies the address again.
        m_model.toggleSelected(row);
        QGuiApplication::clipboard()->setText(m_model.pupilAt(row)->mail.value_or(QString()));
        showSnackBar(hubMessageScreen(this), QStringLiteral("In Zwischenablage kopiert"), std::nullopt, 4000);
        break;
    }
    default:
        break;
    }
}

// Number and mail are left out because a single tap already has its own effect there. A row out of
// range is caught by openForm.
void PupilScreenNeu::cellDoubleTapped(int row, int column)
{
    if (column == PupilTableModel::Nr || column == PupilTableModel::Mail)
        return;
    openForm(row);
}

// Matches the model's gestures, which offer a long press on the birthday column alone.
void PupilScreenNeu::cellLongPressed(int row, int column)
{
    if (column == PupilTableModel::Geburt)
        openForm(row);
}

} // namespace kobrix
