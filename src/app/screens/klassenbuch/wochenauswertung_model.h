#pragma once

// The weekly report over every class of the school year (the home screen's
// page 2): the register entries of one week in two blocks, open ones first,
// then the ones ticked off; the kinds listed, the sort column, the sizes and
// the texts of each row.

#include "models/box_values.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "ui/cell_table_model.h"

#include <QDateTime>
#include <QSize>

#include <array>
#include <memory>
#include <vector>

namespace kobrix {

namespace wochenkeys {
inline constexpr BoolKey kMenu{"wochenauswertungMenu", true};
inline constexpr DoubleKey kFontSize{"wochenauswertungFontSize", 35.0, {20, 50}};
inline constexpr BoolKey kKompakt{"wochenauswertungKompakt", false};
// The kinds listed besides consequences and measures, with their code.
struct ArtSchalter {
    BoolKey key;
    qint64 art;
    const char* label; // in the option bar, as stored
};
inline constexpr std::array<ArtSchalter, 6> kArten{{
    {{"abwesenheitZeigen", false}, 1, "      Abwesenheit"},
    {{"spaetZeigen", false}, 2, "   Verspätung"},
    {{"stoerungZeigen", true}, 18, "    Störung"},
    {{"materialZeigen", false}, 5, "  Material"},
    {{"jokerZeigen", false}, 3, "  Joker"},
    {{"haZeigen", true}, 4, "  HA"},
}};
inline constexpr TextKey kMarked{"markedWochenberichtID", ""};
} // namespace wochenkeys

// Writes the missing options and the report's own kind labels (every start).
void wochenauswertungStart(const wisp::Box<wisp::Value>& settings);

// The week of `weekStart` (a Monday, with the home screen's time of day):
// from the day before, six calendar days on; an entry lies in it when its
// datum plus a day is after the start and minus a day before the end.
bool inWoche(const QDateTime& datum, const QDateTime& weekStart);

struct WochenZeile {
    QString klasse;
    QString name;
    QString vorname;
    QString label;
    QString tag;
    QString datum;
    QString bemerkung;
    QString termin;
    QString details; // shown in "Details", with the link text after it
    QString link;
    std::shared_ptr<KlassenbuchEintrag> eintrag;
};

struct WochenGroessen {
    double menuFontSize = 0;
    double fontUnit = 0;
    double rowHeight = 0;
    double rightSideWidth = 0;
    double menuHeight = 0;
    std::array<double, 9> breiten{};
};
WochenGroessen wochenGroessen(const QSize& fenster, double fontSize, bool kompakt);

// The two blocks of the week, each sorted by `sortColumn`.
struct WochenBloecke {
    std::vector<WochenZeile> offen;
    std::vector<WochenZeile> erledigt;
};
WochenBloecke wochenBloecke(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<Pupil>& pupils,
                            const wisp::Box<wisp::Value>& settings, const QDateTime& weekStart,
                            const QString& sortColumn);

class WochenauswertungModel final : public CellTableModel {
    Q_OBJECT
public:
    enum Spalte { Ok, Klasse, Name, Vorname, Art, Tag, Datum, Details, Folge, SpaltenZahl };
    static const std::array<const char*, SpaltenZahl> kTitel;

    using CellTableModel::CellTableModel;

    void rebuild(WochenBloecke bloecke, const WochenGroessen& groessen, bool dunkel, const QString& marked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

    const WochenZeile& zeile(int row) const;
    bool istErledigt(int row) const { return row >= int(m_bloecke.offen.size()); }
    const WochenBloecke& bloecke() const { return m_bloecke; }
    const WochenGroessen& groessen() const { return m_groessen; }
    int highlightedRow() const { return m_highlighted; }
    void setHighlightedRow(int row);
    void toggleHighlight(int row) { setHighlightedRow(m_highlighted == row ? -1 : row); }

private:
    WochenBloecke m_bloecke;
    WochenGroessen m_groessen;
    bool m_dunkel = false;
    int m_highlighted = -1;
};

} // namespace kobrix
