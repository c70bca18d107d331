/*
 * Turns the input of the consequence and measure dialogs into register entries and stores them
 * through putKlassenbuchEintrag. The entry's label is read from the class settings at that moment
 * and copied into the entry, so the defaults should be in place before a dialog offers its
 * options. For a measure, day and time are first joined into one moment, which then goes both into
 * the entry and into the appointment. The small text helpers give that appointment its time and
 * class.
 */
#include "models/klassenbuch/konsequenz_massnahme.h"

#include "models/box_keys.h"
#include "models/records/own_key.h"
#include "models/records/store_box_access.h"

#include <algorithm>
#include <span>

namespace kobrix::klassenbuch {

namespace {

// A label that is missing or was cleared gets its default back.
void schreibeLabels(const wisp::Box<wisp::Value>& settingsKlasse, std::span<const TextKey> keys)
{
    // Only an empty label is written, so one the user has changed survives repeated calls.
    for (const TextKey& key : keys)
        if (textOf(settingsKlasse.get(key.name)).isEmpty())
            write(settingsKlasse, key, QString::fromUtf8(key.fallback));
}

} // namespace

void schreibeKonsequenzVorgaben(const wisp::Box<wisp::Value>& settingsKlasse)
{
    schreibeLabels(settingsKlasse, klassekeys::kKonsequenz);
}

QStringList optionLabels(const wisp::Box<wisp::Value>& settingsKlasse, std::span<const TextKey> keys)
{
    QStringList labels;
    for (const TextKey& key : keys)
        labels << read(settingsKlasse, key);
    // This item is fixed text and not a setting, so it comes last whatever keys are passed.
    labels << QStringLiteral("Sonstiges");
    return labels;
}

void schreibeMassnahmeVorgaben(const wisp::Box<wisp::Value>& settingsKlasse)
{
    schreibeLabels(settingsKlasse, klassekeys::kMassnahme);
    if (!holds(settingsKlasse, klassekeys::kNacharbeitstag))
        write(settingsKlasse, klassekeys::kNacharbeitstag, klassekeys::kNacharbeitstag.fallback);
    if (!holds(settingsKlasse, klassekeys::kNacharbeitszeit))
        write(settingsKlasse, klassekeys::kNacharbeitszeit,
              RecordDateTime(QDateTime(QDate(2100, 1, 1), QTime(13, 45), Qt::LocalTime)));
}

KlassenbuchWrite saveKonsequenz(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<wisp::Value>& settingsKlasse,
                                const QDate& day, qint64 sid, const KonsequenzEingabe& eingabe)
{
    auto eintrag =
        std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), KlassenbuchEintrag::kKonsequenz);
    // The option counts from 1 and the table from 0. The clamp keeps the index inside the table:
    // the default option 0 reads label 1 (index 0), and 7 would read label 5 (index 4).
    eintrag->bezeichnung = read(settingsKlasse, klassekeys::kKonsequenz[std::clamp(eingabe.option, 1, 5) - 1]);
    // With no reason picked, the placeholder "0" is stored as it stands.
    eintrag->bemerkung = eingabe.grund == QStringLiteral("Sonstiges") ? eingabe.eigenerGrund : eingabe.grund;
    eintrag->details = eingabe.details;
    StoreBoxAccess access(box);
    return putKlassenbuchEintrag(access, eintrag);
}

QDate nacharbeitsDatum(const QDate& heute, int tag)
{
    const int w = heute.dayOfWeek();
    // The difference of the weekdays leads to that day in the current week, and 7 more days to the
    // next. On a Wednesday (3), Monday (1) gives 1 - 3 + 7 = 5 days; on a Monday, Friday (5) gives
    // 5 - 1 + 7 = 11.
    return heute.addDays(w == tag ? 14 : tag - w + 7);
}

std::optional<QDateTime> folgeZeitpunkt(const std::optional<QDate>& datum, const std::optional<QTime>& zeit)
{
    if (!datum)
        return std::nullopt;
    // Rebuilding the time from hour and minute drops seconds and milliseconds.
    const QTime t = zeit ? QTime(zeit->hour(), zeit->minute()) : QTime(0, 0);
    QDateTime moment(*datum, t, Qt::LocalTime);
    // When clocks jump from 02:00 to 03:00, 02:30 does not exist that day and becomes 03:30.
    if (!moment.isValid()) // a time lost to the daylight-saving change
        moment = QDateTime(*datum, t.addSecs(3600), Qt::LocalTime);
    return moment;
}

QString terminZeitText(const QTime& zeit)
{
    return QString::number(zeit.hour()) + u':' + QString::number(zeit.minute());
}

QString uhrzeitText(const QTime& zeit)
{
    const int stunde = zeit.hour() == 0 ? 24 : zeit.hour();
    return QStringLiteral("%1:%2").arg(stunde, 2, 10, QLatin1Char('0')).arg(zeit.minute(), 2, 10, QLatin1Char('0'));
}

QString terminKlasse(const QString& klassenID)
{
    const qsizetype paragraph = klassenID.indexOf(u'§');
    if (paragraph < 0)
        return klassenID;
    const QString rest = klassenID.mid(paragraph + 1);
    // For "7b§Mathe_1712" the part before the sign is "7b" and rest is "Mathe_1712", cut at its
    // underscore. Without an underscore indexOf gives -1, and left(-1) keeps the whole rest.
    return klassenID.left(paragraph) + u' ' + rest.left(rest.indexOf(u'_'));
}

std::shared_ptr<TerminData> nacharbeitTermin(const Pupil& pupil, const QDateTime& wann, const QString& klassenID)
{
    auto termin = std::make_shared<TerminData>();
    // A missing name counts as empty, but the space between the two names stays.
    termin->content =
        QStringLiteral("Nacharbeit ") + pupil.vorname.value_or(QString()) + u' ' + pupil.nachname.value_or(QString());
    termin->datum = RecordDateTime(wann);
    termin->begin = terminZeitText(wann.time());
    termin->end = QString();
    termin->klasse = terminKlasse(klassenID);
    termin->merker = false;
    return termin;
}

KlassenbuchWrite saveMassnahme(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<TerminData>& termine,
                               const wisp::Box<wisp::Value>& settingsKlasse, const Pupil& pupil, const QDate& day,
                               const MassnahmeEingabe& eingabe)
{
    // Worked out once, so the entry and its appointment hold the same moment.
    const std::optional<QDateTime> folge = folgeZeitpunkt(eingabe.datum, eingabe.zeit);
    auto eintrag = std::make_shared<KlassenbuchEintrag>(pupil.sid, RecordDateTime::startOfDay(day),
                                                        KlassenbuchEintrag::kMassnahme);
    eintrag->bezeichnung = read(settingsKlasse, klassekeys::kMassnahme[std::clamp(eingabe.option, 1, 4) - 1]);
    eintrag->bemerkung = eingabe.bemerkung;
    if (folge)
        eintrag->termin = RecordDateTime(*folge);
    StoreBoxAccess access(box);
    const KlassenbuchWrite w = putKlassenbuchEintrag(access, eintrag);
    // The appointment waits for the entry: when the entry is refused, no appointment is left
    // behind without one.
    if (w.ok && folge)
        addWithOwnKey(termine, nacharbeitTermin(pupil, *folge, read(settingsKlasse, klassekeys::kKlassenID)),
                      &TerminData::terminID);
    return w;
}

} // namespace kobrix::klassenbuch
