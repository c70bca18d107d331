#pragma once

// The details frame of a results page of an assessment graded by exam
// parts: the weighting of content and language, the table of the exam parts
// with their weights and means, on the main date the grade distribution
// chart, and beside them the key, read-only.

#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/schluessel_werte.h"

#include <QFrame>

class QLabel;
class QScrollArea;

namespace kobrix {

class NotenVerteilungChart;
class ZellenTafel;

class PruefungsteileDetails : public QFrame {
    Q_OBJECT
public:
    PruefungsteileDetails(bool diagramm, QWidget* parent = nullptr);

    // Everything anew from the date's model and statistics.
    void setDaten(const EinzelpunkteModel& model, const NotenStatistik& statistik, double fontSize, int fensterHoehe);

    // The chart's box: 250 high in a window taller than 900, else 140.
    static int diagrammHoehe(int fensterHoehe);

signals:
    // A tap on one of the tables (they choose nothing).
    void getippt();

private:
    QLabel* m_wertung = nullptr;
    QScrollArea* m_teileBox = nullptr;
    ZellenTafel* m_teile = nullptr;
    QWidget* m_diagrammZeile = nullptr;
    QLabel* m_diagrammTitel = nullptr;
    QWidget* m_diagrammBox = nullptr;
    NotenVerteilungChart* m_chart = nullptr;
    QLabel* m_schluesselTitel = nullptr;
    ZellenTafel* m_schluessel = nullptr;
};

} // namespace kobrix
