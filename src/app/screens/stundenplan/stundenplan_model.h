#pragma once

// What the weekly timetable grid shows, without its view: one row per row of
// the bell schedule (position order), a first column with the row's number
// or kind and five day columns (Monday to Friday) with the slots stored
// under weekday x 100 + row position. It tells each cell's texts, colours,
// lines and size from a snapshot of the boxes taken at one moment.
//
// Two running rows meet here: the grid marks the FIRST row running now
// (firstRunningRow), while the running colour K comes from the slot of the
// LAST one (actualClass), so at a minute shared by a lesson's end and a
// break's begin the lesson is framed in the break slot's colour.

#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "styles/cell_borders.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>

#include <map>
#include <memory>

namespace kobrix {

// The grid's display options in settingsbox.
struct StundenplanOptionen {
    bool zeitZeigen = false;      // lesson rows show their begin in the first column
    bool raumeZeigen = false;     // day cells show the room under the label
    bool pauseZeigen = true;      // break rows at full height, else 2-pixel lines
    bool stundenplanFarbe = true; // lessons in their class colour, the running row framed
};

// Reads the options (a missing one reads as on; the grid writes its own
// first values of three of them at its start).
StundenplanOptionen readStundenplanOptionen(const wisp::Box<wisp::Value>& settings);
// Writes false, false and true for raumeZeigen, zeitZeigen and
// stundenplanFarbe where missing; pauseZeigen is never written.
void writeStundenplanDefaults(const wisp::Box<wisp::Value>& settings);

// "Montag" ... "Freitag" for 1 ... 5.
QString wochentagName(int weekday);

// Whether a row is a break ("Pause" or "Mittagspause").
bool isBreakRow(const StundentafelEintrag& row);

// Sizes in logical pixels, for a window of `window` and a grid `width` wide.
struct StundenplanGroessen {
    double lessonRow = 0;
    double breakRow = 0;
    double header = 0;
    double firstColumn = 0;
    double dayColumn = 0;
    // What the whole table asks for (header, rows and a margin).
    double tableHeight = 0;
};
StundenplanGroessen stundenplanGroessen(QSizeF window, double width, const StundenplanOptionen& options,
                                        const QList<StundentafelEintrag>& rows);

// One piece of plain text of a cell.
struct GridText {
    QString text;
    bool bold = false;
    bool italic = false;
    double pixelSize = 0;
    QColor color;
};

struct GridHeaderCell {
    GridText text;
    CellBorders lines;
};

struct GridFirstColumnCell {
    // The number or kind; empty for a break row shrunk to a line.
    GridText text;
    // Whether the number shrinks to fit (to 12 at least).
    bool shrink = false;
    // The begin time at the bottom of a lesson row (zeitZeigen), or empty.
    GridText begin;
    QColor background; // transparent: none
    CellBorders lines;
};

struct GridDayCell {
    // The label's two runs, joined by a blank; both empty for an empty slot.
    GridText first;
    GridText second;
    // The room under them (raumeZeigen), or empty.
    GridText room;
    QColor background;
    CellBorders lines;
};

class StundenplanModel {
public:
    // Everything the grid shows, read from the open boxes at `now` for a
    // window of `window`; `theme` is settingsbox's theme text.
    void load(const wisp::Box<StundentafelEintrag>& tafel, const wisp::Box<StundenplanData>& plan,
              const wisp::Box<KlasseData>& klassen, const StundenplanOptionen& options, const QDateTime& now,
              QSizeF window, const QString& theme);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QList<StundentafelEintrag>& rows() const { return m_rows; }
    const StundenplanOptionen& options() const { return m_options; }
    // The first running row, -1 when none runs.
    int runningRow() const { return m_running; }
    // Monday 1 ... Sunday 7.
    int today() const { return m_today; }
    // The colour of the running slot: its class's colour, 0x7F85C785 for a
    // slot without a class, yellow when no slot (or no row) runs.
    QColor runningColor() const { return m_k; }

    // The slot of row `row` on `weekday` (1 ... 5), null when empty or cleared.
    std::shared_ptr<StundenplanData> slot(int row, int weekday) const;
    // The colour of the first class with that id, 0x7F85C785 when none has it.
    QColor klassenColor(const OptText& klassenID) const;
    // The first class with that id, or null (a duty, a free entry, a deleted class).
    std::shared_ptr<KlasseData> klasseOf(const OptText& klassenID) const;
    // The class a tap on a day cell opens, or null.
    std::shared_ptr<KlasseData> klasseToOpen(int row, int weekday) const;

    // A cell's background: column 0 is the first column, 1 ... 5 the days.
    QColor stdColor(int row, int column, const StundenplanData* slot) const;
    double rowHeight(int row) const;
    // Whether a row shows text (not a break row shrunk to a line).
    bool showsText(int row) const;

    GridHeaderCell headerCell(int column) const;
    GridFirstColumnCell firstColumnCell(int row) const;
    GridDayCell dayCell(int row, int weekday) const;
    // The lines around a cell (column 0 the first column).
    CellBorders lines(int row, int column) const;

    StundenplanGroessen sizes(double width) const { return stundenplanGroessen(m_window, width, m_options, m_rows); }

private:
    QList<StundentafelEintrag> m_rows;
    std::map<int, std::shared_ptr<StundenplanData>> m_slots;
    QList<std::shared_ptr<KlasseData>> m_klassen;
    StundenplanOptionen m_options;
    QSizeF m_window;
    QString m_theme;
    int m_running = -1;
    int m_today = 1;
    QColor m_k;
};

} // namespace kobrix
