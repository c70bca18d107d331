/*
 * Calculates and formats the times of the bell schedule and proposes the row that follows the last
 * one. Stored times stay texts, split by one shared helper, because their exact spelling is
 * carried over into new rows. The proposal takes the last row's end as its begin and adds a lesson
 * or a break to it with the "+" rules, whereas the picker functions write two digits throughout.
 */
#include "models/timetable/stundenschema_zeiten.h"

namespace kobrix {

namespace {

// Keeps the texts beside the numbers, since some callers need the original spelling and others the
// value.
struct TimeParts {
    QString hourText;
    QString minuteText;
    int hour = 0;
    int minute = 0;
};

// Splits at the first ":"; a part that is no integer reads as 0, as the
// readers of the schedule take it.
TimeParts partsOf(const QString& time)
{
    TimeParts parts;
    const qsizetype colon = time.indexOf(u':');
    parts.hourText = colon < 0 ? time : time.left(colon);
    // A time without a colon leaves minuteText null, which is how pickerTimeOf notices the missing
    // part.
    parts.minuteText = colon < 0 ? QString() : time.mid(colon + 1);
    parts.hour = parts.hourText.toInt();
    parts.minute = parts.minuteText.toInt();
    return parts;
}

// The "+" rule for d minutes: the hour text stays while the minute does
// not reach 60; past it the hour is written anew and the minute is plain.
QString plusMinutes(const QString& time, int d)
{
    const TimeParts t = partsOf(time);
    if (t.minute + d < 60)
        return t.hourText + u':' + QString::number(t.minute + d);
    // One hour of carry is enough, as a minute below 60 plus at most 45 stays under 120. "23:30"
    // plus 45 gives "24:15".
    const int minute = (t.minute + d) % 60;
    return QString::number(t.hour + 1) + u':' + (minute == 0 ? QStringLiteral("00") : QString::number(minute));
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString plusEine(const QString& time)
{
    return plusMinutes(time, 45);
}

QString plusPause(const QString& time)
{
    return plusMinutes(time, 15);
}

QString nextEndTime(const QTime& time, bool isPause)
{
    const int d = isPause ? 15 : 45;
    // Plain integers are used because QTime arithmetic would wrap at midnight.
    const int minutes = time.minute() + d;
    return twoDigits(time.hour() + minutes / 60) + u':' + twoDigits(minutes % 60);
}

QString pickerTimeText(const QTime& time)
{
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QTime pickerTimeOf(const OptText& time, const QTime& fallback)
{
    if (time) {
        const TimeParts t = partsOf(*time);
        const QTime parsed(t.hour, t.minute);
        // QTime checks the range: "25:00" is invalid and gives the fallback, while "8:5" is
        // accepted as 08:05.
        if (!t.minuteText.isNull() && parsed.isValid())
            return parsed;
    }
    return fallback;
}

bool isEinstellig(const OptText& time)
{
    if (!time)
        return false;
    const QString minute = partsOf(*time).minuteText;
    // A lone "0" does not count, so "9:0" is shown unchanged.
    return minute.size() == 1 && minute[0] >= u'1' && minute[0] <= u'9';
}

QString zeitAnzeige(const OptText& time)
{
    if (!time)
        return {};
    const TimeParts t = partsOf(*time);
    return t.hourText + u':' + (isEinstellig(time) ? u'0' + t.minuteText : t.minuteText);
}

int artToInt(const OptText& art)
{
    // A missing kind equals neither text and so ends up as 1.
    if (art == u"Pause")
        return 2;
    if (art == u"Mittagspause")
        return 3;
    return 1;
}

QString artOfInt(int value)
{
    switch (value) {
    case 2:
        return QStringLiteral("Pause");
    case 3:
        return QStringLiteral("Mittagspause");
    default:
        return QStringLiteral("Stunde");
    }
}

std::optional<StundentafelEintrag> nextStundentafelEintrag(const QList<StundentafelEintrag>& rows)
{
    StundentafelEintrag next;
    if (rows.isEmpty()) {
        next.nummer = 1;
        next.art = QStringLiteral("Stunde");
        next.begin = QStringLiteral("08:00");
        next.end = QStringLiteral("08:45");
        return next;
    }
    const StundentafelEintrag& last = rows.last();
    // A row without a number is taken as a blank (-1).
    const qint64 lastNummer = last.nummer.value_or(-1);
    if (lastNummer >= 16)
        return std::nullopt;
    const bool lastIsPause = last.art == u"Pause";
    const bool lastOdd = (lastNummer & 1) != 0; // -1 is odd in two's complement
    next.art = lastIsPause || lastOdd ? QStringLiteral("Stunde") : QStringLiteral("Pause");
    if (lastIsPause) {
        // A break carries no lesson number of its own, so counting goes on from the row before it.
        // A single break is treated as if lesson 2 came before it.
        const qint64 before = rows.size() == 1 ? 2 : rows[rows.size() - 2].nummer.value_or(-1);
        next.nummer = before + 1;
    } else {
        next.nummer = lastOdd ? lastNummer + 1 : -1;
    }
    const QString lastEnd = last.end.value_or(QString());
    next.begin = lastEnd;
    // Example: lesson 2 ending "09:35" is followed by a "Pause" numbered -1 until "09:50". That
    // break counts as odd, so the next row is lesson 3, from "09:50" to "10:35".
    next.end = lastOdd ? plusEine(lastEnd) : plusPause(lastEnd);
    return next;
}

} // namespace kobrix
