/*
 * Edits the settings of one class in a form. The constructor loads the stored values into m_start,
 * buildBands turns them into fields, werte reads the fields back over a copy of m_start, and save
 * passes the result to saveSettingsSitzplan. A refusal is shown at the weights and the form stays
 * open; success emits closeRequested, which createSettingsSitzplan connects to closing the dialog.
 * Nothing is written before save, so the back button and the title bar's close both drop the
 * edits.
 */
#include "screens/klasse/create_settings_sitzplan.h"

#include "models/klassen/class_form_rules.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/frameless_scroll_area.h"
#include "ui/gewichtung_row.h"
#include "ui/line_icons.h"
#include "ui/my_switch_form_field.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

MySwitchFormField* switchField(const char* name, bool value, QWidget* parent)
{
    auto* field = new MySwitchFormField({.initialValue = value}, parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// A switch with its label in front.
QWidget* labelled(const QString& text, MySwitchFormField* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(styledLabel(text, {.size = 13}, box));
    row->addWidget(field);
    row->addStretch(1);
    return box;
}

// The length limit comes from the shared form rules, so it is changed there and not here.
FormTextField* presetField(const QString& name, const QString& text, QWidget* parent)
{
    FormTextFieldOptions options;
    options.hint = QStringLiteral("---");
    options.maxLength = settingsklasse::kPresetLaenge;
    auto* field = new FormTextField(options, parent);
    field->setObjectName(name);
    field->setText(text);
    return field;
}

// The 1st of February 2025 becomes "01.02.25"; without a day the text in missing is returned.
QString dayText(const std::optional<QDate>& day, const QString& missing)
{
    return day ? day->toString(QStringLiteral("dd.MM.yy")) : missing;
}

// A switch that has no value yet counts as off.
bool on(const MySwitchFormField* field)
{
    return field->value().value_or(false);
}

} // namespace

// The width is the window's less 10, held between 144 and 680. A window of 1000 x 800 gives 680 x
// 480, and one of 170 x 600 gives 160 x 590. The title bar is not included; createSettingsSitzplan
// adds it.
QSize settingsSitzplanSize(QSize window)
{
    const int width = std::clamp(window.width() - 10, 144, 680);
    const int height = window.width() < 180 ? window.height() - 10 : 480;
    return {width, std::max(0, height)};
}

// m_start is loaded in the initialiser list because buildBands, called from the body, fills the
// fields from it.
EditSettingsSitzplan::EditSettingsSitzplan(QWidget* parent) : QWidget(parent), m_start(loadSettingsSitzplan())
{
    setObjectName(QStringLiteral("EditSettingsSitzplan"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(4);

    auto* scroll = framelessScrollArea(QStringLiteral("scroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->setWidget(buildBands());
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    auto* back = dialogBackButton(this);
    // Sends the same signal as a successful save, but without saving first.
    connect(back, &QToolButton::clicked, this, &EditSettingsSitzplan::closeRequested);
    buttons->addWidget(back);
    buttons->addStretch(1);
    auto* saveButton = new SaveButton([this] { save(); }, {}, this);
    saveButton->setObjectName(QStringLiteral("save"));
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
}

// Creates the input widgets that werte and save use without a null check, so it has to run in the
// constructor before either can be called. The returned form has no parent; the scroll area takes
// it over.
QWidget* EditSettingsSitzplan::buildBands()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // The next free grid row, advanced by band.
    int row = 0;
    // Adds one band: the heading in column 0 and the content in column 1 of the same row, with a
    // grey strip in a row of its own before each band but the first. The first band sits in row 0,
    // the second has its strip in row 1 and its content in row 2, and the sixth ends in row 10,
    // which leaves row at 11.
    const auto band = [&](const QString& heading, QWidget* content) {
        if (row > 0) {
            auto* strip = new QFrame(form);
            strip->setFixedHeight(2);
            // A plain frame does not paint its background by itself; without this the palette
            // colour below would not show.
            strip->setAutoFillBackground(true);
            QPalette p = strip->palette();
            p.setColor(QPalette::Window, palette::grey.lighter(150));
            strip->setPalette(p);
            grid->addWidget(strip, row++, 0, 1, 2);
        }
        grid->addWidget(styledLabel(heading, {.size = 13, .weight = QFont::Bold}, form), row, 0,
                        Qt::AlignLeft | Qt::AlignVCenter);
        // Only the content advances the row, because the heading has to stay beside it.
        grid->addWidget(content, row++, 1);
    };

    // 1: weights and grading.
    auto* grund = new QWidget(form);
    auto* grundRow = new QHBoxLayout(grund);
    grundRow->setContentsMargins(0, 0, 0, 0);
    m_gewichtung = new GewichtungRow(QStringLiteral(":"), grund);
    m_gewichtung->grosse()->setText(m_start.grosseLNW);
    m_gewichtung->kleine()->setText(m_start.kleineLNW);
    grundRow->addWidget(m_gewichtung);
    grundRow->addSpacing(16);
    auto* switches = new QVBoxLayout;
    m_oberstufe = switchField("oberstufe", m_start.oberstufe, grund);
    m_zeigeDeaktivierte = switchField("zeigeDeaktivierte", m_start.zeigeDeaktivierte, grund);
    switches->addWidget(labelled(QStringLiteral("Oberstufe (0-15)"), m_oberstufe, grund));
    switches->addWidget(labelled(QStringLiteral("deaktivierte SuS zeigen "), m_zeigeDeaktivierte, grund));
    grundRow->addLayout(switches, 1);
    band(QStringLiteral("Grundeinstellungen"), grund);

    // 2: the half-year starts, changed in the application settings.
    auto* halbjahre = new QWidget(form);
    auto* hjRow = new QHBoxLayout(halbjahre);
    hjRow->setContentsMargins(0, 0, 0, 0);
    // Both days are labels and not fields, so werte passes them on just as they were loaded.
    auto* hj1 = styledLabel(dayText(m_start.hj1, QStringLiteral("---")), {.size = 13}, halbjahre);
    hj1->setObjectName(QStringLiteral("hj1"));
    auto* hj2 = styledLabel(dayText(m_start.hj2, QStringLiteral("Beginn 2. HJ")), {.size = 13}, halbjahre);
    hj2->setObjectName(QStringLiteral("hj2"));
    hjRow->addWidget(hj1);
    hjRow->addSpacing(20);
    hjRow->addWidget(hj2);
    hjRow->addWidget(styledLabel(QStringLiteral("      zu bearbeiten in den \n      Einstellungen beim Stundenplan"),
                                 {.size = 11, .italic = true}, halbjahre));
    hjRow->addStretch(1);
    band(QStringLiteral("Beginn Halbjahre"), halbjahre);

    // 3 and 4: the preset texts of the register.
    auto* konsequenzen = new QWidget(form);
    auto* kGrid = new QGridLayout(konsequenzen);
    kGrid->setContentsMargins(0, 0, 0, 0);
    // Two fields to a grid row: index 3 goes to row 1, column 1. The object names count from 1, so
    // that field is "konsequenz4".
    for (std::size_t i = 0; i < m_konsequenzen.size(); ++i) {
        m_konsequenzen[i] =
            presetField(QStringLiteral("konsequenz%1").arg(i + 1), m_start.konsequenzen[i], konsequenzen);
        kGrid->addWidget(m_konsequenzen[i], int(i / 2), int(i % 2));
    }
    band(QStringLiteral("vorgewählte\nKonsequenzen"), konsequenzen);
    auto* massnahmen = new QWidget(form);
    auto* mRow = new QHBoxLayout(massnahmen);
    mRow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < m_massnahmen.size(); ++i) {
        m_massnahmen[i] = presetField(QStringLiteral("massnahme%1").arg(i + 1), m_start.massnahmen[i], massnahmen);
        mRow->addWidget(m_massnahmen[i]);
    }
    band(QStringLiteral("vorgewählte\nMaßnahmen"), massnahmen);

    // 5: which register entries remind at the seat.
    auto* erinnerungen = new QWidget(form);
    auto* eRow = new QHBoxLayout(erinnerungen);
    eRow->setContentsMargins(0, 0, 0, 0);
    m_erinnerungHA = switchField("erinnerungHA", m_start.erinnerungHA, erinnerungen);
    m_erinnerungKon = switchField("erinnerungKon", m_start.erinnerungKon, erinnerungen);
    m_erinnerungMass = switchField("erinnerungMass", m_start.erinnerungMass, erinnerungen);
    eRow->addWidget(labelled(QStringLiteral("         verg. HA "), m_erinnerungHA, erinnerungen));
    eRow->addWidget(labelled(QStringLiteral("  Konsequenz"), m_erinnerungKon, erinnerungen));
    eRow->addWidget(labelled(QStringLiteral("   Massnahme "), m_erinnerungMass, erinnerungen));
    band(QStringLiteral("Erinnerungen\nerzeugen bei"), erinnerungen);

    // 6: the date rule of oral grades.
    auto* regel = new QWidget(form);
    auto* rColumn = new QVBoxLayout(regel);
    rColumn->setContentsMargins(0, 0, 0, 0);
    // Makes the three choices exclude one another and gives werte the number of the checked one.
    m_datumRegel = new QButtonGroup(regel);
    // The order matters: the text at index i stands for the stored value i + 1, so a reordering
    // would change the meaning of saved settings.
    const QString choices[] = {QStringLiteral("automatisch anpassen "), QStringLiteral("trotzdem eintragen"),
                               QStringLiteral("selbst festlegen bei jeder Note")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(choices[i], regel);
        radio->setObjectName(QStringLiteral("datumRegel%1").arg(i + 1));
        // A stored value outside 1 to 3 leaves all three unchecked.
        radio->setChecked(m_start.datumRegel == i + 1);
        // The id is given explicitly because Qt would otherwise assign negative ids, which werte
        // could not use as values.
        m_datumRegel->addButton(radio, i + 1);
        rColumn->addWidget(radio);
    }
    band(QStringLiteral("Datum mündl. Noten\nbei Konflikt"), regel);
    grid->setColumnStretch(1, 1);
    // row now points past the last band. This empty row takes the spare height, which keeps the
    // bands together at the top.
    grid->setRowStretch(row, 1);
    return form;
}

// Starts from a copy of m_start, so that values without an input here, such as hj1 and hj2, go
// back unchanged instead of being reset. It only collects; whether the values are acceptable is
// decided in saveSettingsSitzplan.
SettingsSitzplanWerte EditSettingsSitzplan::werte() const
{
    SettingsSitzplanWerte w = m_start;
    // checkedId is -1 when no choice is checked; the third choice, setting the date for each
    // grade, is used then.
    w.datumRegel = m_datumRegel->checkedId() > 0 ? m_datumRegel->checkedId() : 3;
    w.grosseLNW = m_gewichtung->grosse()->text();
    w.kleineLNW = m_gewichtung->kleine()->text();
    w.oberstufe = on(m_oberstufe);
    w.zeigeDeaktivierte = on(m_zeigeDeaktivierte);
    for (std::size_t i = 0; i < m_konsequenzen.size(); ++i)
        w.konsequenzen[i] = m_konsequenzen[i]->text();
    for (std::size_t i = 0; i < m_massnahmen.size(); ++i)
        w.massnahmen[i] = m_massnahmen[i]->text();
    w.erinnerungHA = on(m_erinnerungHA);
    w.erinnerungKon = on(m_erinnerungKon);
    w.erinnerungMass = on(m_erinnerungMass);
    return w;
}

// Saves the present state of the fields and closes only if that succeeded.
void EditSettingsSitzplan::save()
{
    const std::optional<QString> fehler = saveSettingsSitzplan(werte());
    // Called after a success as well, with an empty value, so the weights are given the result of
    // this attempt and not left with that of an earlier one.
    m_gewichtung->setError(fehler);
    if (!fehler)
        emit closeRequested();
}

// Receives presses that no child widget has handled, such as those on labels and empty space, so a
// press inside a text field does not end its own typing.
void EditSettingsSitzplan::mousePressEvent(QMouseEvent* event)
{
    // A tap beside the fields ends the typing.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void createSettingsSitzplan(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("SettingsSitzplanDialog"));
    dialog.setPanelRadius(4);
    // The extra 30 is for the title bar, which shares the panel with the form: a window of 1000 x
    // 800 gives a panel of 680 x 510.
    dialog.panel()->setFixedSize(settingsSitzplanSize(windowSizeOf(context)) + QSize(0, 30));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    dialog.panelLayout()->addWidget(dialogTitleBar(QStringLiteral("Einstellungen ") + getKlassName(),
                                                   Qt::AlignLeft | Qt::AlignVCenter, [&dialog] { dialog.reject(); }));
    // Owned by the panel and gone with the dialog at the end of this function.
    auto* form = new EditSettingsSitzplan(dialog.panel());
    dialog.panelLayout()->addWidget(form, 1);
    // Joins the back button and a successful save to the same end. The result of the dialog is not
    // read, so accept here and reject from the title bar have the same effect for the caller.
    QObject::connect(form, &EditSettingsSitzplan::closeRequested, &dialog, &QDialog::accept);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
