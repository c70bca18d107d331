#pragma once

// The exam parts dialog of a language assessment: its parts with weight,
// grading (BE up to a maximum, or a partial grade of content and language)
// and kind, the content share, and the grading key for BE, for the main or
// the make-up date. Every choice is stored at once; "OK" reshapes the point
// grids to the part list.

#include "models/records/lnw.h"
#include "screens/lnw/pruefungsteile_festlegen_varianten.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;

namespace kobrix {

class BoxWatch;

// The labels of the four kinds of exam part (1 to 4); empty for others.
QString pruefungsteilName(int art);

// The weights of a part list in whole percent, exactly as decimals add up.
qint64 gewichtSumme(const NumberGrid& teile);
// A share (0.4) in whole percent (40), half away from zero.
qint64 prozentVon(double anteil);

// The dialog's body. It keeps no copy of the part list, the content share
// or the key: every build reads the assessment from lnwbox, and it builds
// again whenever lnwbox changes.
class PruefungsteileFestlegen : public QWidget {
    Q_OBJECT
public:
    PruefungsteileFestlegen(const PruefungsteileVariante& variante, QString lnwID, QSize fenster,
                            QWidget* parent = nullptr);

    // The date's part list as stored.
    NumberGrid teile() const;
    // True while no part is graded in BE.
    bool isBeAufgabe() const;
    // The content share, 0.4 for a record without one.
    double inhaltprozent() const;
    int ausgewaehlteZeile() const { return m_zeile; }
    bool standardAngekreuzt() const { return m_standard; }

    void setAnzahl(int n);
    void setArt(int teil, int art);
    void setGewichtung(int teil, int prozent);
    // true: "BE" with the maximum 20; false: "Teilnote".
    void setBe(int teil, bool be);
    void setMaximum(int teil, int maximum);
    void setInhaltprozent(int prozent);
    // The key table: a tap on a row's threshold selects it, on the selected
    // one ends the selection; a percent for the selected row's key index.
    void tippeSchluesselZeile(int zeile);
    void setSchwelle(int index, int prozent);
    void setStandardAngekreuzt(bool an) { m_standard = an; }
    // "OK": marks the parts as set (main date), reshapes the grids, stores
    // the default key when ticked, and asks to be closed.
    void saveForm();
    void rebuild();

signals:
    void closeRequested();

private:
    void aendern(const std::function<void(LNW&)>& change);
    QWidget* buildBearbeitung();
    QWidget* buildSchluessel();
    void zeigeFehler(bool an);

    const PruefungsteileVariante& m_variante;
    QString m_lnwID;
    QSize m_fenster;
    BoxWatch* m_watch;
    int m_zeile = -1;
    bool m_standard = false;
    QHBoxLayout* m_seiten = nullptr;
    QWidget* m_bearbeitung = nullptr;
    QWidget* m_schluessel = nullptr;
    QLabel* m_fehler = nullptr;
    bool m_fehlerAn = false;
};

// The dialog of the main and of the make-up date over the window of
// `context`; they return when it closes. The assessment must exist, for the
// make-up date with its make-up part list and key.
void createPruefungsteileFestlegen(QWidget* context, const QString& lnwID);
void createPruefungsteileFestlegenNT(QWidget* context, const QString& lnwID);

} // namespace kobrix
