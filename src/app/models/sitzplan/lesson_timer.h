#pragma once

// The lesson countdown of the teacher's desk. Its state lives in the class
// settings, so that it runs on while the hub shows another page: the start
// (timerBeginn) and the length in seconds (timerZeit), whether it runs
// (timerActive) and the text shown while it is stopped (pausedTime). Only
// the desk on the plan writes them, at the moment of each start, pause and
// reset.

#include "models/records/record_date_time.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDateTime>
#include <QString>

namespace kobrix::sitzplan {

// "12 : 05", "0 : 09": whole minutes and seconds of a remaining time in
// milliseconds (truncated toward zero; never below "0 : 00").
QString restText(qint64 millis);

class LessonTimer {
public:
    explicit LessonTimer(wisp::Box<wisp::Value> settings);

    // Whether it runs at `now` (started, and its end not passed).
    bool laeuft(const QDateTime& now) const;
    // Milliseconds from now to the end (negative once it has passed); 0
    // before the first start or reset.
    qint64 rest(const QDateTime& now) const;
    // What the desk shows: "10 : 00" before the first start or reset, the
    // remaining time while it runs, else the text it stopped at.
    QString anzeige(const QDateTime& now) const;
    // The whole seconds of what the desk shows (the duration picker opens
    // there).
    qint64 anzeigeSekunden(const QDateTime& now) const;

    // Start from the stored length; pause at the remaining whole seconds;
    // reset to a length in seconds (stopped).
    void start(const QDateTime& now);
    void pause(const QDateTime& now);
    void reset(qint64 sekunden, const QDateTime& now);

private:
    wisp::Box<wisp::Value> m_settings;
};

// The colour of the class plate from the class record's colour text: upper
// case, every "#" taken out, six digits get "FF" in front; grey when the
// text is no hexadecimal number.
QColor plateColor(const QString& farbe);
// White text on a dark plate, black on a light one.
QColor plateTextColor(const QColor& plate);

} // namespace kobrix::sitzplan
