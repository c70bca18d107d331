#pragma once

// The key and results page of an assessment for one date (one
// implementation, its kinds and dates told by a SchluesselVariante): left
// the pupils with their grades and the mean, in the middle the grade
// statistics. A task-scored page shows under them the key table with its
// point ranges, beside it the adjust panel of a chosen key row or the hint
// and the buttons of the class's default key. A page of an assessment
// graded by exam parts shows the details of its parts and the key
// read-only (PruefungsteileDetails).
//
// Every rebuild of a task-scored page stores the grades of the date first
// (refreshGrades), then shows and counts what is stored; an exam-part page
// only reads. A change of lnwbox rebuilds the page, one of
// settingsboxKlasse the pupil pane; so does showing the page again. Changes
// of the key are written as a changed copy of the assessment; a refused
// write leaves everything as it was and says so in red.

#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/schluessel_werte.h"
#include "screens/schluessel/schluessel_tabelle.h"
#include "screens/schluessel/schluessel_varianten.h"

#include <QWidget>

#include <map>
#include <utility>

class QLabel;
class QSlider;
class QVBoxLayout;
class QHBoxLayout;
class QBoxLayout;
class QLayout;

namespace kobrix {

class BoxWatch;
class FixedColumnTable;
class NotenVerteilungChart;
class PruefungsteileDetails;
class RestartableTimer;
class ShrinkToFitText;
class ZellenTafel;

class SchluesselScreen : public QWidget {
    Q_OBJECT
public:
    SchluesselScreen(const SchluesselVariante& variante, const QString& lnwID, RestartableTimer& timer,
                     QWidget* parent = nullptr);
    ~SchluesselScreen() override;

    const SchluesselVariante& variante() const { return m_variante; }
    // -1 none, n the row of n points, 100 + g the row of grade g.
    int selectedKeyRow() const { return m_selectedKeyRow; }
    void setSelectedKeyRow(int code);
    const SchluesselGroessen& groessen() const { return m_groessen; }
    const NotenStatistik& statistik() const { return m_statistik; }
    const EinzelpunkteModel& model() const { return m_model; }

    // The whole page anew: grades, pane, statistics, key table, panel.
    void aufbauen();

    // The adjust panel's write: threshold `index` to `hundertstel` with its
    // cascade. False (and the red message) when the store refused it.
    bool schwelleSetzen(int index, qint64 hundertstel, bool noten);
    bool standardFestlegen();
    bool standardLaden();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void schluesselBereichBauen(QWidget* mitte, QVBoxLayout* ml);
    void detailsBauen(QWidget* mitte, QVBoxLayout* ml, QWidget* stat);
    // The model read anew, on the task-scored pages after storing the grades.
    void modellLesen();
    void paneAufbauen();
    void tafelnAufbauen();
    void detailsAufbauen();
    void panelAufbauen();
    // The main date's panel while no row is chosen: the chart, in the upper
    // school with its heading, the hint and the default-key buttons.
    void statistikPanel();
    void standardKnoepfe(QBoxLayout* layout, QWidget* parent);
    static void leeren(QLayout* layout, QWidget* parent);
    void leisteAufbauen();
    void groessenSetzen();
    bool schluesselSchreiben(const NumberList& key);
    std::shared_ptr<LNW> lnwJetzt() const;
    // The date's key of the assessment as stored now; null without one.
    const NumberList* schluessel() const;
    // Counts the participants, then makes the missing entries.
    void oeffnen();
    void teilnehmerZaehlen();
    void fehler(const QString& text);

    const SchluesselVariante& m_variante;
    QString m_lnwID;
    RestartableTimer& m_timer;
    EinzelpunkteModel m_model;
    // The participants, counted when the page is made and each time it is
    // shown, not at the rebuilds while it is shown.
    int m_gezaehlteEintraege = 0;
    int m_alleEintraege = 0;
    int m_selectedKeyRow = -1;
    int m_panelCode = -2;
    SchluesselGroessen m_groessen;
    // The lines of each listed name at the sizes they were measured at.
    std::map<std::pair<QString, QString>, int> m_zeilenCache;
    double m_zeilenCacheGroesse = 0;
    NotenStatistik m_statistik;
    mutable std::shared_ptr<LNW> m_lnwJetzt;
    qint64 m_gesamt = 0;

    BoxWatch* m_lnwWatch = nullptr;
    BoxWatch* m_settingsWatch = nullptr;
    BoxWatch* m_schriftlichWatch = nullptr;
    QHBoxLayout* m_zeile = nullptr;
    QWidget* m_leiste = nullptr;
    QWidget* m_sliderLeiste = nullptr;
    QWidget* m_einblenden = nullptr;
    QLabel* m_sliderLabel = nullptr;
    QSlider* m_fontSlider = nullptr;
    QWidget* m_sliderEinzug = nullptr;
    QWidget* m_tabellenEinzug = nullptr;
    FixedColumnTable* m_table = nullptr;
    SchluesselTabelle* m_tabelle = nullptr;
    ShrinkToFitText* m_statTitel = nullptr;
    ZellenTafel* m_statTafel = nullptr;
    QLabel* m_keyTitel = nullptr;
    QLabel* m_fehler = nullptr;
    ZellenTafel* m_keyTafel = nullptr;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QLabel* m_panelTitel = nullptr;
    QSlider* m_schwelleSlider = nullptr;
    QWidget* m_rechts = nullptr;
    QWidget* m_luecke = nullptr;
    QLabel* m_statistikKopf = nullptr;
    QWidget* m_unten = nullptr;
    QVBoxLayout* m_untenLayout = nullptr;
    double m_untenGroesse = 0;
    QVBoxLayout* m_keyLayout = nullptr;
    QHBoxLayout* m_keyZeile = nullptr;
    NotenVerteilungChart* m_chart = nullptr;
    int m_rechtsFlex = -1;
    // The exam-part pages' evaluation column.
    QVBoxLayout* m_mitteLayout = nullptr;
    QWidget* m_statBlock = nullptr;
    QLabel* m_detailsTitel = nullptr;
    PruefungsteileDetails* m_details = nullptr;
    QWidget* m_rest = nullptr;
};

} // namespace kobrix
