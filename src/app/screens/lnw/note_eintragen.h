#pragma once

// "Noten eintragen": the grades of one written assessment for the whole
// class. The pupils stand on a wheel; a grade button sets the text of the
// pupil at the centre and turns on to the next. "Noten speichern" checks
// every text and writes all entries at once; closing in any other way
// stores nothing.

#include "screens/lnw/note_eintragen_model.h"
#include "ui/backdrop_dialog.h"

#include <QColor>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace kobrix {

class ListWheel;
class ToggleSwitch;

class NoteEintragenDialog : public BackdropDialog {
    Q_OBJECT
public:
    NoteEintragenDialog(const QString& lnwID, int startIndex, std::optional<QColor> col, QWidget* parent = nullptr);

    ListWheel* wheel() const { return m_wheel; }
    QLineEdit* field(int index) const;
    // A grade button's text (see noteneintrag::knopfTexte), "keine Note" with
    // an empty text; sets the centred pupil's text and turns on.
    void knopf(const QString& text);
    // The make-up switch.
    void nachschrift(bool an);
    // Checks and stores; closes when stored.
    void speichern();
    QString fehler() const;

private:
    void weiter();
    void mitteGeaendert(int index);
    void zeigeMarke();

    noteneintrag::Daten m_daten;
    bool m_farbig;
    ListWheel* m_wheel = nullptr;
    std::vector<QLineEdit*> m_fields;
    std::vector<QWidget*> m_cards;
    ToggleSwitch* m_switch = nullptr;
    QLabel* m_fehler = nullptr;
};

// Shows the dialog for assessment lnwID starting at row startIndex of the
// pupil order; `col` colours the head (the theme's primary colour without).
void noteEintragen(QWidget* context, const QString& lnwID, int startIndex, std::optional<QColor> col = std::nullopt);

} // namespace kobrix
