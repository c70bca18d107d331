/*
 * Works out the look of a seat tile from the tap mode, the pupil and the pupil's facts, without
 * painting anything. The class settings are read once into a plain struct, which is then passed
 * along for each tile. The look is built in order: first the fill, then an early return for a seat
 * without a pupil, then border, names and counter. Fill and counter each switch on the mode
 * separately, so a new mode may need a case in both. The checklist modes find their date through
 * one shared table of member pointers.
 */
#include "models/sitzplan/tile_look.h"

#include "models/box_values.h"
#include "models/sitzplan/plan_rooms.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "styles/colors.h"
#include "styles/palette.h"
#include "styles/seat_colors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kobrix::sitzplan {

namespace {

// The counter labels of the register kinds.
QString zaehlLabel(qint64 art)
{
    // The caller asks for a label only once the mode has a counter index, so the default serves
    // the remaining counted kind.
    switch (art) {
    case 1:
        return QStringLiteral("gefehlt");
    case 2:
        return QStringLiteral("zu spät");
    case 3:
        return QStringLiteral("Joker");
    case 4:
        return QStringLiteral("keine HA");
    case 5:
        return QStringLiteral("Material");
    default:
        return QStringLiteral("Störung");
    }
}

QColor fillOf(qint64 mode, const Pupil& pupil, const SeatFact& fact, const TileSettings& settings)
{
    // Modes outside the legend, such as 44, get a transparent colour here instead of an index past
    // the array. Their cases below use palette colours.
    const QColor c = mode >= 0 && mode < qint64(settings.legende.size()) ? settings.legende[std::size_t(mode)]
                                                                         : QColor(Qt::transparent);
    switch (mode) {
    case 1:
    case 2:
    case 3:
        // Each case colours the tile only if its fact holds; otherwise it leaves the switch and
        // the tile stays transparent. These three modes take red and green from the legend colour,
        // but their blue is fixed at 211.
        if (fact.heute[std::size_t(mode)]) {
            QColor blau = c;
            blau.setBlue(211);
            return atOpacity(darken(blau, 0.02), 0.4);
        }
        break;
    case 4:
    case 5:
        if (fact.heute[std::size_t(mode)])
            return atOpacity(c, 0.99);
        break;
    case 6:
    case 7:
        if (fact.heute[std::size_t(mode)])
            return atOpacity(c, 0.6);
        break;
    case 18:
        if (fact.heute[18])
            return atOpacity(c, 0.2);
        break;
    case 8:
    case 9:
        // The opacity is set before darkening, and the two modes differ only in that opacity.
        if (checklistDatum(pupil, mode))
            return darken(atOpacity(c, mode == 8 ? 0.6 : 0.55), 0.24);
        break;
    case 10:
    case 11:
        if (checklistDatum(pupil, mode))
            return atOpacity(c, mode == 10 ? 0.41 : 0.31);
        break;
    case 12:
        if (fact.noteHeute)
            return lighten(palette::seat::noteBasis, 0.4);
        break;
    case 13:
        if (fact.einschaetzungHeute)
            return lighten(palette::seat::einschaetzungBasis, 0.4);
        break;
    case 15:
        if (pupil.sid == settings.zufall)
            return palette::seat::zufall;
        break;
    case 44:
        if (fact.offenerEintrag)
            return palette::seat::offeneErinnerung;
        break;
    default:
        break;
    }
    return Qt::transparent;
}

void setCounter(PieceLook& look, qint64 mode, const Pupil& pupil, const SeatFact& fact, const TileSettings& settings)
{
    const QColor schwarz = atOpacity(Qt::black, 0.54);
    // The same index picks the pupil's count and the class's threshold, so both arrays must keep
    // the same order of kinds.
    const int index = zaehlIndex(mode);
    if (index >= 0) {
        const Zaehlstand& stand = fact.zaehlung[std::size_t(index)];
        look.counter = QLatin1Char(' ') + getAnzahl(zaehlLabel(mode), stand) + QLatin1Char(' ');
        // Reaching the threshold already turns the text red: with a threshold of 3, a value of 2
        // is black and 3 is red.
        look.counterColor =
            zuViel(stand) < settings.schwellen[std::size_t(index)] ? schwarz : palette::seat::counterRed;
        look.counterForm = CounterForm::Shrink;
        return;
    }
    switch (mode) {
    case 6:
    case 7: {
        // These two modes have a fixed limit of 3 instead of a stored threshold. A count of 0
        // leaves the text empty, and 2 in mode 6 reads "2 x erfolgt".
        const int e = mode == 6 ? fact.konsequenzenSeit : fact.massnahmenSeit;
        if (e > 0)
            look.counter =
                QString::number(e) + (mode == 6 ? QStringLiteral(" x erfolgt") : QStringLiteral(" x verhängt"));
        look.counterColor = e >= 3 ? palette::seat::counterRed : schwarz;
        look.counterForm = CounterForm::Adaptive;
        return;
    }
    case 8:
    case 9:
    case 10:
    case 11:
        // A tick replaces the text here. Without a date the form stays None.
        if (checklistDatum(pupil, mode)) {
            look.counterForm = CounterForm::Check;
            look.counterColor = schwarz;
        }
        return;
    case 12:
    case 13:
        // Both modes show the same count, although their fills depend on different facts.
        if (fact.notenSeit > 0)
            look.counter = QString::number(fact.notenSeit) + QStringLiteral("x mdl. Note");
        look.counterColor = palette::seat::counterGrey;
        look.counterForm = CounterForm::Adaptive;
        return;
    default:
        return;
    }
}

} // namespace

namespace {

// The dates of the modes 8 to 11; any other mode reads check2.
constexpr OptDateTime Pupil::*kChecklisten[] = {&Pupil::sa, &Pupil::ex, &Pupil::check1, &Pupil::check2};

OptDateTime Pupil::*checklisteVon(qint64 mode)
{
    // Mode 9 gives index 1. The clamp keeps every mode inside the table: anything below 8 takes
    // the first entry, anything above 11 the last.
    return kChecklisten[std::size_t(std::clamp<qint64>(mode - 8, 0, 3))];
}

} // namespace

OptDateTime& checklistDatum(Pupil& pupil, qint64 mode)
{
    // Both overloads go through the same member pointer, so reading and writing a mode always
    // reach the same date.
    return pupil.*checklisteVon(mode);
}

const OptDateTime& checklistDatum(const Pupil& pupil, qint64 mode)
{
    return pupil.*checklisteVon(mode);
}

QColor atOpacity(QColor color, double x)
{
    // Rounds to the nearest step instead of cutting off: 0.54 gives 137.7 and so an alpha of 138.
    color.setAlpha(int(std::lround(255 * x)));
    return color;
}

TileSettings tileSettings(const wisp::Box<wisp::Value>& settings)
{
    TileSettings t;
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18}) {
        const wisp::Value value = settings.get("color" + std::to_string(mode));
        // A colour that is missing or not an integer leaves the default QColor in its place. The
        // stored number is read as 32 bits of ARGB, so its alpha is kept.
        if (value.isInt())
            t.legende[std::size_t(mode)] = QColor::fromRgba(quint32(intOf(value, 0)));
    }
    t.zufall = read(settings, sitzplankeys::kZufall);
    for (std::size_t i = 0; i < t.schwellen.size(); ++i)
        t.schwellen[i] = read(settings, sitzplankeys::kSchwellen[i].key);
    t.kachelFaktorHeight = read(settings, DoubleKey{kHauptplan.faktorHeight, 1.0});
    return t;
}

void writeMissingSchwellen(const wisp::Box<wisp::Value>& settings)
{
    // Only absent keys are written, so a threshold the user has set survives, and calling this
    // again changes nothing.
    for (const auto& schwelle : sitzplankeys::kSchwellen)
        if (!holds(settings, schwelle.key))
            write(settings, schwelle.key, schwelle.key.fallback);
}

PieceLook pieceLook(const PieceInput& input, const Pupil* pupil, const SeatFact& fact, const TileSettings& settings)
{
    PieceLook look;
    // An id without a record counts as an empty seat, which also guards the later uses of pupil
    // against null.
    const bool sitzt = input.pupilId >= 0 && pupil;
    // Selection hides the mode's fill, but border, names and counter are still worked out as
    // usual.
    look.fill = input.selected ? palette::seat::selected
                               : (sitzt ? fillOf(input.mode, *pupil, fact, settings) : QColor(Qt::transparent));
    if (!sitzt) {
        look.border = palette::black(153);
        look.borderWidth = 1;
        look.label = input.label;
        return look;
    }
    const bool beobachtet = pupil->beobachtet.value_or(false);
    // Colour and width rank the two marks differently: a reminder decides the colour, observation
    // the width. A pupil with both gets the red border at width 3.
    look.border = fact.hatErinnerung ? palette::seat::borderRed
                                     : (beobachtet ? palette::seat::borderObserved : palette::seat::borderPlain);
    look.borderWidth = beobachtet ? 3 : (fact.hatErinnerung ? 1.2 : 1);
    look.hatSchueler = true;
    look.vorname = pupil->vorname.value_or(QString());
    look.nachname = pupil->nachname.value_or(QString());
    look.hoheNamenszeile = settings.kachelFaktorHeight < 0.8;
    setCounter(look, input.mode, *pupil, fact, settings);
    return look;
}

} // namespace kobrix::sitzplan
