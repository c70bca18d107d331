#pragma once

// The pedagogical decision: when a pupil's overall average lies between two
// grades, the teacher picks the other neighbouring grade or the standard
// one. The choice is the pupil's paednote in pupilbox.

#include "models/grades/noten_zahlen.h"
#include "ui/backdrop_dialog.h"

#include <QtGlobal>

#include <optional>

class QLabel;
class QPushButton;

namespace kobrix {

// Title, the explanation, "\nDer Gesamtschnitt liegt bei 3.44" (objectName
// "schnittText") and the two choices: "wähle Note " with the other grade
// (objectName "andereNoteButton", tinted red), then with the standard grade
// ("standardNoteButton", tinted in the primary colour). A choice stores the
// pupil and closes the dialog with its result code; a store failure keeps
// it open with the error in red ("fehlerText"). A click beside it closes it
// without a change.
class PadnoteDialog : public BackdropDialog {
    Q_OBJECT
public:
    // Result codes of the two choices; a click beside the dialog rejects.
    static constexpr int kAndereNote = 2;
    static constexpr int kStandardNote = 3;

    PadnoteDialog(qint64 sid, const notenzahlen::Schnitt& ges, QWidget* parent = nullptr);

    QPushButton* andereNoteButton() const { return m_andere; }
    QPushButton* standardNoteButton() const { return m_standard; }

private:
    void waehle(bool paednote, int ergebnis);

    qint64 m_sid;
    QPushButton* m_andere;
    QPushButton* m_standard;
    QLabel* m_fehler;
};

// Shows the decision for pupil sid at overall average ges (only where one
// is possible: see notenzahlen::entscheidungMoeglich) through the
// DialogRunner. Returns the paednote stored, or nothing when the dialog was
// closed without a choice.
std::optional<bool> padnoteAlert(QWidget* context, qint64 sid, const notenzahlen::Schnitt& ges);

} // namespace kobrix
