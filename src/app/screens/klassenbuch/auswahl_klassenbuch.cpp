/*
 * Lets the user choose in a modal dialog what to do with one pupil's register entries of one
 * category: add or delete an entry, reset the count or lift a reset. runAuswahl builds the dialog
 * around the content widget, whose tiles write to the register box. After a successful write the
 * content emits closeRequested, which ends the dialog; a failed write leaves it open with the
 * error text below the tiles. For consequences the content only signals a wish, and runAuswahl
 * opens the follow-up dialog after this one has ended.
 */
#include "screens/klassenbuch/auswahl_klassenbuch.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/store_box_access.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "screens/klassenbuch/pop_up_folgekonsequenz.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

wisp::Box<KlassenbuchEintrag> klassenbuchBox()
{
    return wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
}

QColor tintOf(qint64 art)
{
    // The lookup can give null for a category, which is then treated like Keine. Orange, Keine and
    // a Toenung not listed here all end at orange50.
    const klassenbuch::Art* row = klassenbuch::art(art);
    switch (row ? row->toenung : klassenbuch::Toenung::Keine) {
    case klassenbuch::Toenung::Blau:
        return palette::blue50;
    case klassenbuch::Toenung::Bernstein:
        return palette::amber50;
    case klassenbuch::Toenung::Orange:
    case klassenbuch::Toenung::Keine:
        break;
    }
    return palette::orange50;
}

} // namespace

// Two dates are kept apart: m_day is the day whose entry eintragLoeschen removes, while m_gemerkt
// is where the date picker opens and starts as today.
AuswahlKlassenbuchContent::AuswahlKlassenbuchContent(const AuswahlVariante& variante, qint64 sid, qint64 art,
                                                     const QDate& day, QWidget* parent)
    : QWidget(parent), m_variante(variante), m_sid(sid), m_art(art), m_day(day), m_gemerkt(appNow().date())
{
    setObjectName(QStringLiteral("AuswahlKlassenbuchContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    auto* frage = plainLabel(QStringLiteral("Was möchtest du tun?"), this);
    QFont f = frage->font();
    f.setPixelSize(15);
    frage->setFont(f);
    column->addWidget(frage);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    const QColor tint = tintOf(art);
    // Each tile pairs its text with the slot it calls. The variant decides the first one: with
    // seatTap it deletes the entry of m_day, otherwise it adds a new one. The other two are the
    // same in both cases.
    const struct {
        const char* text;
        void (AuswahlKlassenbuchContent::*action)();
    } tiles[] = {
        {variante.kachel1,
         variante.seatTap ? &AuswahlKlassenbuchContent::eintragLoeschen : &AuswahlKlassenbuchContent::neuerEintrag},
        {"Zählung zurücksetzen", &AuswahlKlassenbuchContent::kompensieren},
        {"Rücksetzung aufheben", &AuswahlKlassenbuchContent::aufheben},
    };
    int n = 0;
    for (const auto& tile : tiles) {
        auto* button = kachelButton(QString::fromUtf8(tile.text), tint, this);
        // n is raised before use, so the object names run from tile1 to tile3 in display order.
        button->setObjectName(QStringLiteral("tile%1").arg(++n));
        connect(button, &QPushButton::clicked, this, tile.action);
        row->addWidget(button);
    }
    column->addLayout(row);
    m_fehler = fehlerLabel(this);
    column->addWidget(m_fehler);
}

QString AuswahlKlassenbuchContent::fehler() const
{
    return m_fehler->text();
}

void AuswahlKlassenbuchContent::zeigeFehler(const QString& text)
{
    m_fehler->setText(text);
    m_fehler->show();
}

void AuswahlKlassenbuchContent::schreibeUndSchliesse(const std::function<KlassenbuchWrite()>& schreibe,
                                                     const QString& wasNicht)
{
    // wasNicht is the start of the error message, which is why the callers' texts end with a colon
    // and a blank. On failure the text goes to zeigeFehler and no close is requested, so the user
    // can try again.
    if (schreibeOderMelde(schreibe, wasNicht, [this](const QString& text) { zeigeFehler(text); }))
        emit closeRequested();
}

void AuswahlKlassenbuchContent::eintragLoeschen()
{
    schreibeUndSchliesse(
        [this] {
            StoreBoxAccess access(klassenbuchBox());
            // The entry is found by day, pupil and category, but deleted by its eintragID, which
            // is the box key. If no entry is found, or it has no ID, nothing is deleted and the
            // dialog still closes.
            if (const auto eintrag = findKlassenbuchEintrag(access, m_day, m_sid, m_art); eintrag && eintrag->eintragID)
                klassenbuchBox().deleteKey(wisp::Key(eintrag->eintragID->toStdString()));
            return KlassenbuchWrite{true, {}, {}};
        },
        QStringLiteral("Der Eintrag konnte nicht gelöscht werden: "));
}

void AuswahlKlassenbuchContent::kompensieren()
{
    // The reset is dated today, not m_day, even when the dialog was opened for another day.
    schreibeUndSchliesse([this] { return klassenbuch::kompensieren(klassenbuchBox(), m_sid, m_art, appNow().date()); },
                         QStringLiteral("Die Zählung konnte nicht zurückgesetzt werden: "));
}

void AuswahlKlassenbuchContent::aufheben()
{
    schreibeUndSchliesse(
        [this] {
            // This call hands back no result that is used here, so the lambda builds the success
            // value that schreibeUndSchliesse expects.
            klassenbuch::ruecksetzungAufheben(klassenbuchBox(), m_sid, m_art);
            return KlassenbuchWrite{true, {}, {}};
        },
        QStringLiteral("Die Rücksetzung konnte nicht aufgehoben werden: "));
}

void AuswahlKlassenbuchContent::neuerEintrag()
{
    // A consequence is not written here. folgeRequested sets a flag in runAuswahl and
    // closeRequested ends the dialog; the flag is read after that.
    if (klassenbuch::gruppeVon(m_art) == KlassenbuchEintrag::kKonsequenz) {
        emit folgeRequested();
        emit closeRequested();
        return;
    }
    selectDate();
}

void AuswahlKlassenbuchContent::selectDate()
{
    const std::optional<QDate> picked = showDatePicker(this, m_gemerkt, QDate(2020, 1, 1), QDate(2040, 1, 1));
    // Cancelling the picker changes nothing and leaves the choice open.
    if (!picked)
        return;
    // The day is remembered before the duplicate check, so after the notice the next tap opens the
    // picker at the day just tried.
    m_gemerkt = *picked;
    auto box = klassenbuchBox();
    StoreBoxAccess access(box);
    // One pupil can have one entry per day and category through this path. The check must come
    // before the write; on a duplicate the dialog stays open for another date.
    if (findKlassenbuchEintrag(access, *picked, m_sid, m_art)) {
        inform(this, QStringLiteral("Doppelter Eintrag"),
               QStringLiteral("An diesem Tag ist bereits ein Eintrag in der selben Kategorie vorhanden. \n"
                              "Bitte ändere das Eintragsdatum ab."));
        return;
    }
    const bool gespeichert = schreibeOderMelde(
        [&] {
            // The day is stored at 00:00, without the time at which the entry was made.
            return putKlassenbuchEintrag(
                access, std::make_shared<KlassenbuchEintrag>(m_sid, RecordDateTime::startOfDay(*picked), m_art));
        },
        QStringLiteral("Der Eintrag konnte nicht gespeichert werden: "),
        [this](const QString& text) { zeigeFehler(text); });
    if (!gespeichert)
        return;
    // Closing is requested before the message is shown, and the message goes to the mounted screen
    // rather than to this dialog, which is about to disappear.
    emit closeRequested();
    showUserMessage(messageScreen(MessageScreen::Mounted), QStringLiteral("Eintrag hinzugefügt"), palette::green, 4000);
}

namespace {

// The call blocks until the dialog is closed. The dialog lives on the stack and owns the content,
// so neither outlives this function.
void runAuswahl(QWidget* context, const AuswahlVariante& variante, qint64 sid, qint64 art, const QDate& day)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("auswahlKlassenbuch"));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    dialog.panelLayout()->addWidget(titelLeiste(klassenbuch::titel(art), &dialog));
    auto* content = new AuswahlKlassenbuchContent(variante, sid, art, day, &dialog);
    dialog.panelLayout()->addWidget(content);
    QObject::connect(content, &AuswahlKlassenbuchContent::closeRequested, &dialog, &QDialog::accept);
    // The lambda below holds a reference to this local, which works because the signal comes while
    // exec is running in this same function.
    bool folge = false;
    QObject::connect(content, &AuswahlKlassenbuchContent::folgeRequested, &dialog, [&folge] { folge = true; });
    DialogRunner::exec(dialog);
    // Consequences and measures: the follow-up dialog once the choice is gone.
    if (folge)
        popUpFolgeKonsequenz(context, appNow(), sid);
}

} // namespace

void auswahlSitzplanAuswahl(QWidget* context, qint64 sid, qint64 art, const QDate& day)
{
    // day is the date of the tapped plan, needed when the first tile deletes that day's entry.
    runAuswahl(context, auswahl::kSitzplan, sid, art, day);
}

void auswahlKlassenbuchRuecksetzen(QWidget* context, qint64 sid, qint64 art)
{
    // The caller has no particular day, so today is passed; m_day matters only for deleting.
    runAuswahl(context, auswahl::kInfoPanel, sid, art, appNow().date());
}

} // namespace kobrix
