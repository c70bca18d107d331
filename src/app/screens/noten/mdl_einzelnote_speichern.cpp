/*
 * Stores, changes and deletes oral grades, and asks the user when the chosen day does not suit.
 * setNewNote and setNote wrap the inner routines, which pass a new date through pruefe; that may
 * question the user with getDialog and move the date with adaptDatum. The key is built only
 * afterwards, since it depends on the final day. Grades are written through schreibe, which puts
 * the former state on the shared undo list for rueckgaengig to restore. A completed write returns
 * the data for reopening the dialog, a cancelled one an empty result, and a store error a message.
 */
#include "screens/noten/mdl_einzelnote_speichern.h"

#include "models/box_keys.h"
#include "models/grades/check_note_moegl.h"
#include "models/grades/noten_schnitte.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "models/timetable/get_next_day.h"
#include "platform/app_clock.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Remembers the answer to the date questions: 1 adapts the date without asking, 2 enters the grade
// anyway, and a missing key or 0 means that the user is asked.
const char* const kMerker = "datum_anpassen_merker";

wisp::Box<NotenEintrag> notenbox()
{
    return wisp::Wisp().box<NotenEintrag>(boxnames::kNotenbox);
}

wisp::Box<wisp::Value> settings()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

// Gives the undo list an object of its own, so later changes to the stored record cannot reach it.
// Null stays null and stands for a key that held nothing.
std::shared_ptr<NotenEintrag> kopie(const std::shared_ptr<NotenEintrag>& e)
{
    return e ? std::make_shared<NotenEintrag>(*e) : nullptr;
}

// Only the day and the pupil vary, not the time or the category. Two grades of one pupil on the
// same day would therefore share a key, and the second would replace the first.
QString keyOf(const RecordDateTime& datum, qint64 sid)
{
    return notenKey(datum.date(), sid, 1);
}

// Writes `eintrag` under `key` (or deletes the key for null), noting first
// what the key held; a store error notes nothing and is thrown.
void schreibe(MdlUndoListe& undo, const QString& key, const std::shared_ptr<NotenEintrag>& eintrag)
{
    const auto box = notenbox();
    // The old state has to be read before the write replaces it. When there was none, the step
    // holds null and undoing it deletes the key.
    MdlUndoListe::Schritt schritt{key, kopie(box.get(key.toStdString()))};
    if (eintrag)
        box.put(key.toStdString(), eintrag);
    else
        box.deleteKey(key.toStdString());
    undo.add(std::move(schritt));
}

QString vorname(qint64 sid, const QString& ohne)
{
    const auto pupil = wisp::Wisp().box<Pupil>(boxnames::kPupilbox).get(std::int64_t(sid));
    if (!pupil || !pupil->vorname || pupil->vorname->isEmpty())
        return ohne;
    return *pupil->vorname;
}

// Ok means that the date stays as it is, either because it passed the check or because the user
// insisted. Angepasst means that the caller's date was changed, and Abgebrochen that nothing may
// be written.
enum class Pruefung { Ok, Angepasst, Abgebrochen };

// The date check with its questions; `datum` becomes the adapted date.
Pruefung pruefe(QWidget* context, RecordDateTime& datum, qint64 sid, const QString& name)
{
    // "ok", "datum", "krank" and "vorstunde" are handled by name; any other result is presented as
    // a day without lessons.
    const QString r = checkNote(datum, sid);
    if (r == QStringLiteral("ok"))
        return Pruefung::Ok;
    std::optional<int> antwort;
    if (r == QStringLiteral("datum")) {
        antwort = getDialog(context, QStringLiteral("Note vorhanden"),
                            QStringLiteral("An diesem Tag ist bereits eine Note eingetragen. Zwei mündliche Noten am "
                                           "selben Tag sind leider nicht möglich.\nSoll stattdessen das "
                                           "nächstliegende freie Datum ausgewählt werden, an dem der Unterricht "
                                           "stattfindet?"),
                            true, false);
        // An occupied day leaves only adapting or giving up, because entering the grade anyway
        // would overwrite the one already there. An empty answer also differs from 1 and so
        // cancels.
        if (antwort != 1)
            return Pruefung::Abgebrochen;
    } else if (r == QStringLiteral("krank")) {
        antwort = getDialog(context, QStringLiteral("Abwesenheit in der Stunde"),
                            QStringLiteral("In dieser Stunde war ") + name +
                                QStringLiteral(" nicht anwesend. \nSoll das nächstliegende Datum ausgewählt werden, an "
                                               "dem ") +
                                name + QStringLiteral(" in der Stunde anwesend war?"),
                            false, true);
    } else if (r == QStringLiteral("vorstunde")) {
        antwort = getDialog(context, QStringLiteral("Abwesenheit in der Vorstunde"),
                            QStringLiteral("In der Vorstunde war ") + name +
                                QStringLiteral(" nicht anwesend. \nSoll das nächstliegende Datum ausgewählt werden, an "
                                               "dem ") +
                                name + QStringLiteral(" in der Vorstunde und der Stunde anwesend war?"),
                            false, true);
    } else {
        antwort = getDialog(context, QStringLiteral("Kein Unterrichtstag"),
                            QStringLiteral("An diesem Tag findet das Fach laut Stundenplan nicht statt.\nSoll der "
                                           "nächstliegende Unterrichtstag ausgewählt werden?"),
                            false, true);
    }
    // "Enter anyway" keeps the date although the check refused it. Of the remaining answers only 1
    // goes on; -1 and a dialog closed without a button both cancel.
    if (antwort == 0)
        return Pruefung::Ok;
    if (antwort != 1)
        return Pruefung::Abgebrochen;
    datum = adaptDatum(datum, sid);
    return Pruefung::Angepasst;
}

// The parent owns the button. `betont` gives it the theme's primary colour and marks the suggested
// answer.
QPushButton* knopf(const QString& text, const QString& name, QWidget* parent, bool betont = false)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (betont) {
        const QColor c = LightTheme::theme().primaryColor;
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1, %2, %3); color: white; border: none;"
                                        " border-radius: 4px; padding: 6px 12px; }")
                             .arg(c.red())
                             .arg(c.green())
                             .arg(c.blue()));
    }
    return b;
}

} // namespace

// Steps are undone from last to first, so a key written several times ends with its oldest state.
// For a grade moved from key A to key B, A is put back first and B is deleted after it. A step
// leaves the list only once its box call has returned, so after an exception it is still there for
// another attempt.
void MdlUndoListe::rueckgaengig()
{
    const auto box = notenbox();
    while (!m_schritte.empty()) {
        const Schritt& s = m_schritte.back();
        if (s.vorher)
            box.put(s.key.toStdString(), s.vorher);
        else
            box.deleteKey(s.key.toStdString());
        m_schritte.pop_back();
    }
}

// The boundary moment itself already belongs to the second half-year. With no boundary set, every
// date falls in the first.
int mdlHalbjahr(const RecordDateTime& t)
{
    const std::optional<RecordDateTime> grenze = Halbjahre::aus(settings()).grenze();
    return !grenze || t.micros() < grenze->micros() ? 1 : 2;
}

namespace {

MdlErgebnis neueNote(QWidget* context, MdlZustand& z, qint64 note, const QString& tendenz,
                     std::optional<RecordDateTime> datum, std::optional<double> gewicht)
{
    RecordDateTime tag = datum.value_or(RecordDateTime::startOfDay(appNow().date()));
    // A missing, zero or negative weight becomes 1.0, the weight of a simple grade.
    const double w = gewicht && *gewicht > 0 ? *gewicht : 1.0;
    // A new grade has nothing to delete, so a negative value ends the routine with an empty
    // result: no write and no message.
    if (note < 0)
        return {};
    const Pruefung p = pruefe(context, tag, z.sid, vorname(z.sid, QStringLiteral("der Schüler")));
    if (p == Pruefung::Abgebrochen)
        return {};
    if (p == Pruefung::Angepasst)
        datumAngepasst(context, tag, true);
    // pruefe may have moved `tag`, so the key is formed only now. Built earlier, it would name a
    // different day than the record's own date.
    const QString key = keyOf(tag, z.sid);
    auto e = std::make_shared<NotenEintrag>();
    e->datum = tag;
    e->sid = z.sid;
    e->art = 1;
    e->note = note;
    e->kategorie = z.kategorie;
    e->notenID = key;
    e->geloescht = false;
    // A new grade is entered directly, without criteria ratings, so it starts with the direct flag
    // and variant 0.
    e->direkt = true;
    e->variante = 0;
    e->gewichtung = w;
    e->tendenz = tendenz;
    e->bemerkung = z.bemerkung;
    schreibe(*z.undo, key, e);
    return {MdlWiederoeffnen{mdlHalbjahr(tag), z.kategorie, key, z.schuelerIndex, z.sid, -1}, {}};
}

MdlErgebnis aendereNote(QWidget* context, MdlZustand& z, std::optional<qint64> note, std::optional<QString> tendenz,
                        std::optional<RecordDateTime> datum, const QString& key, double gewicht)
{
    const std::shared_ptr<NotenEintrag> stored = notenbox().get(key.toStdString());
    // If the record has vanished from the box, the call ends without a write and without a
    // message.
    if (!stored)
        return {};
    const qint64 neueNote = note.value_or(stored->note);
    // The requested date wins, then the stored one, and the dialog's date fills in only when the
    // record has none. In the same way, a weight of 0 or less below keeps the stored weight.
    RecordDateTime neuesDatum = datum ? *datum : stored->datum.value_or(z.datum);
    const double neuesGewicht = gewicht > 0 ? gewicht : stored->gewichtung;
    const qint64 kategorie = stored->kategorie.value_or(z.kategorie);

    // A negative grade is the request to delete. The dialog then reopens without a key, on the
    // same pupil and category.
    if (neueNote < 0) {
        // The edited key goes, whatever the record's own key field says.
        schreibe(*z.undo, key, nullptr);
        return {MdlWiederoeffnen{mdlHalbjahr(neuesDatum), kategorie, std::nullopt, z.schuelerIndex, stored->sid, -1},
                {}};
    }

    // The changes go into a copy, so cancelling one of the questions below leaves the stored
    // record as it was.
    auto neu = std::make_shared<NotenEintrag>(*stored);
    neu->art = 1;
    neu->note = neueNote;
    neu->geloescht = false;
    neu->gewichtung = neuesGewicht;
    neu->tendenz = tendenz ? tendenz : stored->tendenz;
    neu->bemerkung = z.bemerkung;
    // Criteria ratings belong to one particular grade, so choosing another needs consent. The same
    // grade with a new tendency, weight or remark asks nothing. Both "Nein" and closing the dialog
    // end the call before any write.
    if (!z.direkteNote && neueNote != stored->note) {
        if (getDialog2(context) != 1)
            return {};
        neu->direkt = true;
    }

    // An unchanged date is not checked again, since that day is already occupied by this very
    // grade. The comparison is exact to the microsecond, and a record without a date always goes
    // through the check.
    const bool gleich = stored->datum && stored->datum->micros() == neuesDatum.micros();
    if (!gleich) {
        const Pruefung p = pruefe(context, neuesDatum, z.sid, vorname(z.sid, QStringLiteral("der Schüler")));
        if (p == Pruefung::Abgebrochen)
            return {};
        if (p == Pruefung::Angepasst) {
            datumAngepasst(context, neuesDatum, false);
            return aendereNote(context, z, std::nullopt, std::nullopt, neuesDatum, key, -1);
        }
    }
    const QString neuerKey = keyOf(neuesDatum, stored->sid);
    neu->datum = neuesDatum;
    neu->notenID = neuerKey;
    // The new record first, then the old key goes: a failure between the
    // two leaves the grade stored twice rather than lost.
    schreibe(*z.undo, neuerKey, neu);
    // With an unchanged key the write above has already replaced the old record, and deleting the
    // key would remove the grade just saved. A changed key adds two undo steps, which rueckgaengig
    // takes back together.
    if (neuerKey != key)
        schreibe(*z.undo, key, nullptr);
    return {MdlWiederoeffnen{mdlHalbjahr(neuesDatum), kategorie, neuerKey, z.schuelerIndex, z.sid, -1}, {}};
}

} // namespace

// A store error, also one of the boxes the checks read, ends the routine
// with the message; the steps written before it stay noted.
MdlErgebnis setNewNote(QWidget* context, MdlZustand& z, qint64 note, const QString& tendenz,
                       std::optional<RecordDateTime> datum, std::optional<double> gewicht)
{
    try {
        return neueNote(context, z, note, tendenz, datum, gewicht);
    } catch (const wisp::WispError&) {
        return {std::nullopt, mdltexte::kNichtGespeichert};
    }
}

MdlErgebnis setNote(QWidget* context, MdlZustand& z, std::optional<qint64> note, std::optional<QString> tendenz,
                    std::optional<RecordDateTime> datum, const QString& key, double gewicht)
{
    try {
        // If deleting the old key fails after the new record was written, the first step is
        // already on the undo list, so rueckgaengig can still remove the duplicate.
        return aendereNote(context, z, note, tendenz, datum, key, gewicht);
    } catch (const wisp::WispError&) {
        return {std::nullopt, mdltexte::kNichtGespeichert};
    }
}

// Returns 1 for adapting the date, 0 for entering anyway, -1 for cancelling, and nothing when the
// dialog closes in another way. A remembered choice can answer before anything is shown.
std::optional<int> getDialog(QWidget* context, const QString& titel, const QString& text, bool dopplung, bool opt)
{
    const auto s = settings();
    const qint64 merker = settingInt(s, kMerker, 0);
    if (merker == 1)
        return 1;
    // A remembered "enter anyway" does not apply to an occupied day, where that answer is not
    // possible. The question is then asked despite the setting.
    if (merker == 2 && !dopplung)
        return 0;

    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("MdlFrageDialog"));
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(titel, {.size = 16, .weight = QFont::DemiBold, .color = palette::red}, dialog.panel(),
                                  QStringLiteral("title")));
    QLabel* message = plainLabel(text + u'\n', dialog.panel());
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setFixedWidth(460);
    layout->addWidget(message);
    auto* merken = new QCheckBox(QStringLiteral("Auswahl merken"), dialog.panel());
    merken->setObjectName(QStringLiteral("merken"));
    // The box can start ticked only for an occupied day, because a remembered 2 has already
    // returned in the other cases.
    merken->setChecked(merker == 2);
    layout->addWidget(merken);
    auto* row = new QHBoxLayout;
    auto* abbrechen = knopf(dopplung ? QStringLiteral("Abbrechen und selber anpassen") : QStringLiteral("Abbrechen"),
                            QStringLiteral("abbrechen"), dialog.panel());
    row->addWidget(abbrechen);
    row->addStretch(1);
    if (opt) {
        auto* trotzdem = knopf(QStringLiteral("Trotzdem eintragen"), QStringLiteral("trotzdem"), dialog.panel());
        QObject::connect(trotzdem, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAntwortTrotzdem); });
        row->addWidget(trotzdem);
        row->addStretch(1);
    }
    auto* anpassen =
        knopf(QStringLiteral("Datum automatisch anpassen"), QStringLiteral("anpassen"), dialog.panel(), true);
    row->addWidget(anpassen);
    layout->addLayout(row);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAntwortAbbrechen); });
    QObject::connect(anpassen, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAntwortAnpassen); });
    anpassen->setFocus();

    const int code = DialogRunner::exec(dialog);
    // The dialog lives on the stack, so its check box can still be read after it has closed.
    const bool ticked = merken->isChecked();
    switch (code) {
    case kAntwortAnpassen:
        // An unticked box also forgets an earlier choice. With a remembered 2 on an occupied day,
        // adapting with the tick left in place turns the setting into 1.
        if (ticked)
            write(s, IntKey{kMerker, 0}, qint64(1));
        else
            s.deleteKey(kMerker);
        return 1;
    case kAntwortTrotzdem:
        if (ticked)
            write(s, IntKey{kMerker, 0}, qint64(2));
        else
            s.deleteKey(kMerker);
        return 0;
    case kAntwortAbbrechen:
        // A ticked box keeps the remembered choice.
        if (!ticked)
            s.deleteKey(kMerker);
        return -1;
    // Closing without a button leaves the remembered choice untouched, whatever the state of the
    // box.
    default:
        return std::nullopt;
    }
}

// Returns 1 for yes, -1 for no and nothing when closed otherwise. Unlike the date questions, this
// answer is never remembered.
std::optional<int> getDialog2(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("NotendetailsDialog"));
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QStringLiteral("Notendetails verwerfen?"),
                                  {.size = 16, .weight = QFont::DemiBold, .color = palette::red}, dialog.panel(),
                                  QStringLiteral("title")));
    QLabel* message = plainLabel(QStringLiteral("Die hinterlegten Notendetails passen nicht zu einer anderen Note und "
                                                "werden deshalb gelöscht. Trotzdem fortfahren?"),
                                 dialog.panel());
    message->setWordWrap(true);
    message->setFixedWidth(420);
    layout->addWidget(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* nein = knopf(QStringLiteral("Nein"), QStringLiteral("nein"), dialog.panel());
    auto* ja = knopf(QStringLiteral("Ja"), QStringLiteral("ja"), dialog.panel(), true);
    row->addWidget(nein);
    row->addWidget(ja);
    layout->addLayout(row);
    QObject::connect(nein, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAntwortNein); });
    QObject::connect(ja, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAntwortJa); });
    switch (DialogRunner::exec(dialog)) {
    case kAntwortJa:
        return 1;
    case kAntwortNein:
        return -1;
    default:
        return std::nullopt;
    }
}

void datumAngepasst(QWidget* context, const RecordDateTime& datum, bool punkt)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("DatumAngepasstDialog"));
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QStringLiteral("Datum angepasst"),
                                  {.size = 16, .weight = QFont::DemiBold, .color = LightTheme::theme().primaryColor},
                                  dialog.panel(), QStringLiteral("title")));
    // The German locale is fixed so that the weekday matches the German sentence around it,
    // whatever language the system uses.
    const QString tag = QLocale(QLocale::German).toString(datum.date(), QStringLiteral("dddd, dd.MM.yy"));
    QLabel* message = plainLabel(QStringLiteral("Datum wurde automatisch auf ") + tag +
                                     (punkt ? QStringLiteral(" abgeändert.") : QStringLiteral(" abgeändert")),
                                 dialog.panel());
    message->setObjectName(QStringLiteral("message"));
    layout->addWidget(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = knopf(QStringLiteral("OK"), QStringLiteral("ok"), dialog.panel());
    row->addWidget(ok);
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Closes itself after three seconds; the timer goes with the dialog.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &dialog, &QDialog::accept);
    // The timer must start before exec, which blocks until the dialog closes; it fires inside the
    // dialog's event loop. OK and the timeout both accept, and the outcome is not evaluated.
    timer.start(3000);
    DialogRunner::exec(dialog);
}

RecordDateTime adaptDatum(const RecordDateTime& t, qint64 sid)
{
    // The teaching days are read once and reused for every step of the search.
    const Unterrichtstage tage = readUnterrichtstage();
    QDate d = t.date();
    // Every step lands on a teaching day; the refusals are finitely many, so
    // the bound only guards against a store that changes under the search.
    for (int i = 0; i < 100000; ++i) {
        // The step comes before the check because the starting day has already been refused. A
        // count of 2 moves `d` two days back, and the next round continues from there until
        // checkNote answers "ok".
        d = d.addDays(-getLastUnterrichtDay(d, tage));
        const RecordDateTime kandidat = RecordDateTime::startOfDay(d);
        if (checkNote(kandidat, sid) == QStringLiteral("ok"))
            return kandidat;
    }
    // Reached only when the bound is used up; the result is then the last day tried, not one that
    // passed the check.
    return RecordDateTime::startOfDay(d);
}

} // namespace kobrix
