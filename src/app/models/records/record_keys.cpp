/*
 * Joins day texts and decimal numbers into key strings, so equal inputs give equal keys. Changing
 * an order or separator here would leave records stored under the old text out of reach.
 */
#include "models/records/record_keys.h"

#include "models/records/date_text.h"

namespace kobrix {

QString klassenbuchKey(const RecordDateTime& datum, qint64 sid, qint64 art)
{
    return klassenbuchKey(dateTimeText(datum), sid, art);
}

QString klassenbuchKey(const QString& datumText, qint64 sid, qint64 art)
{
    return datumText + QString::number(sid) + QString::number(art);
}

QString notenKey(const QDate& day, qint64 sid, qint64 art)
{
    return dayText(day) + QString::number(sid) + u'_' + QString::number(art);
}

QString schriftlichKey(const QString& lnwID, qint64 sid)
{
    return lnwID + u'_' + QString::number(sid);
}

QString stundenthemaKey(const QString& klassenID, const QDate& day)
{
    QString id = klassenID;
    // Drops all "§" characters, so ids that differ only in them share a key.
    id.remove(u'§');
    return id + QStringLiteral("&&") + QString::number(day.day()) + u'_' + QString::number(day.month()) + u'_' +
           QString::number(day.year());
}

QString lnwIdFor(const RecordDateTime& created, qint64 art, const QDate& datum)
{
    // Month and year of datum stay out: 5 March and 5 April both end in "_5".
    return dateTimeText(created) + QString::number(art) + u'_' + QString::number(datum.day());
}

} // namespace kobrix
