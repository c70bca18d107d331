#pragma once

// The template dialog of a seating plan: rows in blocks or a horseshoe,
// with a preview; "Sitzplan anlegen" replaces the plan with the layout.

#include "models/sitzplan/sitzplan_vorlage.h"
#include "ui/backdrop_dialog.h"

class QComboBox;
class QLabel;

namespace kobrix::sitzplan {

class SitzplanVorlageDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit SitzplanVorlageDialog(QWidget* parent = nullptr);

    const VorlageWahl& wahl() const { return m_wahl; }
    QComboBox* artWahl() const { return m_art; }
    QComboBox* blockWahl(int i) const { return m_bloecke[std::size_t(i)]; }
    QComboBox* reihenWahl() const { return m_reihen; }
    QLabel* vorschau() const { return m_vorschau; }
    // "Sitzplan anlegen".
    void anlegen();

private:
    void refresh();

    VorlageWahl m_wahl;
    QComboBox* m_art;
    std::array<QComboBox*, 4> m_bloecke{};
    QComboBox* m_reihen;
    QLabel* m_vorschau;
    QLabel* m_breiteTitel;
    QLabel* m_laengeTitel;
};

// Shows the dialog for the plan shown now; returns when it is closed.
void popupSitzplanVorlage(QWidget* context);

} // namespace kobrix::sitzplan
