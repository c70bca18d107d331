#pragma once

// Storing an oral grade from the oral single-grade dialog: a new grade, a
// change, a move or a deletion of the edited one, each after the date check
// with its questions, each noted in the dialog's undo list; and the search
// for the nearest earlier date the check accepts. Every routine says what
// the dialog does next: stay as it is, or close and open again for the
// record just written.

#include "models/records/noten_eintrag.h"
#include "models/records/record_date_time.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kobrix {

// What the close button undoes, last step first: each step is a notenbox
// key and what it held before a write (a record, or nothing). Lives in
// memory only, as long as the dialog and its reopenings.
class MdlUndoListe {
public:
    struct Schritt {
        QString key;
        std::shared_ptr<NotenEintrag> vorher; // null: the key held nothing
    };

    void add(Schritt schritt) { m_schritte.push_back(std::move(schritt)); }
    const std::vector<Schritt>& schritte() const { return m_schritte; }
    bool leer() const { return m_schritte.empty(); }

    // Puts back every step, last first. A store error stops it: the steps
    // not yet undone stay and the error is thrown.
    void rueckgaengig();

private:
    std::vector<Schritt> m_schritte;
};

// Where the dialog opens again after a write.
struct MdlWiederoeffnen {
    int halbjahr = 1;
    qint64 kategorie = 0;
    std::optional<QString> notenID;
    int schuelerIndex = 0;
    qint64 sid = 0;
    int spalte = -1;
};

// The dialog's state that the routines read.
struct MdlZustand {
    qint64 sid = 0;
    int schuelerIndex = 0;
    qint64 kategorie = 0;
    RecordDateTime datum;
    double gewichtung = 1.0;
    // The edited record carries no criteria details (true for a new grade).
    bool direkteNote = true;
    // The text of the remark field.
    QString bemerkung;
    std::shared_ptr<MdlUndoListe> undo = std::make_shared<MdlUndoListe>();
};

struct MdlErgebnis {
    // Set: close the dialog and open it again so.
    std::optional<MdlWiederoeffnen> wiederoeffnen;
    // A store error: the message shown at the bottom (nothing was noted).
    QString fehler;
};

// The notice and question texts.
namespace mdltexte {
inline const QString kNichtGespeichert = QStringLiteral("Die Note konnte nicht gespeichert werden.");
} // namespace mdltexte

// The half-year of a reopened dialog: 1 when t lies before the second
// half-year (starthj2, else hj2), else 2.
int mdlHalbjahr(const RecordDateTime& t);

// Stores a new grade of the dialog's pupil: grade (below 0: nothing),
// tendency, date (none: today), weight (none, 0 or below: 1.0).
MdlErgebnis setNewNote(QWidget* context, MdlZustand& zustand, qint64 note, const QString& tendenz,
                       std::optional<RecordDateTime> datum, std::optional<double> gewicht);
// Changes the record under `key`: grade (none: keep; -1: delete), tendency
// (none: keep), date (none: keep), weight (0 or below: keep). Nothing when the
// key holds no record.
MdlErgebnis setNote(QWidget* context, MdlZustand& zustand, std::optional<qint64> note, std::optional<QString> tendenz,
                    std::optional<RecordDateTime> datum, const QString& key, double gewicht);

// The question when the check objects to a date: 1 adapt the date, 0 enter
// anyway, -1 cancel, none when dismissed. datum_anpassen_merker 1 answers 1
// at once, 2 answers 0 at once unless `dopplung`.
std::optional<int> getDialog(QWidget* context, const QString& titel, const QString& text, bool dopplung = false,
                             bool opt = false);
// "Notendetails verwerfen?": 1 yes, -1 no, none when dismissed.
std::optional<int> getDialog2(QWidget* context);
// "Datum angepasst": the new date, "OK", closes itself after 3 s.
void datumAngepasst(QWidget* context, const RecordDateTime& datum, bool punkt);

// The nearest earlier teaching day (a start of day) that checkNote accepts
// for the pupil, found in calendar days; never t's own day.
RecordDateTime adaptDatum(const RecordDateTime& t, qint64 sid);

// Result codes of the question dialog's buttons (DialogRunner answers).
inline constexpr int kAntwortAnpassen = 11;
inline constexpr int kAntwortTrotzdem = 10;
inline constexpr int kAntwortAbbrechen = 9;
inline constexpr int kAntwortJa = 11;
inline constexpr int kAntwortNein = 9;

} // namespace kobrix
