#pragma once

// The tasks and points dialog: how many tasks an assessment has, how many
// subtasks each, and the maximum points of every subtask, for the main or
// the make-up date. Every choice is stored at once and the point grids of
// all entries of the assessment follow it.

#include "models/records/lnw.h"
#include "screens/lnw/bepunktung_festlegen_varianten.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace kobrix {

class BoxWatch;

// The dialog's body. It keeps no copy of the task list: every build reads
// the assessment from lnwbox, and it builds again whenever lnwbox or the
// class settings change.
class BepunktungFestlegen : public QWidget {
    Q_OBJECT
public:
    BepunktungFestlegen(const BepunktungVariante& variante, QString lnwID, QSize fenster, QWidget* parent = nullptr);

    // The date's task list as stored; empty without the assessment.
    NumberGrid aufgaben() const;
    // The sum of all maxima, written with one decimal ("18.0").
    QString gesPunkteText() const;

    // The three selectors: each stores the change, marks the tasks as set
    // where the variant says so, and reshapes the grids of the date.
    void setAnzahlAufgaben(int n);
    void setAnzahlTeilaufgaben(int aufgabe, int m);
    void setMaximum(int aufgabe, int teilaufgabe, double maximum);
    // "OK": marks the tasks as set, reshapes the grids and asks to be closed.
    void saveForm();
    // Builds the rows from the stored list.
    void rebuild();

signals:
    void closeRequested();

private:
    // The widgets of one task row, kept from build to build.
    struct Zeile {
        QWidget* widget = nullptr;
        QHBoxLayout* layout = nullptr;
        QLabel* name = nullptr;
        QComboBox* teile = nullptr;
        std::vector<QLabel*> bezeichnungen;
        std::vector<QComboBox*> maxima;
        QWidget* linie = nullptr;
    };

    void aendern(const std::function<void(NumberGrid&)>& change, bool festlegen);
    // Row i, made (with the rows before it) when it is missing.
    Zeile& zeile(int i);
    void fuelleZeile(int i, const NumberList& maxima, qint64 stilAufgabe, qint64 stilTeil);

    const BepunktungVariante& m_variante;
    QString m_lnwID;
    QSize m_fenster;
    BoxWatch* m_watch;
    QWidget* m_anzahlRow = nullptr;
    QLabel* m_gesamt = nullptr;
    QLabel* m_fehler = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_liste = nullptr;
    std::vector<Zeile> m_zeilen;
    int m_px = 12;
};

// The numbering styles of the class's tasks and subtasks; each choice is
// stored at once.
void nummerierungAnpassen(QWidget* context);

// The dialog of the main and of the make-up date over the window of
// `context`; they return when it closes. The assessment must exist, for the
// make-up date with its make-up task list.
void createBepunktungFestlegenNeu(QWidget* context, const QString& lnwID);
void createBepunktungFestlegenNT(QWidget* context, const QString& lnwID);

} // namespace kobrix
