#pragma once

// The register table of a class (the class hub's page 1): one row per listed
// pupil, one column per register kind with the pupil's entries since the
// start date, coloured by per-column thresholds and, up to ten, drawn as
// tally marks; the sizes follow the window and the class's options.

#include "models/box_values.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "ui/cell_table_model.h"

#include <QColor>
#include <QDate>
#include <QSize>

#include <array>
#include <memory>
#include <vector>

namespace kobrix {

namespace klassenbuchkeys {
// In the order the screen writes them when they are missing; the start date
// defaults to hj1.
inline constexpr BoolKey kStriche{"klassenbuchStriche", true};
inline constexpr BoolKey kKompakt{"klassenbuchKompakt", false};
inline constexpr DoubleKey kFontSize{"klassenbuchFontSize", 35.0, {20, 50}};
inline constexpr BoolKey kJokerZeigen{"jokerZeigen", true};
inline constexpr BoolKey kMenu{"klassenbuchMenu", true};
inline constexpr DateTimeKey kAbDatum{"KlassenBuchAbDatum"};
} // namespace klassenbuchkeys

struct KlassenbuchOptionen {
    bool striche = true;
    bool kompakt = false;
    double fontSize = 35.0;
    bool jokerZeigen = true;
    QDate abDatum; // entries after this day count
    bool zeigeDeaktivierte = false;
    QString klassenID;
    std::array<QColor, 3> farben; // color1, color4, color6
};
// Writes the missing options and reads them (with the class's colours).
KlassenbuchOptionen klassenbuchOptionen(const wisp::Box<wisp::Value>& settings);

// One column: header text, counted kind (0 for none), width in u, header
// colour (0 red, else the colour key's number 1, 4 or 6), its left line.
struct KlassenbuchSpalte {
    const char* titel;
    qint64 art;
    double breite;
    int farbe;
    bool links;
    bool doppelt;
};
extern const std::array<KlassenbuchSpalte, 11> kKlassenbuchSpalten;

// The colour of a count and its ground (invalid: none).
struct ZahlFarbe {
    QColor text;
    QColor grund;
};
ZahlFarbe zahlFarbe(qint64 art, int count);

struct KlassenbuchGroessen {
    double u = 0;
    double h = 0;
    double rightSideWidth = 0;
    std::array<double, 11> breiten{};
    // The height of a row whose names take n lines.
    double zeilenHoehe(int n) const { return h * (n - 0.3 * (n - 1)); }
};
KlassenbuchGroessen klassenbuchGroessen(const QSize& fenster, const KlassenbuchOptionen& o);

// The pupil's entries of kind art after the start date: a plain count, with
// neither carries nor entries without ausgeblendet false.
int anzahlEintraege(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art, const QDate& abDatum);

// The listed pupils of the class, by folded surname.
std::vector<std::shared_ptr<Pupil>> klassenbuchSchueler(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                                        bool zeigeDeaktivierte);

class KlassenbuchTableModel final : public CellTableModel {
    Q_OBJECT
public:
    using CellTableModel::CellTableModel;

    void rebuild(const wisp::Box<Pupil>& pupils, const wisp::Box<KlassenbuchEintrag>& klassenbuch, QSize fenster,
                 const KlassenbuchOptionen& optionen);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;

    const KlassenbuchGroessen& groessen() const { return m_groessen; }
    const std::vector<int>& lineCounts() const { return m_lineCounts; }
    const std::shared_ptr<Pupil>& pupilAt(int row) const { return m_rows.at(std::size_t(row)).pupil; }
    int count(int row, int column) const { return m_rows.at(std::size_t(row)).counts.at(std::size_t(column)); }

    int highlightedRow() const { return m_highlighted; }
    // The row becomes the highlighted one, or none when it already was.
    void toggleHighlight(int row);
    void clearHighlight();

private:
    struct Row {
        std::shared_ptr<Pupil> pupil;
        std::array<int, 11> counts{};
    };
    std::vector<Row> m_rows;
    std::vector<int> m_lineCounts;
    KlassenbuchGroessen m_groessen;
    KlassenbuchOptionen m_optionen;
    int m_highlighted = -1;
};

} // namespace kobrix
