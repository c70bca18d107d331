/*
 * Builds the form for one substitution entry and the dialog around it. The form edits m_record, a
 * private copy, and takes the other fields from its widgets when saveForm() runs. The stored
 * number carries two things: its size is the count of hours, its sign tells extra work (plus) from
 * a cancelled lesson (minus). Saving and going back both end in finished(), which
 * createVerteretung() ties to the closing of its dialog. Whether the record has a vID decides
 * between a new and an existing entry throughout.
 */
#include "screens/vertretung/edit_vertretung.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/records/own_key.h"
#include "models/records/record_date_time.h"
#include "platform/app_clock.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <exception>

namespace kobrix {

namespace {

// The texts are stored in the record as they stand here and looked up again by exact comparison,
// so changing one would leave older entries without a match.
const QStringList& stufen()
{
    static const QStringList kStufen{QStringLiteral("5"),        QStringLiteral("6"),        QStringLiteral("7"),
                                     QStringLiteral("8"),        QStringLiteral("9"),        QStringLiteral("10"),
                                     QStringLiteral("11"),       QStringLiteral("12"),       QStringLiteral("13"),
                                     QStringLiteral("Aufsicht"), QStringLiteral("Sonstiges")};
    return kStufen;
}

const QStringList& buchstaben()
{
    static const QStringList kBuchstaben{
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
        QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("q"), QStringLiteral("ue")};
    return kBuchstaben;
}

// A choice list showing `hint` in light grey while nothing is chosen.
QComboBox* auswahl(const char* name, const QStringList& items, const QString& hint, const QString& gewaehlt,
                   QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setPlaceholderText(hint);
    // A text that is not in the list, such as the empty one of a new record, gives -1. The box
    // then shows the hint, which looks like a value but counts as no choice.
    box->setCurrentIndex(int(items.indexOf(gewaehlt)));
    QPalette pal = box->palette();
    pal.setColor(QPalette::PlaceholderText, palette::grey400);
    box->setPalette(pal);
    return box;
}

} // namespace

EditVertretung::EditVertretung(std::shared_ptr<VertretungData> ve, QWidget* context, QWidget* parent)
    : QWidget(parent), m_context(context), m_box(wisp::Wisp().box<VertretungData>(boxnames::kVertretungsbox)),
      m_zuletztGewaehlt(appNow().date())
{
    setObjectName(QStringLiteral("EditVertretung"));
    if (ve) {
        // A copy, because the pointer comes from the caller: picking a date changes m_record at
        // once, and leaving the form without saving must not alter the caller's record.
        m_record = std::make_shared<VertretungData>(*ve);
    } else {
        m_record = std::make_shared<VertretungData>();
        m_record->stufe = QString();
        m_record->buchstabe = QString();
        m_record->datum = RecordDateTime(appNow());
        m_record->wert = 1;
    }
    const qint64 wert = m_record->wert.value_or(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(8);
    // A record without vID has not been stored yet, so the hint about deleting would make no sense
    // for it.
    if (m_record->vID) {
        auto* hinweis = new QLabel(QStringLiteral("Zum Löschen eines Eintrags wische in der Liste nach rechts."), this);
        hinweis->setObjectName(QStringLiteral("loeschHinweis"));
        // Wrapped rather than cut at the form's width.
        hinweis->setWordWrap(true);
        hinweis->setStyleSheet(QStringLiteral("color: %1;").arg(palette::red900.name()));
        column->addWidget(hinweis);
    }

    auto* zeile1 = new QHBoxLayout;
    zeile1->addWidget(new QLabel(QStringLiteral("Anzahl der Std:"), this));
    QStringList zahlen;
    for (int i = 1; i <= 9; ++i)
        zahlen << QString::number(i);
    // The sign is dropped here and shown by the radio buttons. A value of -12 becomes 12, is cut
    // to 9 and selects "9".
    m_stunden = auswahl("stunden", zahlen, QString(), QString::number(std::min<qint64>(std::llabs(wert), 9)), this);
    // A stored 0 has no entry in the list and falls to the first one, "1". saveForm() relies on a
    // number being selected.
    if (m_stunden->currentIndex() < 0)
        m_stunden->setCurrentIndex(0);
    zeile1->addWidget(m_stunden);
    m_mehrarbeit = new QRadioButton(QStringLiteral("Mehrarbeit"), this);
    m_mehrarbeit->setObjectName(QStringLiteral("mehrarbeit"));
    m_entfall = new QRadioButton(QStringLiteral("Entfall"), this);
    m_entfall->setObjectName(QStringLiteral("entfall"));
    // The group makes the two buttons exclude each other. One of them is checked below: a value
    // under 1 selects "Entfall", anything else "Mehrarbeit".
    auto* vorzeichen = new QButtonGroup(this);
    vorzeichen->addButton(m_mehrarbeit);
    vorzeichen->addButton(m_entfall);
    (wert < 1 ? m_entfall : m_mehrarbeit)->setChecked(true);
    zeile1->addWidget(m_mehrarbeit);
    zeile1->addWidget(m_entfall);
    zeile1->addStretch(1);
    column->addLayout(zeile1);

    auto* zeile2 = new QHBoxLayout;
    m_stufe = auswahl("stufe", stufen(), QStringLiteral("5"), m_record->stufe.value_or(QString()), this);
    m_buchstabe =
        auswahl("buchstabe", buchstaben(), QStringLiteral("a"), m_record->buchstabe.value_or(QString()), this);
    zeile2->addWidget(m_stufe);
    zeile2->addWidget(m_buchstabe);
    zeile2->addStretch(1);
    column->addLayout(zeile2);

    auto* zeile3 = new QHBoxLayout;
    m_datum = new QPushButton(this);
    m_datum->setObjectName(QStringLiteral("datum"));
    m_datum->setFlat(true);
    m_datum->setCursor(Qt::PointingHandCursor);
    connect(m_datum, &QPushButton::clicked, this, &EditVertretung::pickDatum);
    zeile3->addWidget(m_datum);
    zeile3->addStretch(1);
    m_zurueck = dialogBackButton(this);
    // Leaves without storing; the changes die with the form's copy.
    connect(m_zurueck, &QToolButton::clicked, this, [this] { emit finished(); });
    zeile3->addWidget(m_zurueck);
    m_speichern = new QToolButton(this);
    m_speichern->setObjectName(QStringLiteral("speichern"));
    m_speichern->setAutoRaise(true);
    m_speichern->setIcon(lineIcon(LineIcon::Check, palette::green, 28));
    m_speichern->setIconSize(QSize(28, 28));
    m_speichern->setToolTip(QStringLiteral("Speichern"));
    connect(m_speichern, &QToolButton::clicked, this, &EditVertretung::saveForm);
    zeile3->addWidget(m_speichern);
    column->addLayout(zeile3);

    m_fehler = errorLabel("fehler", this);
    column->addWidget(m_fehler);
    column->addStretch(1);
    // Comes last, since it needs both the record and the date button.
    showDatum();
}

void EditVertretung::showDatum()
{
    m_datum->setText(m_record->datum ? german_dates::weekdayShortDate(m_record->datum->toQDateTime().date())
                                     : QString());
}

void EditVertretung::pickDatum()
{
    // Takes the focus from the field in use before the picker opens.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // The picker starts at m_zuletztGewaehlt, which is the day the form was opened until a date
    // has been picked, and not the date of the record.
    const std::optional<QDate> tag =
        showDatePicker(this, m_zuletztGewaehlt, QDate(2020, 1, 1), QDate(2050, 1, 1), m_datum);
    if (!tag)
        return;
    m_zuletztGewaehlt = *tag;
    // A picked date is stored as the start of that day. A new record whose date is left alone
    // keeps the time at which the form was opened.
    m_record->datum = RecordDateTime::startOfDay(*tag);
    showDatum();
}

void EditVertretung::saveForm()
{
    if (m_stufe->currentIndex() < 0)
        return;
    // The values go into a second copy, so a failed write leaves m_record as it was and istNeu()
    // still chooses the right branch at the next try.
    auto record = std::make_shared<VertretungData>(*m_record);
    record->stufe = m_stufe->currentText();
    // Unlike the level, the letter may be left open; it is then stored as an empty text.
    record->buchstabe = m_buchstabe->currentIndex() < 0 ? QString() : m_buchstabe->currentText();
    // "Entfall" with 3 hours gives -3, "Mehrarbeit" with 3 hours gives 3. The list starts at 1, so
    // the result is not 0 and the sign is never lost.
    record->wert = (m_entfall->isChecked() ? -1 : 1) * m_stunden->currentText().toLongLong();
    try {
        // An existing entry is overwritten under its own key; a new one goes through
        // addWithOwnKey(), which is told that vID is the field for the key.
        if (record->vID)
            m_box.put(std::int64_t(*record->vID), record);
        else
            addWithOwnKey(m_box, record, &VertretungData::vID);
    } catch (const std::exception& e) {
        showMessage(m_fehler, QString::fromStdString(e.what()));
        return;
    }
    m_record = record;
    // The form's own dialog closes now: the message belongs to the screen beneath.
    QWidget* screen = myGlobals().homeScreenKey.currentWidget();
    // m_context is a QPointer and reads as null once that widget has been destroyed.
    if (!screen && m_context)
        screen = m_context->window();
    showSnackBar(screen,
                 *record->wert < 0 ? QStringLiteral("Entfall wurde hinzugefügt")
                                   : QStringLiteral("Vertretungsstunde wurde hinzugefügt"),
                 std::nullopt, 2000);
    emit finished();
}

void createVerteretung(QWidget* context, const std::shared_ptr<VertretungData>& ve)
{
    // The dialog lives on the stack and owns the form through its panel, so both are gone when
    // this function returns. Callers read the result from the box.
    BackdropDialog dialog(context ? context->window() : nullptr);
    dialog.setObjectName(QStringLiteral("createVerteretung"));
    dialog.setPanelRadius(4);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    auto* form = new EditVertretung(ve, context, dialog.panel());
    const QString titel = form->istNeu() ? QStringLiteral("Neue Vertretungsstunde / Entfall hinzufügen")
                                         : QStringLiteral("    Eintrag bearbeiten");
    dialog.panelLayout()->addWidget(
        dialogTitleBar(titel, Qt::AlignLeft | Qt::AlignVCenter, [&dialog] { dialog.reject(); }));
    const int fensterBreite = windowSizeOf(context).width();
    // A window 150 wide gives 140, one of 105 gives the minimum of 100, and one of 800 gives 360.
    const int breite = fensterBreite < 160 ? std::max(100, fensterBreite - 10) : 360;
    // At least as high as the form needs at that width (the wrapped hint).
    const int noetig =
        form->layout()->hasHeightForWidth() ? form->layout()->totalHeightForWidth(breite) : form->sizeHint().height();
    form->setFixedSize(breite, std::max(form->istNeu() ? 200 : 230, noetig));
    dialog.panelLayout()->addWidget(form);
    // finished() comes after saving and after going back alike, so accept() does not mean that
    // something was stored.
    QObject::connect(form, &EditVertretung::finished, &dialog, &QDialog::accept);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
