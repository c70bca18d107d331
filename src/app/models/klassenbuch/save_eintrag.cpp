/*
 * Carries out one tap on a pupil's seat. saveEintrag reduces the date to a local day and hands
 * over to run, which looks up the table row of the tap mode and takes one of its two actions,
 * depending on whether a matching entry already exists. The action writes to a box directly or
 * calls a hook, and a hook that is not set makes the tap do nothing. Failures reach the user as a
 * message in two ways: schreibe shows a refused write, and saveEintrag shows whatever is thrown.
 */
#include "models/klassenbuch/save_eintrag.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/klassenbuch/klassenbuch_hooks.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/noten_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/user_hooks.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

namespace {

using klassenbuch::TapAktion;

void meldeFehler(const QString& text)
{
    showFailureMessage(messageScreen(MessageScreen::Mounted), text, palette::errorRed);
}

// Writes the pupil's entry of kind art for the day, as a seat tap writes one.
void schreibe(BoxAccess& box, qint64 sid, qint64 art, const QDate& day)
{
    // A refused write comes back in the result instead of as an exception, so it has to be shown
    // here. The caller does not learn of it.
    auto eintrag = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
    const KlassenbuchWrite w = putKlassenbuchEintrag(box, eintrag);
    if (!w.ok)
        meldeFehler(w.fehler);
}

void toggle(OptDateTime& mark, const QDate& day)
{
    // A set mark is cleared whatever day it carries. A mark from Monday tapped on Tuesday
    // disappears, and only the next tap sets it to Tuesday.
    if (mark)
        mark.reset();
    else
        mark = RecordDateTime::startOfDay(day);
}

void pupilMarke(qint64 sid, qint64 art, const QDate& day)
{
    auto pupils = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
    const wisp::Key key{std::int64_t(sid)};
    const auto pupil = pupils.containsKey(key) ? pupils.get(key) : nullptr;
    if (!pupil)
        return; // a seat whose pupil is gone marks nothing
    switch (art) {
    case 8:
        toggle(pupil->sa, day);
        break;
    case 9:
        toggle(pupil->ex, day);
        break;
    case 10:
        toggle(pupil->check1, day);
        break;
    case 11:
        toggle(pupil->check2, day);
        break;
    case 14:
        // A value that was never set counts as false, so the first tap turns it on. Unlike the
        // marks above, this one keeps no date.
        pupil->beobachtet = !pupil->beobachtet.value_or(false);
        break;
    default:
        // Leaves before the put, so a kind without a mark does not rewrite the pupil.
        return;
    }
    pupils.put(key, pupil);
}

QString vornameVon(qint64 sid)
{
    auto pupils = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
    const wisp::Key key{std::int64_t(sid)};
    const auto pupil = pupils.containsKey(key) ? pupils.get(key) : nullptr;
    return pupil ? pupil->vorname.value_or(QString()) : QString();
}

// A lateness: when the pupil is marked absent that day, ask first.
void verspaetung(QWidget* context, BoxAccess& box, qint64 sid, const QDate& day)
{
    const auto abwesend = findKlassenbuchEintrag(box, day, sid, KlassenbuchEintrag::kAbwesend);
    if (!abwesend) {
        schreibe(box, sid, KlassenbuchEintrag::kZuSpaet, day);
        return;
    }
    const auto& frage = klassenbuchHooks().abwesenheitZuruecksetzen;
    // Three answers are possible. No answer, or no hook to ask, writes nothing at all; false keeps
    // the absence and adds the lateness; true removes the absence first and then writes the
    // lateness.
    const std::optional<bool> antwort = frage ? frage(context, vornameVon(sid)) : std::nullopt;
    if (!antwort)
        return;
    if (*antwort && abwesend->eintragID)
        box.remove(wisp::Key(abwesend->eintragID->toStdString()));
    schreibe(box, sid, KlassenbuchEintrag::kZuSpaet, day);
}

void run(QWidget* context, qint64 sid, qint64 art, const QDate& day)
{
    const klassenbuch::Art* row = klassenbuch::art(art);
    if (!row)
        return;
    const auto& hooks = klassenbuchHooks();
    auto& store = wisp::Wisp();

    // Grades and assessments live in notenbox, not in the register, so they are handled before the
    // register lookup. The hook gets the key only if such an entry exists; without one it gets
    // none.
    if (row->ohneEintrag == TapAktion::Note || row->ohneEintrag == TapAktion::Einschaetzung) {
        const qint64 kind = row->ohneEintrag == TapAktion::Note ? 1 : 2;
        const QString key = notenKey(day, sid, kind);
        const bool vorhanden = store.box<NotenEintrag>(boxnames::kNotenbox).containsKey(wisp::Key(key.toStdString()));
        if (hooks.fixeNoteEintragen)
            hooks.fixeNoteEintragen(sid, kind, vorhanden ? std::optional<QString>(key) : std::nullopt);
        return;
    }

    auto klassenbuchbox = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    StoreBoxAccess box(klassenbuchbox);
    // An entry is looked up only for kinds where it can change the outcome: the simple kinds and
    // those whose second tap deletes. For other kinds vorhanden stays null, so the row's
    // ohneEintrag action is taken each time.
    const bool schreibtEintrag = klassenbuch::istEinfacheArt(art) || row->mitEintrag == TapAktion::Loeschen;
    const auto vorhanden = schreibtEintrag ? findKlassenbuchEintrag(box, day, sid, art) : nullptr;
    const TapAktion aktion = vorhanden ? row->mitEintrag : row->ohneEintrag;
    switch (aktion) {
    case TapAktion::Auswahl:
        if (hooks.auswahlSitzplanAuswahl)
            hooks.auswahlSitzplanAuswahl(context, sid, art, day);
        break;
    // The table may name Loeschen only as mitEintrag. As ohneEintrag it would arrive here with
    // vorhanden null.
    case TapAktion::Loeschen:
        // Only the pupil's own entry of that kind and day.
        if (vorhanden->eintragID)
            klassenbuchbox.deleteKey(wisp::Key(vorhanden->eintragID->toStdString()));
        break;
    case TapAktion::EintragSchreiben:
        schreibe(box, sid, art, day);
        break;
    case TapAktion::Verspaetung:
        verspaetung(context, box, sid, day);
        break;
    case TapAktion::Konsequenz:
        if (hooks.popupKonsequenz)
            hooks.popupKonsequenz(context, day, sid);
        break;
    case TapAktion::Massnahme:
        if (hooks.popupMassnahme)
            hooks.popupMassnahme(context, day, sid);
        break;
    case TapAktion::PupilMarke:
        pupilMarke(sid, art, day);
        break;
    case TapAktion::Details:
        if (hooks.schuelerInfo)
            hooks.schuelerInfo(context, sid);
        break;
    case TapAktion::Erinnerungen:
        if (hooks.erinnerungsListe)
            hooks.erinnerungsListe(context, sid);
        break;
    // As ohneEintrag, Note and Einschaetzung have already returned above; as mitEintrag they do
    // nothing.
    case TapAktion::Nichts:
    case TapAktion::Note:
    case TapAktion::Einschaetzung:
        break;
    }
}

} // namespace

void saveEintrag(QWidget* context, qint64 sid, qint64 art, const QDateTime& datum)
{
    if (!datum.isValid())
        return;
    try {
        // The day is taken in local time: 23:30 UTC belongs to the next day in a zone one hour
        // ahead.
        run(context, sid, art, datum.toLocalTime().date());
    } catch (...) {
        // Nothing is rolled back: an absence removed before the exception stays removed.
        meldeFehler(QStringLiteral("Der Eintrag konnte nicht gespeichert werden: ") +
                    exceptionText(std::current_exception()));
    }
}

} // namespace kobrix
