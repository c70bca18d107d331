#pragma once

// The pupil table of a key page: row number, surname, first name and the
// grade of the page's date, a closing row with the mean; and the one sizing
// rule of the key pages.

#include "ui/cell_table_model.h"

#include <QSize>
#include <QString>

#include <vector>

namespace kobrix {

// Sizes of a key page, from the window and the class's "schluesselFontSize".
struct SchluesselGroessen {
    // The smaller side of the window clamped to 455 .. 555, × factor / 1600.
    double fontSize = 11;
    // Row unit 1.7 × fontSize; columns 8, 8 and 4.4 × fontSize.
    double h = 0;
    double pad = 2;
    double nameWidth = 0;
    double vornameWidth = 0;
    double noteWidth = 0;
    double rightSideWidth = 0;
    // Header cells 22 × fontSize / 9.5 high; key-table cell paddings fontSize / 10.
    double kopfHoehe = 0;
    double zellenAbstand = 2;
    bool operator==(const SchluesselGroessen&) const = default;
};

SchluesselGroessen schluesselGroessen(QSize fenster, double faktor);

// The lines (1 to 3) a row needs for its surname and first name.
int schuelerZeilen(const QString& name, const QString& vorname, const SchluesselGroessen& g);

struct SchuelerZeile {
    QString name;
    QString vorname;
    QString note;
    // The grade does not count: grey, smaller, normal weight.
    bool geloescht = false;
    // A make-up writer on the main date's page: a grey row with "-".
    bool nachschrift = false;
    int zeilen = 1;
    bool operator==(const SchuelerZeile&) const = default;
};

class SchluesselTabelle : public CellTableModel {
    Q_OBJECT
public:
    using CellTableModel::CellTableModel;

    // `kopf`: the grade column's head ("Note", or "Punkte").
    void setDaten(const SchluesselGroessen& groessen, std::vector<SchuelerZeile> zeilen, const QString& schnitt,
                  const QString& kopf = QStringLiteral("Note"));
    void setSelectedRow(int row);
    int selectedRow() const { return m_selected; }
    int schuelerAnzahl() const { return int(m_zeilen.size()); }
    // The table's width: 16 + the three columns.
    int breite() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

private:
    SchluesselGroessen m_g;
    std::vector<SchuelerZeile> m_zeilen;
    QString m_schnitt = QStringLiteral("-");
    QString m_kopf = QStringLiteral("Note");
    int m_selected = -1;
};

} // namespace kobrix
