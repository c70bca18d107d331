#pragma once

// The rules of the whole-class entry of one assessment's grades: the pupils
// in the pupil order with their grade texts, what the grade buttons and the
// make-up switch do to a text, the check of every text and the one write of
// all entries.

#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kobrix::noteneintrag {

// The make-up mark in front of a grade text.
inline const QString kNachschrift = QStringLiteral("| ");

struct Schueler {
    std::shared_ptr<Pupil> pupil;
    // The stored entry of this assessment, if any.
    std::shared_ptr<NotenSchriftlichEintrag> eintrag;
    // A discarded result: shown as "(" grade ")", never changed here.
    bool verworfen = false;
    QString text;
};

struct Daten {
    std::shared_ptr<LNW> lnw;
    bool punkte = false;
    std::vector<Schueler> schueler;
};

// The assessment, the listed pupils in the pupil order and their texts, from
// the open class's boxes. No assessment of that id: `lnw` is empty.
Daten lade(const QString& lnwID);

// The text of a stored entry: empty without an entry or a grade, "| " for a
// make-up entry without a grade, else the grade, its tendency as stored and
// "| " before it for the make-up date; "(" grade ")" for a discarded one.
QString ladeText(const NotenSchriftlichEintrag* eintrag);

// The texts of the grade buttons, row by row, three per row: the 1 to 6
// scale ("1-", "1", "1+", … "6+") or points ("13", "14", "15", … "", "00", "").
std::vector<QString> knopfTexte(bool punkte);
// The labels shown on them (" 1 " for "1"; the points as their texts).
QString knopfLabel(const QString& text, bool punkte);

// The make-up switch: on puts "| " in front of the text, off removes every
// "| " and "|".
QString mitNachschrift(const QString& text, bool an);

// What a text stores.
struct Wert {
    qint64 note = -1;
    QString tendenz = QStringLiteral("  ");
    bool nachschrift = false;
};
// Empty, "| ", or an optional "| " and a grade 1 to 6 with an optional "-"
// or "+" (points: 0 to 15 without tendency, a leading zero allowed), blanks
// after it allowed. Anything else is no grade: empty.
std::optional<Wert> lies(const QString& text, bool punkte);
// The message for a pupil whose text is no grade.
QString fehlerText(const Pupil& pupil, bool punkte);

// Checks every text, then writes the entries of every listed pupil that is
// not discarded in one putAll: the assessment's date, size class and weight,
// the grade, tendency and make-up flag of the text, the remark and both
// point grids of the stored entry (a pupil without one gets a main grid
// shaped like the task list, all -1.0). Returns the index of the first pupil
// whose text is no grade (nothing written), or nothing when stored. A store
// error is thrown (nothing written).
std::optional<std::size_t> speichere(const Daten& daten);

} // namespace kobrix::noteneintrag
