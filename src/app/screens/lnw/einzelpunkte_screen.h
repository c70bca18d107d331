#pragma once

// The four points screens of an assessment (tasks and points or exam parts,
// each for the main and the make-up date) as one screen set by its variant:
// the points table with its header line (undo, the display menu) beside a
// side panel with the entry direction, two arrows and the keypad. Keys type
// into the selected cell, every value is stored at once as a changed copy
// of the entry, the selection moves and the table scrolls after it.

#include "models/lnw/einzelpunkte_eingabe.h"
#include "models/lnw/einzelpunkte_varianten.h"
#include "models/lnw/redo.h"

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QSpacerItem;
class QToolButton;

namespace kobrix {

class EinzelpunkteTable;
class EinzelpunkteTableModel;
class OptionMenu;
class PunkteTastatur;
class RestartableTimer;
class ShrinkToFitText;

class EinzelpunkteScreen : public QWidget {
    Q_OBJECT
public:
    // Opens the grid (defaults, missing entries) and builds it.
    EinzelpunkteScreen(const EinzelpunkteVariante& variante, const QString& lnwID, RestartableTimer& timer,
                       QWidget* parent = nullptr);

    EinzelpunkteTableModel& model();
    EinzelpunkteTable& table() { return *m_table; }
    PunkteTastatur& tastatur() { return *m_tastatur; }
    const RedoListe& redoListe() const { return m_redo; }
    // The side panel's height.
    int panelHoehe() const;
    int menuHoehe() const;

    // The controls, as a tap on them does it.
    void kachelTippen(int index);
    void rueckgaengig();
    void pfeilVor();
    void pfeilZurueck();
    // Everything read and drawn anew (restarts the inactivity timer).
    void neuBauen();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What the task, subtask or part of the selection writes and offers.
    void tippen(QChar z);
    void entfernen();
    void bewegen(const std::optional<EinzelpunkteAuswahl>& neu, bool scrollen);
    void scrollen(const EinzelpunkteAuswahl& a);
    bool schreiben(int row, int task, int subtask, double wert, bool undo, bool nachschriftAus);
    EinzelpunkteRaster raster() const;
    bool nachUnten() const;
    double maximum(int task, int subtask) const;
    void panelAnpassen();
    void tabelleAnpassen();

    const EinzelpunkteVariante& m_variante;
    RestartableTimer& m_timer;
    QWidget* m_flaeche;
    QSpacerItem* m_einzug;
    EinzelpunkteTable* m_table;
    OptionMenu* m_menu;
    QWidget* m_undoGruppe;
    QToolButton* m_undo;
    QWidget* m_panel;
    ShrinkToFitText* m_titel;
    QAbstractButton* m_zurueck;
    QAbstractButton* m_vor;
    QLabel* m_richtung;
    PunkteTastatur* m_tastatur;
    RedoListe m_redo;
    int m_vertCountdown = 0;
    int m_horCountdown = 0;
};

// The four screens become the evaluation host's pages 0 and 2 (the points of
// the main and of the make-up date) for either kind of assessment.
void installEinzelpunkteScreens();

} // namespace kobrix
