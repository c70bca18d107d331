#pragma once

// How one seat tile looks: its fill, border, names and counter line, worked
// out from the plan's tap mode, the pupil record and the pupil's facts. The
// tiles on the plan and the drag image are painted from it.

#include "models/records/pupil.h"
#include "models/sitzplan/seat_facts.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace kobrix::sitzplan {

enum class CounterForm {
    None,
    Shrink,   // one line, centred, the largest size from 12 down to 4 that fits
    Adaptive, // seat-tile text at 0.8 of its size, ellipsis at the end
    Check,    // a tick
};

struct PieceLook {
    QColor fill = Qt::transparent;
    QColor border;
    double borderWidth = 1;
    // A seat with a pupil shows the names and the counter line; an empty one
    // its label.
    bool hatSchueler = false;
    QString vorname;
    QString nachname;
    QString label;
    QString counter;
    QColor counterColor;
    CounterForm counterForm = CounterForm::None;
    // The name rows share the height 6 : 4 : 5 instead of 4 : 4 : 4.
    bool hoheNamenszeile = false;

    friend bool operator==(const PieceLook&, const PieceLook&) = default;
};

// What the tiles of a plan read of the class settings, once per refresh.
struct TileSettings {
    // Legend colour of tap mode m (color1 .. color11, color18) at index m.
    std::array<QColor, 19> legende{};
    qint64 zufall = -1;
    // Threshold of each kind of kZaehlArten.
    std::array<qint64, 6> schwellen{10, 3, 3, 3, 3, 3};
    // The main plan's height factor (1.0 when missing), for all four plans.
    double kachelFaktorHeight = 1.0;
};

TileSettings tileSettings(const wisp::Box<wisp::Value>& settings);
// Writes each counter threshold with its default where it is missing.
void writeMissingSchwellen(const wisp::Box<wisp::Value>& settings);

struct PieceInput {
    bool selected = false;
    qint64 pupilId = -1;
    qint64 mode = 0;
    QString label;
};

// The look of a tile. `pupil` is the record of pupilId, null when missing
// (such a seat is drawn as an empty one); `fact` the pupil's facts.
PieceLook pieceLook(const PieceInput& input, const Pupil* pupil, const SeatFact& fact, const TileSettings& settings);

// The checklist date of tap mode 8 (sa), 9 (ex), 10 (check1) or 11 (check2).
OptDateTime& checklistDatum(Pupil& pupil, qint64 mode);
const OptDateTime& checklistDatum(const Pupil& pupil, qint64 mode);

// `color` with its alpha replaced by the whole number nearest to 255 × x.
QColor atOpacity(QColor color, double x);

} // namespace kobrix::sitzplan
