#pragma once

// A small table of painted cells for the key pages (statistics, key table):
// each row has its own height and its own cells, each cell a share of the
// table's width. A tap on a row tells its code.

#include "ui/table_cell.h"

#include <QFont>
#include <QWidget>

#include <vector>

class QScrollArea;

namespace kobrix {

struct TafelZelle {
    double anteil = 0; // share of the table's width
    TableCell zelle;
};

struct TafelZeile {
    double hoehe = 0;
    std::vector<TafelZelle> zellen;
    // What a tap on the row tells (-1: the row chooses nothing).
    int code = -1;
};

class ZellenTafel;

// A font of the key pages: `pixelSize` rounded to whole pixels, at least 1.
QFont schluesselSchrift(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

// A frameless scroll area named `name` with `tafel` at its top.
QScrollArea* tafelScroll(ZellenTafel* tafel, const QString& name, QWidget* parent);

class ZellenTafel : public QWidget {
    Q_OBJECT
public:
    explicit ZellenTafel(QWidget* parent = nullptr);

    void setZeilen(std::vector<TafelZeile> zeilen);
    // Each column at least as wide as its widest cell, where its share of
    // the width would cut a text; for tables whose rows have the same
    // columns. The table then asks for the width that holds them all.
    void setSpaltenNachInhalt(bool an);
    const std::vector<TafelZeile>& zeilen() const { return m_zeilen; }
    // The rectangle of cell `spalte` of row `zeile`.
    QRect zellenRechteck(int zeile, int spalte) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A row was tapped.
    void zeileGetippt(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int gesamtHoehe() const;
    // The cells' widths of row `z` at the table's width `breite`.
    std::vector<double> breiten(const TafelZeile& z, double breite) const;
    void inhaltMessen();

    bool m_nachInhalt = false;
    // The widest cell of each column; empty unless sized by content.
    std::vector<double> m_inhalt;
    int m_mindestBreite = 1;
    std::vector<TafelZeile> m_zeilen;
    CellFonts m_fonts;
};

} // namespace kobrix
