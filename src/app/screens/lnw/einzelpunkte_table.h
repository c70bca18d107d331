#pragma once

// The points table of the four points grids of an assessment as cells of a
// FixedColumnTable. Each refresh stores the grades (refreshGrades), then
// computes every row and info value once; taps and the selection only
// repaint. The tasks table has a total and one column per subtask, the
// exam-parts table a weighted sum and three columns per part under a band of
// part titles; the fixed block (number, surname, first name, grade), the
// sizes, stripes, tints, lines and the two info rows are shared.

#include "models/lnw/einzelpunkte_eingabe.h"
#include "models/lnw/einzelpunkte_model.h"
#include "ui/cell_table_model.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace kobrix {

class FixedColumnTable;

// The sizes of one build, from the window and the class's settings.
struct EinzelpunkteMasse {
    double f = 12;     // font size F: the window's smaller side (455 to 555) × font size / 1600
    double r = 0;      // a one-line row: 1.9 F, compact 1.6 F
    double name = 0;   // surname and first name, 8 F each
    double note = 0;   // the grade column, 4.4 F
    double gesamt = 0; // the total or the weighted sum, 4.4 F
    double zelle = 0;  // a subtask 3.2 F, a part column 3.6 F
    double kopf = 0;   // the header row: 30 F / 9.5, exam parts 27 F / 9.5
    double band = 0;   // the exam parts' title band over it (as high as the header row), else 0
    double rechts = 0; // the scrolling block: gesamt + columns × zelle; 3333 without a list
};
EinzelpunkteMasse einzelpunkteMasse(QSize fenster, double fontSize, bool kompakt, bool pruefungsteile, int spalten,
                                    bool mitListe);
// The height of a row whose names take `zeilen` lines (1 to 3): R, 1.7 R, 2.4 R.
double zeilenHoehe(double r, int zeilen);

class EinzelpunkteTableModel : public CellTableModel {
    Q_OBJECT
public:
    static constexpr int kFesteSpalten = 4;
    enum class Art { Nr, Name, Vorname, Note, Gesamt, Zelle };
    // A column: for Zelle the task and subtask, or the exam part and its
    // column 0 to 2.
    struct Spalte {
        Art art;
        int teil = -1;
        int zelle = -1;
    };

    EinzelpunkteTableModel(const EinzelpunkteVariante& variante, QString lnwID, QObject* parent = nullptr);

    EinzelpunkteModel& daten() { return m_daten; }
    const EinzelpunkteModel& daten() const { return m_daten; }
    const EinzelpunkteVariante& variante() const { return m_daten.variante(); }

    // The grid's opening (EinzelpunkteModel::oeffnen), then the table built.
    void oeffnen();
    // Grades stored, everything read and computed anew; the views follow.
    void refresh();
    // The window the sizes derive from; sizes follow at once.
    void setFenster(QSize fenster);

    const EinzelpunkteMasse& masse() const { return m_masse; }
    const std::vector<Spalte>& spalten() const { return m_spalten; }
    // The pupil rows; the averages row and the "max." row follow them.
    int pupilRows() const { return int(m_zeilen.size()); }
    // The lines the row's names take (1 for the info rows).
    int zeilenLinien(int row) const;

    const EinzelpunkteAuswahl& auswahl() const { return m_auswahl; }
    void setAuswahl(const EinzelpunkteAuswahl& auswahl);

    // A tap on a body cell, `imFeld` where in the cell: selects or
    // deselects the row or the cell; the count toggle in the selected row's
    // number cell stores the flipped `geloescht` and refreshes.
    void tippen(int row, int column, QPoint imFeld);
    // Whether a tap on the header cell of `column` opens the date's
    // exam-parts dialog.
    bool kopfOeffnetDialog(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int headerBandHeight() const override;
    int headerBandCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;
    // The count toggle's tooltip.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text a cell shows (row -1: the header, -2: the band; both lines),
    // for tests.
    QString text(int row, int column) const;

signals:
    // The count toggle's write was refused; the table is unchanged.
    void speicherFehler(const QString& meldung);
    // Selection or entry mode changed.
    void auswahlChanged();

private:
    // What one pupil row shows, computed once per refresh.
    struct Zeile {
        std::shared_ptr<Pupil> pupil;
        std::shared_ptr<NotenSchriftlichEintrag> eintrag;
        int linien = 1;
        QString note;               // the grade text ("2+", "06", "-", "")
        QString gesamt;             // total or weighted sum
        std::vector<QString> werte; // per body column after the total
        std::vector<bool> rot;      // per body column after the total: out of range
    };
    struct Info {
        QString note;
        QString gesamt;
        std::vector<QString> werte;
    };

    void uebernehmen();
    void messen();
    void bauen();
    void bauenAufgaben();
    void bauenPruefungsteile();
    void festeZelle(int row, int column, TableCell& cell) const;
    void koerperZelle(int row, int column, TableCell& cell) const;
    bool istEingabeZelle(const Spalte& s) const;
    bool toggleGetroffen(int row, QPoint imFeld) const;
    void geloeschtUmschalten(int row);
    void neuZeichnen();

    EinzelpunkteModel m_daten;
    QSize m_fenster{1280, 800};
    EinzelpunkteMasse m_masse;
    std::vector<Spalte> m_spalten;
    std::vector<Zeile> m_zeilen;
    Info m_schnitt;
    Info m_max;
    EinzelpunkteAuswahl m_auswahl;
    std::vector<QString> m_kopf;  // per column: the lower header's text
    std::vector<QString> m_kopf2; // per column: the second line (tasks: the maximum)
    qint64 m_stilAufgabe = 1;
    qint64 m_stilTeil = 1;
};

// The points table as a view: the FixedColumnTable over the model, the taps
// wired, a red line for a refused write, and the exam-parts dialog on a head
// tap (the table refreshes when it closes).
class EinzelpunkteTable : public QWidget {
    Q_OBJECT
public:
    EinzelpunkteTable(const EinzelpunkteVariante& variante, const QString& lnwID, QWidget* parent = nullptr);

    EinzelpunkteTableModel& model() { return *m_model; }
    FixedColumnTable& table() { return *m_table; }
    // Sizes from the top-level window, then a refresh.
    void refresh();
    // The red line over the table (an empty text hides it).
    void zeigeFehler(const QString& meldung);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    EinzelpunkteTableModel* m_model;
    FixedColumnTable* m_table;
    QLabel* m_fehler;
};

} // namespace kobrix
