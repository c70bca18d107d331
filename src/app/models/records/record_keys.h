#pragma once

// Builders of the text keys of the record boxes. Day texts come from
// dayText/dateTimeText only, so every writer and reader builds the same key.

#include "models/records/record_date_time.h"

#include <QDate>
#include <QString>

namespace kobrix {

// klassenbuchbox: the text of the entry's datum, the sid and the kind, without
// separators. Ambiguous on its own (pupil 14 kind 4 and pupil 1 kind 44 give
// the same key on the same day): use the functions of klassenbuch_store.h.
QString klassenbuchKey(const RecordDateTime& datum, qint64 sid, qint64 art);
// The same from the datum's text (dateTimeText), for many keys of one date.
QString klassenbuchKey(const QString& datumText, qint64 sid, qint64 art);

// notenbox: day text, sid, "_", art (1 grade, 2 impression).
QString notenKey(const QDate& day, qint64 sid, qint64 art);

// schriftlichbox: assessment id, "_", sid.
QString schriftlichKey(const QString& lnwID, qint64 sid);

// stundenthemabox: the class id without "§", "&&", then day, month and year
// joined by "_", without leading zeros ("7bDeutsch_42&&5_3_2024").
QString stundenthemaKey(const QString& klassenID, const QDate& day);

// The id of an assessment: the text of its creation time, its art, "_" and
// the day of the month of its date.
QString lnwIdFor(const RecordDateTime& created, qint64 art, const QDate& datum);

} // namespace kobrix
