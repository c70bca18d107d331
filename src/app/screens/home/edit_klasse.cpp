/*
 * Builds the form for creating or editing a class and runs it in a modal dialog. createClassScreen
 * puts an EditKlasse into a FormDialog; the form works on its own record, and its constructor
 * calls buildUi before fill, because fill writes to the widgets that buildUi makes. Input stays in
 * the widgets, m_farbe and m_sprache until save checks it and writes a new record to klassenbox.
 * Leaving, saving and deleting all end in closeRequested, which closes the dialog; its flag is
 * true only after a new class has been stored.
 */
#include "screens/home/edit_klasse.h"

#include "models/box_keys.h"
#include "models/klassen/class_form_rules.h"
#include "models/records/record_date_time.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/colour_palette_picker.h"
#include "ui/form_dialog.h"
#include "ui/form_text_field.h"
#include "ui/gewichtung_row.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/my_switch_form_field.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/toast.h"
#include "ui/window_size.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

void setMessage(QLabel* l, const std::optional<QString>& message)
{
    // An absent message is passed on as an empty text, which is how save clears an earlier error.
    showMessage(l, message.value_or(QString()));
}

// A switch with its title and subtitle beside it.
QWidget* switchRow(const QString& title, const QString& subtitle, MySwitchFormField* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(title, {.size = 14}, box));
    auto* sub = styledLabel(subtitle, {.size = 11}, box);
    setTextColor(sub, palette::grey.darker(130));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addWidget(field);
    return box;
}

const QString kDuplikat =
    QStringLiteral("Diese Klasse ist bereits vorhanden! Bitte wähle einen anderen Klassennamen oder ein anderes Fach!");

} // namespace

// Computes the form size from the window, with both limits taken from the window's width. A window
// of 1000 x 800 gives 650 x 400, a narrow one of 380 x 700 gives 370 x 690.
QSize klassenFormSize(QSize window)
{
    const int width = window.width() < 400 ? window.width() - 10 : 650;
    const int height = window.width() < 450 ? window.height() - 10 : 400;
    // Subtracting the margin of 10 from a tiny window could give a negative size; it becomes 0
    // instead.
    return {std::max(0, width), std::max(0, height)};
}

// A null record means a new class. m_isNew is fixed here and later decides about the delete
// button, the way of storing and the flag sent on closing.
EditKlasse::EditKlasse(std::shared_ptr<KlasseData> klasse, QWidget* parent)
    : QWidget(parent), m_isNew(klasse == nullptr)
{
    setObjectName(QStringLiteral("EditKlasse"));
    // A given record is copied, so the caller's object keeps its values when the form is left
    // without saving.
    m_klasse = klasse ? std::make_shared<KlasseData>(*klasse) : neueKlasse();
    buildUi();
    fill();
}

void EditKlasse::buildUi()
{
    FormBodyOptions options;
    options.onBack = [this] { emit closeRequested(false); };
    options.onSave = [this] { save(); };
    // Only a stored class can be deleted, so a new one gets no delete entry.
    if (!m_isNew) {
        options.onDelete = [this] { askDelete(); };
        options.deleteText = QStringLiteral("Klasse löschen");
    }
    const FormBody body = buildFormBody(this, options);
    // This label belongs to the form body and shows errors of the store, both from saving and from
    // deleting; errors of single inputs appear at their fields.
    m_speicherFehler = body.error;
    QWidget* form = body.content;

    auto* columns = new QHBoxLayout(form);
    columns->setContentsMargins(14, 10, 14, 4);
    columns->setSpacing(24);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(
        styledLabel(QStringLiteral("Gib die Daten des Unterrichts ein!"), {.size = 14, .italic = true}, form));
    left->addSpacing(6);
    // Creates a labelled text field and appends it to the left column at once, so the order of the
    // calls below sets the order on screen. The name given becomes the objectName.
    const auto field = [&](const char* name, const QString& caption) {
        FormTextFieldOptions options;
        options.label = caption;
        auto* edit = new FormTextField(options, form);
        edit->setObjectName(QString::fromLatin1(name));
        left->addWidget(edit);
        left->addSpacing(4);
        return edit;
    };
    m_name = field("klasse", QStringLiteral("Klasse*"));
    m_fach = field("fach", QStringLiteral("Fach*"));
    m_abk = field("kurzbezeichnung", QStringLiteral("Kurzbezeichnung"));
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    auto* farbRow = new QHBoxLayout;
    auto* farbTexte = new QVBoxLayout;
    farbTexte->addWidget(styledLabel(QStringLiteral("Farbe des Unterrichts"), {.size = 14}, form));
    farbTexte->addWidget(styledLabel(QStringLiteral("z.B. für Stundenplan"), {.size = 11}, form));
    farbRow->addLayout(farbTexte, 1);
    m_swatch = new QToolButton(form);
    m_swatch->setObjectName(QStringLiteral("farbe"));
    m_swatch->setFixedSize(80, 80);
    m_swatch->setAutoRaise(true);
    m_swatch->setCursor(Qt::PointingHandCursor);
    m_swatch->setToolTip(QStringLiteral("Farbe wählen"));
    connect(m_swatch, &QToolButton::clicked, this, &EditKlasse::pickFarbe);
    farbRow->addWidget(m_swatch);
    right->addLayout(farbRow);

    // The switches take their value at construction, so both are read from the record here and not
    // in fill.
    m_oberstufe = new MySwitchFormField({.initialValue = m_klasse->oberstufe.value_or(false)}, form);
    m_oberstufe->setObjectName(QStringLiteral("oberstufe"));
    right->addWidget(
        switchRow(QStringLiteral("Oberstufe"), QStringLiteral("Bewertung mit 0-15 Punkten"), m_oberstufe, form));
    // Anything but 1 counts as off: an absent value or a stored 2 both become 0. m_sprache holds
    // this number because save writes it to the record directly.
    m_sprache = int(m_klasse->isSprache.value_or(0)) == 1 ? 1 : 0;
    m_spracheSwitch = new MySwitchFormField(
        {.initialValue = m_sprache == 1, .onChanged = [this](bool on) { m_sprache = on ? 1 : 0; }}, form);
    m_spracheSwitch->setObjectName(QStringLiteral("sprache"));
    right->addWidget(switchRow(QStringLiteral("(Fremd-) Sprache"), QStringLiteral("Eigene Bewertungskategorien"),
                               m_spracheSwitch, form));

    auto* weights = new QHBoxLayout;
    auto* weightTexte = new QVBoxLayout;
    weightTexte->addWidget(styledLabel(QStringLiteral("Gewichtung"), {.size = 14}, form));
    weightTexte->addWidget(styledLabel(QStringLiteral("der Leistungsnachweise"), {.size = 11}, form));
    weights->addLayout(weightTexte, 1);
    m_gewichtung = new GewichtungRow(QStringLiteral(" : "), form);
    weights->addWidget(m_gewichtung);
    right->addLayout(weights);
    right->addStretch(1);
    columns->addLayout(right, 1);

    // Enter walks from the class name to the subject and on to the
    // abbreviation, where it stops.
    m_name->setNextFocus(m_fach->input());
    m_fach->setNextFocus(m_abk->input());
}

// Loads the record into the widgets. The texts are set before the handlers are connected,
// otherwise setting the name or the subject would replace the stored abbreviation with a generated
// one.
void EditKlasse::fill()
{
    m_name->setText(m_klasse->klassenname.value_or(QString()));
    m_fach->setText(m_klasse->fach.value_or(QString()));
    m_abk->setText(m_klasse->kurzbezeichnung.value_or(QString()));
    m_farbe = farbeAus(m_klasse->farbe);
    m_gewichtung->setWeights(m_klasse->gewichtungGLN.value_or(klassendefaults::kGewichtung),
                             m_klasse->gewichtungKLN.value_or(klassendefaults::kGewichtung));
    updateSwatch();
    // Opening counts as a change of the subject: a stored language subject
    // shows the language switch on.
    detectSprache();
    // Once connected, each change of name or subject writes the abbreviation anew, including one
    // typed by hand. To keep an abbreviation of their own, users enter it last.
    const auto rewrite = [this] { m_abk->setText(produceAbk(m_name->text(), m_fach->text())); };
    connect(m_name, &FormTextField::textChanged, this, rewrite);
    connect(m_fach, &FormTextField::textChanged, this, rewrite);
    connect(m_fach, &FormTextField::textChanged, this, &EditKlasse::detectSprache);
    m_name->input()->setFocus();
}

// Switches the language option on when the subject becomes a language subject; it does not switch
// it off for other subjects. Since it acts only on a changed subject text, an option turned off by
// hand stays off until the subject is edited again.
void EditKlasse::detectSprache()
{
    const QString fach = m_fach->text();
    if (fach != m_fachBisher && isSprachFach(fach) && m_sprache != 1)
        m_spracheSwitch->didChange(true);
    // Remembered even when nothing was switched, so the next call compares with the text seen
    // last.
    m_fachBisher = fach;
}

void EditKlasse::updateSwatch()
{
    QPixmap bar(64, 64);
    bar.fill(Qt::transparent);
    QPainter p(&bar);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(darken(m_farbe, 0.3), 1));
    p.setBrush(m_farbe);
    // The bar is centred in the 64 x 64 pixmap: it covers x 2 to 62 and y 14 to 50, which leaves
    // room at the sides for the one pixel outline.
    p.drawRoundedRect(QRectF(2, 14, 60, 36), 6, 6);
    // Painting must end before the pixmap is handed to the icon.
    p.end();
    m_swatch->setIcon(QIcon(bar));
    m_swatch->setIconSize(bar.size());
}

void EditKlasse::pickFarbe()
{
    // Leaving the picker without a choice returns nothing and keeps the colour. A chosen one lives
    // only in m_farbe until save.
    if (const auto chosen = showColourPalettePicker(this, m_farbe)) {
        m_farbe = *chosen;
        updateSwatch();
    }
}

// Checks the input, stores the record and closes the form. Whenever it returns early the form
// stays open with the input intact, so the user can correct it and save again.
void EditKlasse::save()
{
    const QString name = m_name->text();
    const QString fach = m_fach->text();
    const auto nameFehler = klassennameFehler(name);
    const auto fachFehlerText = fachFehler(fach);
    const qint64 kleine = m_gewichtung->kleineWeight();
    const qint64 grosse = m_gewichtung->grosseWeight();
    const auto gewichtFehler = gewichtungFehler(kleine, grosse);
    // All checks have run by now and all results are set before the return below, so the errors
    // appear together and those already corrected disappear.
    m_name->setError(nameFehler.value_or(QString()));
    m_fach->setError(fachFehlerText.value_or(QString()));
    m_gewichtung->setError(gewichtFehler);
    setMessage(m_speicherFehler, std::nullopt);
    if (nameFehler || fachFehlerText || gewichtFehler)
        return;

    // The values go into a copy that starts from m_klasse, so fields this form does not show, such
    // as klassenID, are kept. If storing fails, m_klasse still holds the previous state.
    auto record = std::make_shared<KlasseData>(*m_klasse);
    record->klassenname = name;
    record->fach = fach;
    record->kurzbezeichnung = m_abk->text();
    record->farbe = farbeText(m_farbe);
    record->oberstufe = m_oberstufe->value().value_or(false);
    record->isSprache = m_sprache;
    // The larger and the smaller weight go to gewichtungGLN and gewichtungKLN, the same pairing in
    // which fill passes them to setWeights.
    record->gewichtungGLN = grosse;
    record->gewichtungKLN = kleine;
    try {
        auto klassen = wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox);
        if (m_isNew) {
            // A duplicate is an ordinary result and not an exception: it is announced in a toast
            // and the form stays open for another name or subject. The edit branch makes no such
            // check here.
            if (saveNewKlasse(klassen, record, RecordDateTime::now().micros()) == KlasseSpeichern::Doppelt) {
                showToast(this, kDuplikat, palette::red, 4);
                return;
            }
        } else {
            saveEditedKlasse(klassen, record);
        }
    } catch (const wisp::WispError& error) {
        setMessage(m_speicherFehler, QString::fromStdString(error.what()));
        return;
    }
    // Taken over only after the store has accepted the record.
    m_klasse = record;
    emit closeRequested(m_isNew);
}

// Asks before deleting. A failed deletion shows its error and keeps the form open; after a
// successful one, and also after Nein, the form closes.
void EditKlasse::askDelete()
{
    Confirmation question;
    question.title = QStringLiteral("Klasse unwiderruflich löschen?");
    question.titleColor = palette::red;
    question.text = QStringLiteral("Wenn du die Klasse löscht, werden alle damit verknüpften Daten gelöscht, auch alle "
                                   "Einträge zu den Schülern dieser Klasse. \n\nBist du dir sicher, dass du das "
                                   "möchtest?");
    question.noText = QStringLiteral("Nein");
    question.yesText = QStringLiteral("Ja");
    const bool ja = confirm(this, question);
    if (ja) {
        try {
            deleteKlasse(wisp::Wisp(), m_klasse->klassenID.value_or(QString()));
        } catch (const wisp::WispError& error) {
            setMessage(m_speicherFehler, QString::fromStdString(error.what()));
            return;
        }
        // Shown on the home screen because this form closes right afterwards. The text can still
        // be built, since m_klasse is the form's own record and outlives the stored one.
        showSnackBar(myGlobals().homeScreenKey.currentWidget(), klasseGeloeschtText(*m_klasse), palette::green, 10000);
    }
    emit closeRequested(false);
}

// Returns true only when a new class was stored. Cancelling, deleting and saving an edited class
// all return nothing, so callers cannot tell these apart by the result.
std::optional<bool> createClassScreen(QWidget* context, std::shared_ptr<KlasseData> klasse)
{
    const bool isNew = klasse == nullptr;
    FormDialog dialog({.objectName = QStringLiteral("KlasseDialog"),
                       .title = isNew ? QStringLiteral("    neuen Unterricht anlegen")
                                      : QStringLiteral("    Unterricht bearbeiten.."),
                       .titleAlignment = Qt::AlignLeft | Qt::AlignVCenter},
                      context);
    // The dialog is 30 higher than the form size, so a form of 650 x 400 gives a panel of 650 x
    // 430.
    dialog.panel()->setFixedSize(klassenFormSize(windowSizeOf(context)) + QSize(0, 30));
    auto* form = new EditKlasse(std::move(klasse), dialog.panel());
    dialog.setBody(form);
    std::optional<bool> result;
    // The lambda refers to the local dialog and result; this holds because exec blocks until the
    // dialog is closed. Every closeRequested accepts the dialog, and the flag alone decides
    // whether a result is set.
    QObject::connect(form, &EditKlasse::closeRequested, &dialog, [&dialog, &result](bool stored) {
        if (stored)
            result = true;
        dialog.accept();
    });
    DialogRunner::exec(dialog);
    return result;
}

} // namespace kobrix
