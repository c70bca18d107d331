/*
 * Lets the user enter, change or delete one appointment. The widgets hold no state of their own
 * except the description text: pickers, class choice and clear buttons change the TerminForm, and
 * showFields then redraws the fields from it. The description is handed over only on saving.
 * Saving and deleting go through the form to the box and end in finished, which closes the dialog;
 * a store error is shown in the form instead and leaves it open.
 */
#include "screens/termine/edit_termin.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "platform/app_clock.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_parts.h"
#include "ui/form_text_field.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/time_picker.h"
#include "ui/window_size.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// A flat field that opens a picker: its value, or its label in grey while empty.
QPushButton* pickerField(const QString& name, QWidget* parent)
{
    // A button rather than a text field, so a value can come only from a picker and needs no
    // parsing of typed text. The style sheet sets no text colour, which leaves the palette colour
    // from showValue in force.
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 6px; border: none; "
                                    "border-bottom: 1px solid rgba(0,0,0,97); }"));
    return b;
}

// Label and value share the one text of the button, so the colour is what tells a hint from a real
// entry. Calling it again with an empty value brings the grey label back.
void showValue(QPushButton* field, const QString& value, const QString& label)
{
    field->setText(value.isEmpty() ? label : value);
    QPalette p = field->palette();
    p.setColor(QPalette::ButtonText, value.isEmpty() ? palette::grey : QColor(Qt::black));
    field->setPalette(p);
}

} // namespace

// The form state is built before any widget, because the code below asks it for the description
// and whether the appointment is new. The day from the app clock is where the date picker first
// opens.
EditTermin::EditTermin(const std::shared_ptr<TerminData>& termin, QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_termine(store.box<TerminData>(boxnames::kTerminbox)), m_form(termin, appNow().date())
{
    setObjectName(QStringLiteral("EditTermin"));
    const QColor primary = LightTheme::theme().primaryColor;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 8);
    outer->setSpacing(6);

    auto* frage = plainLabel(QStringLiteral("Woran soll ich dich erinnern?"), this);
    setTextColor(frage, primary);
    outer->addWidget(frage);

    auto* top = new QHBoxLayout;
    FormTextFieldOptions options;
    options.label = QStringLiteral("Beschreibung*");
    options.maxLength = 40;
    options.showCounter = true;
    m_beschreibung = new FormTextField(options, this);
    m_beschreibung->setObjectName(QStringLiteral("beschreibung"));
    m_beschreibung->setText(m_form.record().content.value_or(QString()));
    top->addWidget(m_beschreibung, 1);
    // Suggestions are offered for a new appointment only, and the delete button for a stored one
    // only. In the second case m_vorschlag stays null, which chooseVorschlag checks for.
    if (m_form.isNew()) {
        m_vorschlag = new QComboBox(this);
        m_vorschlag->setObjectName(QStringLiteral("vorschlag"));
        m_vorschlag->setPlaceholderText(QStringLiteral("Vorschlag gefällig? "));
        m_vorschlag->addItems(terminVorschlaege(store.box<wisp::Value>(boxnames::kSettingsbox)));
        // Index -1 means that nothing is selected, so the placeholder shows instead of the first
        // suggestion.
        m_vorschlag->setCurrentIndex(-1);
        connect(m_vorschlag, &QComboBox::activated, this, [this](int n) { chooseVorschlag(n); });
        top->addWidget(m_vorschlag, 0, Qt::AlignTop);
    } else {
        auto* loeschen = new QPushButton(QStringLiteral("  Termin löschen "), this);
        loeschen->setObjectName(QStringLiteral("loeschen"));
        loeschen->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 4px; "
                                               "padding: 4px 8px; }")
                                    .arg(palette::red.name()));
        loeschen->setCursor(Qt::PointingHandCursor);
        connect(loeschen, &QPushButton::clicked, this, [this] { askDelete(); });
        top->addWidget(loeschen, 0, Qt::AlignTop);
    }
    outer->addLayout(top);

    auto* optional = styledLabel(QStringLiteral("optional:"), {.italic = true}, this);
    outer->addWidget(optional);

    auto* klasseRow = new QHBoxLayout;
    m_klasse = new QComboBox(this);
    m_klasse->setObjectName(QStringLiteral("klasse"));
    m_klasse->addItems(terminKlassen(store.box<KlasseData>(boxnames::kKlassenbox)));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showFields can set the index without ending up here again.
    connect(m_klasse, &QComboBox::activated, this, [this](int n) {
        m_form.setKlasse(m_klasse->itemText(n));
        showFields();
    });
    m_klasseClear = new SmallClearButton(QStringLiteral("Klasse entfernen"), this);
    m_klasseClear->setObjectName(QStringLiteral("klasseClear"));
    connect(m_klasseClear, &QToolButton::clicked, this, [this] {
        m_form.clearKlasse();
        showFields();
    });
    klasseRow->addWidget(m_klasse, 1);
    klasseRow->addWidget(m_klasseClear);
    outer->addLayout(klasseRow);

    auto* datumRow = new QHBoxLayout;
    m_datum = pickerField(QStringLiteral("datum"), this);
    connect(m_datum, &QPushButton::clicked, this, [this] { pickDatum(); });
    m_datumClear = new SmallClearButton(QStringLiteral("Datum entfernen"), this);
    m_datumClear->setObjectName(QStringLiteral("datumClear"));
    // Clearing removes the date from the record but not the day last picked, so the picker opens
    // at that day the next time.
    connect(m_datumClear, &QToolButton::clicked, this, [this] {
        m_form.clearDatum();
        showFields();
    });
    datumRow->addWidget(m_datum, 1);
    datumRow->addWidget(m_datumClear);
    outer->addLayout(datumRow);

    auto* zeitRow = new QHBoxLayout;
    m_begin = pickerField(QStringLiteral("von"), this);
    connect(m_begin, &QPushButton::clicked, this, [this] { pickBegin(); });
    m_beginClear = new SmallClearButton(QStringLiteral("Beginn entfernen"), this);
    m_beginClear->setObjectName(QStringLiteral("vonClear"));
    connect(m_beginClear, &QToolButton::clicked, this, [this] {
        m_form.clearBegin();
        showFields();
    });
    m_bis = plainLabel(QStringLiteral(" - "), this);
    m_end = pickerField(QStringLiteral("bis"), this);
    connect(m_end, &QPushButton::clicked, this, [this] { pickEnd(); });
    m_endClear = new SmallClearButton(QStringLiteral("Ende entfernen"), this);
    m_endClear->setObjectName(QStringLiteral("bisClear"));
    connect(m_endClear, &QToolButton::clicked, this, [this] {
        m_form.clearEnd();
        showFields();
    });
    zeitRow->addWidget(m_begin, 1);
    zeitRow->addWidget(m_beginClear);
    zeitRow->addWidget(m_bis);
    zeitRow->addWidget(m_end, 1);
    zeitRow->addWidget(m_endClear);
    outer->addLayout(zeitRow);

    m_fehler = errorLabel("speicherFehler", this, {.size = 12, .color = palette::red});
    outer->addWidget(m_fehler);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SaveButtonOptions ok;
    ok.text = QStringLiteral("Ok");
    auto* save = new SaveButton([this] { saveForm(); }, ok, this);
    save->setObjectName(QStringLiteral("saveButton"));
    buttons->addWidget(save);
    outer->addLayout(buttons);

    // Enter in the description goes on to the class choice.
    m_beschreibung->setNextFocus(m_klasse);
    setWindowWidth(windowSizeOf(parent).width());
    // Needed even for a new appointment: filling the class list selects its first entry, and this
    // call sets the index back to -1 when the form has no class. It also gives the picker buttons
    // their first text.
    showFields();
    m_beschreibung->input()->setFocus();
}

void EditTermin::setWindowWidth(int width)
{
    m_klasse->setPlaceholderText(width > 300 ? QStringLiteral("in Klasse") : QStringLiteral("Klasse"));
}

// Brings the fields in line with the form after a change; each handler that alters class, date or
// times must call it. The description is left out, so text typed but not yet saved survives the
// call.
void EditTermin::showFields()
{
    const TerminData& r = m_form.record();
    if (m_form.klasse())
        m_klasse->setCurrentIndex(m_klasse->findText(*m_form.klasse()));
    else
        m_klasse->setCurrentIndex(-1);
    // A stored class that is no longer a choice still shows.
    if (m_form.klasse() && m_klasse->currentIndex() < 0) {
        // The added entry stays in the list, so the next call finds it and does not add it a
        // second time.
        m_klasse->addItem(*m_form.klasse());
        m_klasse->setCurrentIndex(m_klasse->count() - 1);
    }
    m_klasseClear->setVisible(m_form.klasse().has_value());
    showValue(m_datum, r.datum ? german_dates::dayMonthYear(r.datum->date()) : QString(), QStringLiteral("Datum"));
    m_datumClear->setVisible(r.datum.has_value());
    const QString begin = r.begin.value_or(QString());
    const QString end = r.end.value_or(QString());
    showValue(m_begin, begin, QStringLiteral("von"));
    showValue(m_end, end, QStringLiteral("bis"));
    m_beginClear->setVisible(!begin.isEmpty());
    m_endClear->setVisible(!end.isEmpty());
    // The dash gives way to the clear button of the begin: with a begin set, that button alone
    // stands between the two times.
    m_bis->setVisible(begin.isEmpty());
}

void EditTermin::chooseVorschlag(int n)
{
    // The null check covers the form of a stored appointment, which has no suggestion list.
    if (!m_vorschlag || n < 0 || n >= m_vorschlag->count())
        return;
    m_beschreibung->setText(m_vorschlag->itemText(n));
    // The list keeps showing its hint.
    m_vorschlag->setCurrentIndex(-1);
}

void EditTermin::pickDatum()
{
    // A picker closed without a choice returns nothing, and the record keeps its date. The same
    // holds for the two time pickers below.
    if (const auto day = showDatePicker(this, m_form.pickerDate(), QDate(2020, 1, 1), QDate(2050, 1, 1), m_datum))
        m_form.setDatum(*day);
    showFields();
}

void EditTermin::pickBegin()
{
    if (const auto time = showTimePicker(this, m_form.beginPickerTime(), m_begin))
        m_form.setBegin(*time);
    showFields();
}

void EditTermin::pickEnd()
{
    if (const auto time = showTimePicker(this, m_form.endPickerTime(), m_end))
        m_form.setEnd(*time);
    showFields();
}

void EditTermin::saveForm()
{
    // There are two ways to fail: a returned text concerns the description and appears at that
    // field, while an exception comes from the store and appears in the label above the Ok button.
    std::optional<QString> fehler;
    try {
        fehler = m_form.save(m_termine, m_beschreibung->text());
    } catch (const std::exception& e) {
        // Nothing was kept; the form stays open with the store's message.
        m_fehler->setText(QString::fromStdString(e.what()));
        m_fehler->show();
        return;
    }
    // Runs on success too, since the empty text takes away the message of an earlier attempt.
    m_beschreibung->setError(fehler.value_or(QString()));
    if (fehler)
        return;
    // The message is shown on the home screen and not on this form, because finished closes the
    // dialog right after.
    showSnackBar(myGlobals().homeScreenKey.currentWidget(), QStringLiteral("Termin wurde eingetragen."), std::nullopt,
                 2000);
    emit finished();
}

void EditTermin::askDelete()
{
    Confirmation c;
    c.title = QStringLiteral("Eintrag löschen");
    c.text = QStringLiteral("Um einen Termin löschen, kannst du auch einfach in der Liste nach rechts wischen. "
                            "\n\nMöchtest du den Termin jetzt löschen?");
    c.noText = QStringLiteral("Abbrechen");
    c.yesText = QStringLiteral("Ja");
    // Any answer but yes leaves both the form and the stored appointment as they are.
    if (!confirm(this, c))
        return;
    try {
        m_form.remove(m_termine);
    } catch (const std::exception& e) {
        m_fehler->setText(QString::fromStdString(e.what()));
        m_fehler->show();
        return;
    }
    emit finished();
}

EditTerminDialog::EditTerminDialog(const std::shared_ptr<TerminData>& termin, QWidget* parent, wisp::WispImpl& store)
    : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("EditTerminDialog"));
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);
    setPanelRadius(4);
    // The form comes before the title bar because its state decides the title.
    m_form = new EditTermin(termin, panel(), store);
    // The form's own parent is the panel, so the class hint is set again here from the window that
    // also decides the size below.
    m_form->setWindowWidth(windowSizeOf(parent).width());
    panelLayout()->addWidget(dialogTitleBar(m_form->form().title(), Qt::AlignLeft | Qt::AlignVCenter));
    const QSize window = windowSizeOf(parent);
    // A window 390 wide gives 380, and one 400 or wider gives 400. At 80 the result would be 70,
    // which the lower limit raises to 100.
    const int width = window.width() < 400 ? window.width() - 10 : 400;
    const int height = window.height() < 450 ? window.height() - 10 : 330;
    m_form->setFixedSize(std::max(100, width), std::max(100, height));
    panelLayout()->addWidget(m_form);
    connect(m_form, &EditTermin::finished, this, &QDialog::accept);
    m_form->beschreibung()->input()->setFocus();
}

// The dialog lives on the stack and exec blocks, so the form and its unsaved copy are gone when
// this returns.
void createEditTermin(QWidget* context, const std::shared_ptr<TerminData>& termin, wisp::WispImpl& store)
{
    EditTerminDialog dialog(termin, context, store);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
