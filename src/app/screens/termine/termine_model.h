#pragma once

// The rules of the appointment list without its view: which appointments of
// terminbox it shows (all, or this week's and the undated ones), in key
// order, with which two lines of text and in which colour.

#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/termin_data.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kobrix {

// Whether both lie on the same calendar day.
bool dateOnlyCompare(const QDateTime& a, const QDateTime& b);

// settingsbox terminArt: false lists all appointments, true this week's;
// none while the key is missing (which lists this week's too).
std::optional<bool> readTerminArt(const wisp::Box<wisp::Value>& settings);
// A choice of the header: ends the first-use hint (terminFirstTime false)
// and stores the mode.
void writeTerminArt(const wisp::Box<wisp::Value>& settings, bool dieseWoche);

// Whether `datum` lies in the week of `today` from its Monday to its Saturday
// (strictly after today - w days and strictly before today + 7 - w days, w
// the weekday of today, Monday 1 ... Sunday 7).
bool inDieserWoche(const QDate& datum, const QDate& today);

// The first line: the class name (the first word of klasse) and a blank
// before the content, or the content alone when klasse is "", " " or "  ".
QString terminTitel(const TerminData& termin);
// The second line: empty without a date; else "Di., 12.11." and, with a
// begin, " um 10:15 Uhr" (no end) or " von 10:15 - 11:00 Uhr".
QString terminUntertitel(const TerminData& termin);

// One row of the list: the box key (a swipe deletes it), the record, its
// two lines and its colour.
struct TerminZeile {
    wisp::Key key;
    std::shared_ptr<TerminData> termin;
    QString titel;
    QString untertitel;
    QColor farbe;
};

// The rows to show at `now`: for `dieseWoche` the undated appointments and
// those of this week's Monday to Saturday, else all, in key order. A row of
// today is light red; one of the class taught now (the slot of actualClass,
// its class's name and subject equal to the first two words of klasse) is
// that class's colour at alpha 55; any other takes `panel`.
QList<TerminZeile> termineZeilen(const wisp::Box<TerminData>& termine, const wisp::Box<KlasseData>& klassen,
                                 const wisp::Box<StundenplanData>& plan, const wisp::Box<StundentafelEintrag>& tafel,
                                 bool dieseWoche, const QDateTime& now, const QColor& panel);

} // namespace kobrix
