/*
 * Shows the form for one written assessment and hands the result to the model functions that store
 * or delete it. User input changes the kind, the number or the date through a setter, and each
 * setter ends in aktualisieren(), which redraws the widgets from the members, so the members and
 * not the widgets hold the truth. The weight and the free names are the exception: they stay in
 * their text fields until save() reads them. The form never closes itself but emits
 * closeRequested, and createLNW() around it closes the dialog and decides whether the hint
 * follows.
 */
#include "screens/lnw/create_lnw.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/lnw/create_lnw.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/form_dialog.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

const QString kGewichtungFehler = QStringLiteral("Bitte eine gültige Gewichtung eingeben.");
const QString kSpeicherFehler = QStringLiteral("Der Leistungsnachweis konnte nicht gespeichert werden.");
const QString kLoeschFehler = QStringLiteral("Der Leistungsnachweis konnte nicht gelöscht werden.");
const QString kGeloescht = QStringLiteral("Du hast den Leistungsnachweis erfolgreich gelöscht!       ");

// Size 1 means a large assessment; every other value gets the colours of the small ones.
QColor gruppenFarbe(qint64 groesse)
{
    return groesse == 1 ? LightTheme::theme().primaryColor : palette::green;
}

QColor auswahlFarbe(qint64 groesse)
{
    return groesse == 1 ? palette::blue50 : palette::green50;
}

// The size of the form in a window of `window`.
QSize formSize(QSize window)
{
    // Leaves 10 px of the window's width and 100 px of its height free, within fixed limits. A
    // window of 1280 x 800 gives 611 x 470, both upper limits; one of 500 x 400 gives 490 x 333,
    // as 300 is below the lower limit.
    return {std::clamp(window.width() - 10, 333, 611), std::clamp(window.height() - 100, 333, 470)};
}

} // namespace

// Starts from the defaults for a new assessment (kind 1, now, weight 1.0) and overwrites them with
// what the record holds. An ID without a record leaves the defaults in place.
EditLNW::EditLNW(std::optional<QString> lnwID, bool deletePossible, QWidget* parent)
    : QWidget(parent), m_lnwID(std::move(lnwID)), m_datum(appNow())
{
    setObjectName(QStringLiteral("EditLNW"));
    auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    try {
        // Stores false while the key is missing, so that the setting exists before it is read
        // below.
        if (!holds(settings, klassekeys::kLnwCheckbox))
            write(settings, klassekeys::kLnwCheckbox, false);
    } catch (const std::exception&) {
        // Only the hint's setting: the form works without it.
    }
    m_hinweisAbgewaehlt = read(settings, klassekeys::kLnwCheckbox);

    std::shared_ptr<LNW> lnw;
    if (m_lnwID)
        lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID->toStdString());
    // The widgets must exist before the record's values are put into them, and aktualisieren()
    // must come last because it draws from the members set in between.
    buildUi(m_lnwID && deletePossible);
    m_gewichtung->setText(QStringLiteral("1.0"));
    if (lnw) {
        if (lnw->gewichtung)
            m_gewichtung->setText(gewichtungText(*lnw->gewichtung));
        if (lnw->datum)
            m_datum = *lnw->datum;
        // Kept apart from m_nummer: its presence tells aktualisieren() not to work out a new
        // number.
        m_gespeicherteNummer = lnw->nummer;
        // The kind comes from the stored name together with the stored kind. Only 4 and 8 carry a
        // name of the user's own, so only they have fields to fill.
        m_art = artErkennen(lnw->bezeichnung.value_or(QString()), lnw->art);
        if (m_art == 4) {
            m_name4->setText(lnw->bezeichnung.value_or(QString()));
            m_kurz4->setText(lnw->kurzbezeichnung.value_or(QString()));
        } else if (m_art == 8) {
            m_name8->setText(lnw->bezeichnung.value_or(QString()));
            m_kurz8->setText(lnw->kurzbezeichnung.value_or(QString()));
        }
    }
    aktualisieren();
}

// Builds one frame with a tile for each kind of the given size and enters radios, tiles and name
// fields in the members. It adds to m_arten, so the button group must exist before the call.
QWidget* EditLNW::buildGruppe(qint64 groesse)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(groesse == 1 ? QStringLiteral("grosseGruppe") : QStringLiteral("kleineGruppe"));
    // The selector names the frame because QLabel is a QFrame too: a bare "QFrame" rule would also
    // draw a border around the heading.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 6px; }")
                             .arg(frame->objectName(), gruppenFarbe(groesse).name()));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(2);
    QLabel* heading = plainLabel(groesse == 1 ? QStringLiteral("großer Leistungsnachweis")
                                              : QStringLiteral("kleiner Leistungsnachweis"),
                                 frame, 14);
    setTextColor(heading, gruppenFarbe(groesse));
    QFont f = heading->font();
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    layout->addWidget(heading);
    for (const LnwArt& art : lnwArten()) {
        if (art.groesse != groesse)
            continue;
        auto* kachel = new QWidget(frame);
        kachel->setObjectName(QStringLiteral("kachel%1").arg(art.art));
        // Lets the tile paint the background that aktualisieren() gives it by style sheet.
        kachel->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(kachel);
        row->setContentsMargins(4, 2, 4, 2);
        auto* radio = new QRadioButton(art.auswahl, kachel);
        radio->setObjectName(QStringLiteral("art%1").arg(art.art));
        QFont rf = radio->font();
        rf.setPixelSize(13);
        radio->setFont(rf);
        // Each radio sits in a tile of its own, and Qt unticks radios by itself only among
        // siblings. The shared group makes the choice exclusive across all tiles and both frames,
        // and its button ID is the kind.
        m_arten->addButton(radio, art.art);
        row->addWidget(radio, art.eigen ? 0 : 1);
        if (art.eigen) {
            auto* name = new QLineEdit(kachel);
            name->setObjectName(QStringLiteral("name%1").arg(art.art));
            name->setMaxLength(20);
            name->setPlaceholderText(QStringLiteral("Bezeichnung"));
            auto* kurz = new QLineEdit(kachel);
            kurz->setObjectName(QStringLiteral("kurz%1").arg(art.art));
            kurz->setMaxLength(3);
            kurz->setFixedWidth(52);
            kurz->setPlaceholderText(QStringLiteral("Abk."));
            // With the filter on both fields, entering either one selects its kind, so the user
            // cannot fill in a name while another kind stays chosen.
            name->installEventFilter(this);
            kurz->installEventFilter(this);
            row->addWidget(name, 1);
            row->addWidget(kurz);
            (art.art == 4 ? m_name4 : m_name8) = name;
            (art.art == 4 ? m_kurz4 : m_kurz8) = kurz;
        }
        kachel->installEventFilter(this);
        // Kinds count from 1 and the arrays from 0: kind 4 is at index 3. aktualisieren() and
        // eventFilter() rely on this shift.
        m_auswahl[art.art - 1] = radio;
        m_kacheln[art.art - 1] = kachel;
        layout->addWidget(kachel);
    }
    layout->addStretch(1);
    return frame;
}

// Creates the widgets and connects them, without values; the constructor fills them in afterwards.
void EditLNW::buildUi(bool deleteButton)
{
    FormBodyOptions options;
    options.onBack = [this] { emit closeRequested(false); };
    options.onSave = [this] { save(); };
    options.save.text = m_lnwID ? QStringLiteral("Speichern") : QStringLiteral("LNW hinzufügen");
    // Without the button onDelete stays unset, so a new assessment has no way into askDelete().
    if (deleteButton) {
        options.onDelete = [this] { askDelete(); };
        options.deleteText = QStringLiteral("LNW löschen");
    }
    const FormBody formBody = buildFormBody(this, options);
    m_speicherFehler = formBody.error;
    QWidget* form = formBody.content;
    form->setMinimumSize(560, 300);

    auto* body = new QVBoxLayout(form);
    body->setContentsMargins(12, 10, 12, 4);
    body->setSpacing(10);

    // Must stand before the buildGruppe() calls below, which add their radios to it.
    m_arten = new QButtonGroup(this);
    // idClicked comes only from a click, not from setChecked(), so aktualisieren() can tick radios
    // without calling setArt() again. setFocus() takes the cursor out of a name field, where
    // typing would otherwise go on for a kind no longer chosen.
    connect(m_arten, &QButtonGroup::idClicked, this, [this](int id) {
        setFocus();
        setArt(id);
    });
    auto* gruppen = new QHBoxLayout;
    gruppen->setSpacing(12);
    gruppen->addWidget(buildGruppe(1), 1);
    gruppen->addWidget(buildGruppe(2), 1);
    body->addLayout(gruppen);

    auto* datumRow = new QHBoxLayout;
    datumRow->addWidget(plainLabel(QStringLiteral("Datum des Leistungsnachweises:        "), form, 14));
    m_datumButton = new QPushButton(form);
    m_datumButton->setObjectName(QStringLiteral("datum"));
    m_datumButton->setFixedWidth(170);
    m_datumButton->setCursor(Qt::PointingHandCursor);
    connect(m_datumButton, &QPushButton::clicked, this, &EditLNW::pickDatum);
    datumRow->addWidget(m_datumButton);
    datumRow->addSpacing(24);
    datumRow->addWidget(plainLabel(QStringLiteral("Nummer:"), form, 14));
    m_nummerAuswahl = new QComboBox(form);
    m_nummerAuswahl->setObjectName(QStringLiteral("nummer"));
    // activated is sent only when the user picks an entry. currentIndexChanged would also fire
    // while aktualisieren() refills the list, and each refill would then count as a number picked
    // by hand.
    connect(m_nummerAuswahl, &QComboBox::activated, this,
            [this](int index) { setNummer(m_nummerAuswahl->itemData(index).toLongLong()); });
    datumRow->addWidget(m_nummerAuswahl);
    datumRow->addStretch(1);
    body->addLayout(datumRow);

    auto* gewichtRow = new QHBoxLayout;
    m_gewichtungText = plainLabel(QString(), form, 14);
    m_gewichtungText->setObjectName(QStringLiteral("gewichtungText"));
    gewichtRow->addWidget(m_gewichtungText);
    m_gewichtung = new QLineEdit(form);
    m_gewichtung->setObjectName(QStringLiteral("gewichtung"));
    m_gewichtung->setFixedWidth(66);
    m_gewichtung->setAlignment(Qt::AlignCenter);
    // Only limits what can be typed: digits with a point or a comma, a minus sign and an exponent.
    // "-2" and an empty field still pass, so save() has to check the text again.
    m_gewichtung->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(?:-?(?:[0-9]+))?(?:[,\\.][0-9]*)?(?:[eE][\\+\\-]?(?:[0-9]+))?$")),
        m_gewichtung));
    gewichtRow->addWidget(m_gewichtung);
    gewichtRow->addWidget(plainLabel(QStringLiteral(" -fach"), form, 14));
    gewichtRow->addStretch(1);
    body->addLayout(gewichtRow);
    m_gewichtungFehler = errorLabel("gewichtungFehler", form);
    body->addWidget(m_gewichtungFehler);
    body->addStretch(1);
}

// The clamp keeps the later array accesses at art - 1 inside 0 to 7.
void EditLNW::setArt(int art)
{
    m_art = std::clamp(art, 1, 8);
    aktualisieren();
}

// Once the flag is set, later changes of kind or date leave the number alone. Nothing resets it,
// so this holds until the form closes.
void EditLNW::setNummer(qint64 nummer)
{
    m_nummer = nummer;
    m_nummerGewaehlt = true;
    aktualisieren();
}

// Ignores an invalid day and the day already set. The second case matters because a new day is
// stored as its start: picking the same day again would otherwise lose the time that m_datum
// carries.
void EditLNW::setDatum(const QDate& tag)
{
    if (!tag.isValid() || tag == m_datum.date())
        return;
    m_datum = RecordDateTime::startOfDay(tag);
    try {
        // Remembers the day at once, even if the form is later left without saving. m_datum is
        // already changed, so a failing write does not undo the choice.
        write(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kLastNotenEintragDatum, m_datum);
    } catch (const std::exception&) {
        // The grade book's remembered day only; the form goes on.
    }
    aktualisieren();
}

// Offers days from 2020 to 2040; a cancelled picker yields no value and changes nothing.
void EditLNW::pickDatum()
{
    const QDate tag = m_datum.date();
    if (const auto gewaehlt = showDatePicker(this, tag, QDate(2020, 1, 1), QDate(2040, 1, 1)))
        setDatum(*gewaehlt);
}

// Redraws everything that depends on kind, number and date. It can run any number of times, as
// none of its widget changes leads back into a setter.
void EditLNW::aktualisieren()
{
    const qint64 groesse = lnwArt(m_art).groesse;
    // A number picked by hand comes first, then the one stored with the assessment, and only then
    // the one worked out from the box, the size and the date. A new assessment therefore gets a
    // fresh number whenever its kind or date changes, while an edited one keeps its own.
    if (!m_nummerGewaehlt) {
        if (m_gespeicherteNummer)
            m_nummer = *m_gespeicherteNummer;
        else
            m_nummer = berechneZ(wisp::Wisp().box<LNW>(boxnames::kLnwbox), groesse, m_datum);
    }
    for (const LnwArt& a : lnwArten()) {
        QRadioButton* radio = m_auswahl[a.art - 1];
        const bool gewaehlt = a.art == m_art;
        radio->setChecked(gewaehlt);
        // The chosen fixed kind shows the number before its name, so number 2 gives "2. " and the
        // name; the others go back to the bare name. Kinds with a name field keep their label.
        if (!a.eigen)
            radio->setText(gewaehlt ? QString::number(m_nummer) + QStringLiteral(". ") + a.auswahl : a.auswahl);
        QWidget* kachel = m_kacheln[a.art - 1];
        // The empty style sheet removes the highlight from a tile chosen before.
        kachel->setStyleSheet(gewaehlt ? QStringLiteral("QWidget#%1 { background: %2; border-radius: 4px; }")
                                             .arg(kachel->objectName(), auswahlFarbe(a.groesse).name())
                                       : QString());
    }
    m_datumButton->setText(german_dates::weekdayShortDate(m_datum.date()));

    m_nummerAuswahl->clear();
    for (qint64 n = 1; n <= 11; ++n)
        m_nummerAuswahl->addItem(QString::number(n), n);
    // A number outside 1 to 11 gets an extra entry at the end; otherwise findData() would return
    // -1 and the box would show nothing. Number 14 becomes the twelfth entry, at index 11.
    if (m_nummer > 11 || m_nummer < 1)
        m_nummerAuswahl->addItem(QString::number(m_nummer), m_nummer);
    m_nummerAuswahl->setCurrentIndex(m_nummerAuswahl->findData(m_nummer));
    QPalette np = m_nummerAuswahl->palette();
    np.setColor(QPalette::ButtonText, gruppenFarbe(groesse));
    m_nummerAuswahl->setPalette(np);

    m_gewichtungText->setText(QStringLiteral("Gewichtung innerhalb der ") +
                              (groesse == 1 ? QStringLiteral("großen LNW:") : QStringLiteral("kleinen LNW:")));
}

// Checks the weight first, so that nothing is stored when it cannot be read. Both error labels are
// rewritten on each try, which clears messages left from the last one.
void EditLNW::save()
{
    showMessage(m_speicherFehler, QString());
    const auto gewichtung = gewichtungLesen(m_gewichtung->text());
    showMessage(m_gewichtungFehler, gewichtung ? QString() : kGewichtungFehler);
    if (!gewichtung)
        return;
    LnwFormDaten daten;
    daten.art = m_art;
    daten.nummer = m_nummer;
    daten.datum = m_datum;
    daten.gewichtung = *gewichtung;
    // Only the two free kinds pass a name and an abbreviation; for the others both stay empty.
    if (m_art == 4 || m_art == 8) {
        daten.name = (m_art == 4 ? m_name4 : m_name8)->text();
        daten.kurz = (m_art == 4 ? m_kurz4 : m_kurz8)->text();
    }
    try {
        // Without an ID this creates an assessment, with one it changes the existing one. On an
        // exception the form stays open with its input, so the user can try again.
        lnwSpeichern(daten, m_lnwID);
    } catch (const std::exception&) {
        showMessage(m_speicherFehler, kSpeicherFehler);
        return;
    }
    // Set only after the store has succeeded, for createLNW() to show in the hint. Fixed kinds
    // take the abbreviation from the table of kinds, as daten.kurz is empty for them.
    m_gespeichertesKurz = lnwArt(m_art).eigen ? daten.kurz : lnwArt(m_art).kurz;
    emit closeRequested(true);
}

// "Nein" also reaches the closing signal at the end; only a failed deletion returns early and
// keeps the form open with its message. The signal carries false in either case, so no hint
// follows a deletion.
void EditLNW::askDelete()
{
    if (!m_lnwID)
        return;
    Confirmation question;
    question.title = QStringLiteral("Leistungsnachweis unwiderruflich löschen?");
    question.titleColor = palette::red;
    question.text = QStringLiteral("Wenn du den Leistungsnachweis löscht, werden auch alle Noten gelöscht, die dazu "
                                   "eingetragen wurden. \nBist du sicher, dass du das möchtest?");
    question.noText = QStringLiteral("Nein");
    question.yesText = QStringLiteral("Ja");
    if (confirm(this, question)) {
        try {
            lnwLoeschen(*m_lnwID);
        } catch (const std::exception&) {
            showMessage(m_speicherFehler, kLoeschFehler);
            return;
        }
        // The form is about to close, so the message goes on the screen behind it, and on the
        // form's own window only when no screen is mounted.
        QWidget* screen = myGlobals().mountedScreen();
        showSnackBar(screen ? screen : window(), kGeloescht, palette::green, 2000);
    }
    emit closeRequested(false);
}

// A press on an empty part of the form takes the focus away from the text fields.
void EditLNW::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    QWidget::mousePressEvent(event);
}

// Only watches: the event is passed on, so a field still gets its cursor. FocusIn covers reaching
// a field by keyboard, MouseButtonPress a click into one that already has the focus.
bool EditLNW::eventFilter(QObject* watched, QEvent* event)
{
    // Tapping into an own kind's fields chooses that kind.
    const bool fokus = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress;
    const bool klick = event->type() == QEvent::MouseButtonPress;
    if (fokus && (watched == m_name4 || watched == m_kurz4))
        setArt(4);
    else if (fokus && (watched == m_name8 || watched == m_kurz8))
        setArt(8);
    else if (klick) {
        // A tap on a tile beside its choice.
        for (int i = 0; i < 8; ++i) {
            // The tile at index i belongs to kind i + 1.
            if (watched == m_kacheln[i]) {
                setFocus();
                setArt(i + 1);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void zeigeLnwHinweis(QWidget* context, const QString& kurz)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("LnwHinweis"));
    dialog.setPanelRadius(8);
    auto* layout = dialog.panelLayout();
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);
    QLabel* title =
        plainLabel(QStringLiteral("So trägst du Noten zu diesem Leistungsnachweis ein: "), dialog.panel(), 16);
    title->setObjectName(QStringLiteral("title"));
    setTextColor(title, palette::blue);
    layout->addWidget(title);
    QLabel* body = plainLabel(QStringLiteral("Klicke auf die Überschrift der gerade erstellten Spalte (\"") + kurz +
                                  QStringLiteral("\"), um  \n    - einfach nur Noten einzutragen oder \n    - eine "
                                                 "detaillierte Auswertung der Prüfungsteile anzulegen"),
                              dialog.panel(), 14);
    body->setObjectName(QStringLiteral("text"));
    layout->addWidget(body);
    auto* row = new QHBoxLayout;
    auto* box = new QCheckBox(dialog.panel());
    box->setObjectName(QStringLiteral("nichtMehrAnzeigen"));
    row->addWidget(box);
    QLabel* boxText = plainLabel(QStringLiteral("Hinweis beim nächsten Mal nicht mehr anzeigen"), dialog.panel(), 13);
    QFont italic = boxText->font();
    italic.setItalic(true);
    boxText->setFont(italic);
    row->addWidget(boxText);
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), dialog.panel());
    ok->setObjectName(QStringLiteral("okButton"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    // Only "Ok" gets past this line, so closing the hint in another way leaves the setting as it
    // was, even with the box ticked.
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return;
    try {
        // An unticked box stores false, which keeps the hint coming. The new value counts from the
        // next form on, as EditLNW reads it when it opens.
        write(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kLnwCheckbox, box->isChecked());
    } catch (const std::exception&) {
        // The hint shows again next time; nothing else depends on it.
    }
}

void createLNW(QWidget* context, std::optional<QString> lnwID, bool deletePossible)
{
    // Has to be worked out before lnwID is moved into the form below.
    const bool neu = !lnwID;
    FormDialog dialog({.objectName = QStringLiteral("LnwDialog"),
                       .title = neu ? QStringLiteral("Neuen Leistungsnachweis hinzufügen")
                                    : QStringLiteral("Leistungsnachweis bearbeiten"),
                       .titleBack = true},
                      context);
    const QSize form = formSize(windowSizeOf(context));
    // The panel adds 20 px to the form's width and 30 px to its height for what surrounds the
    // body: a form of 611 x 470 gives a panel of 631 x 500.
    dialog.panel()->setFixedSize(std::min(660, form.width() + 20), std::min(500, form.height() + 30));
    auto* body = new EditLNW(std::move(lnwID), deletePossible, dialog.panel());
    dialog.setBody(body);
    // Stays false when the dialog is closed without the form's signal, so that counts as not
    // saved. The handler may hold references to these locals because exec() returns only after the
    // dialog has closed.
    bool saved = false;
    QObject::connect(body, &EditLNW::closeRequested, &dialog, [&dialog, &saved](bool s) {
        saved = s;
        dialog.accept();
    });
    DialogRunner::exec(dialog);
    // The form belongs to the dialog's panel and the dialog lives until this function ends, so the
    // form can still be asked after exec(). The hint also follows the saving of an edited
    // assessment, not just a new one.
    if (saved && !body->hinweisAbgewaehlt())
        zeigeLnwHinweis(context, body->gespeichertesKurz());
}

void installLnwHooks()
{
    // The hub passes no ID, so its entry opens the form for a new assessment. Until this has run,
    // the hub does not have this form behind its hook.
    hubHooks().createLNW = [](QWidget* context) { createLNW(context); };
}

} // namespace kobrix
