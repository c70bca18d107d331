/*
 * Works out the countdown from a stored start and length instead of counting ticks, so nothing has
 * to run between two calls. rest gives the end minus now, and laeuft, anzeige and anzeigeSekunden
 * build on it. Pausing stores the time left as the new length, which is why start only has to set
 * a new start time to resume. The colour functions at the end are independent of the timer.
 */
#include "models/sitzplan/lesson_timer.h"

#include "models/box_values.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"

#include <QStringList>

#include <algorithm>

namespace kobrix::sitzplan {

namespace {

constexpr DateTimeKey kBeginn{"timerBeginn"};
constexpr IntKey kZeit{"timerZeit", 600};
constexpr BoolKey kActive{"timerActive", false};
constexpr TextKey kPaused{"pausedTime", "10 : 00"};

qint64 millisOf(const QDateTime& t)
{
    return t.toMSecsSinceEpoch();
}

} // namespace

QString restText(qint64 millis)
{
    millis = std::max<qint64>(0, millis);
    const qint64 minuten = millis / 60000;
    // 725999 ms is 12 minutes and 725 - 720 = 5 seconds, shown as "12 : 05".
    const qint64 sekunden = ((millis / 1000) - 60 * minuten) % 60;
    return QString::number(minuten) + QStringLiteral(" : ") +
           QStringLiteral("%1").arg(sekunden, 2, 10, QLatin1Char('0'));
}

LessonTimer::LessonTimer(wisp::Box<wisp::Value> settings) : m_settings(std::move(settings)) {}

qint64 LessonTimer::rest(const QDateTime& now) const
{
    const auto beginn = read(m_settings, kBeginn);
    if (!beginn || !holds(m_settings, kZeit))
        return 0;
    // With a length of 600 s and a start 90 s ago this gives 510000 ms.
    return beginn->toQDateTime().toMSecsSinceEpoch() + read(m_settings, kZeit) * 1000 - millisOf(now);
}

bool LessonTimer::laeuft(const QDateTime& now) const
{
    // Nothing clears the active flag when the time runs out, so the rest has to be positive as
    // well.
    return read(m_settings, kActive) && holds(m_settings, kBeginn) && rest(now) > 0;
}

QString LessonTimer::anzeige(const QDateTime& now) const
{
    if (!holds(m_settings, kBeginn) || !holds(m_settings, kZeit))
        return QStringLiteral("10 : 00");
    if (laeuft(now))
        return restText(rest(now));
    return read(m_settings, kPaused);
}

qint64 LessonTimer::anzeigeSekunden(const QDateTime& now) const
{
    if (!holds(m_settings, kBeginn) || !holds(m_settings, kZeit))
        return kZeit.fallback;
    if (laeuft(now))
        return std::max<qint64>(0, rest(now)) / 1000;
    // Stopped, it shows the text it stopped at, as restText wrote it.
    const QStringList teile = read(m_settings, kPaused).split(QStringLiteral(" : "));
    bool minutenOk = false;
    bool sekundenOk = false;
    const qint64 minuten = teile.size() == 2 ? teile[0].toLongLong(&minutenOk) : 0;
    const qint64 sekunden = teile.size() == 2 ? teile[1].toLongLong(&sekundenOk) : 0;
    // "7 : 30" gives 7 * 60 + 30 = 450. A text that does not split into two non-negative numbers
    // falls through to the stored length.
    if (minutenOk && sekundenOk && minuten >= 0 && sekunden >= 0)
        return minuten * 60 + sekunden;
    return std::max<qint64>(0, read(m_settings, kZeit));
}

void LessonTimer::start(const QDateTime& now)
{
    if (!holds(m_settings, kZeit))
        write(m_settings, kZeit, kZeit.fallback);
    if (!holds(m_settings, kPaused))
        write(m_settings, kPaused, restText(read(m_settings, kZeit) * 1000));
    // The length stays as it is: after a pause it already holds the seconds left.
    write(m_settings, kBeginn, RecordDateTime(now));
    write(m_settings, kActive, true);
}

void LessonTimer::pause(const QDateTime& now)
{
    // Read before timerZeit is overwritten, because rest is computed from it. A rest of 65900 ms
    // is stored as 65 s and shown as "1 : 05".
    const qint64 millis = std::max<qint64>(0, rest(now));
    write(m_settings, kPaused, restText(millis));
    write(m_settings, kZeit, millis / 1000);
    write(m_settings, kActive, false);
}

void LessonTimer::reset(qint64 sekunden, const QDateTime& now)
{
    write(m_settings, kZeit, sekunden);
    // The start is written although the timer is stopped: without it anzeige would show the
    // default "10 : 00" instead of the new length.
    write(m_settings, kBeginn, RecordDateTime(now));
    write(m_settings, kPaused, restText(sekunden * 1000));
    write(m_settings, kActive, false);
}

QColor plateColor(const QString& farbe)
{
    QString hex = farbe.toUpper();
    hex.remove(QLatin1Char('#'));
    // Six digits carry no alpha, so they are made opaque; eight digits keep their first two as
    // alpha.
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    bool ok = false;
    const quint32 argb = hex.toUInt(&ok, 16);
    return ok && !hex.isEmpty() ? QColor::fromRgba(argb) : palette::grey;
}

QColor plateTextColor(const QColor& plate)
{
    return perceivedBrightness(plate) < 130 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace kobrix::sitzplan
