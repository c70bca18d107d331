/*
 * Turns the settings box, the pupil and class records and a given clock time into what the class
 * hub shows, and writes the user's choices back. The settings box is the shared state: a function
 * that changes the half-year start, the date, the plan or the tap mode stores it there, and later
 * calls read it again. startSequence puts these values into a known state before the page is
 * chosen. For the lesson countdown, aktIndex finds the running row and countdownFor turns that row
 * into ring values.
 */
#include "screens/klasse/start_unterricht_screen_model.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/klasse_data.h"
#include "models/restartable_timer.h"
#include "models/seating_history.h"
#include "models/timetable/get_akt_class.h"
#include "models/timetable/get_next_day.h"
#include "models/timetable/time_text.h"

#include <array>
#include <cmath>

namespace kobrix::hub {

namespace {

struct SeitenText {
    const char* label;
    const char* suffix;
};

// The position in this table is the page number, so the rows must keep the order of Seite. The
// classroom has no suffix because titelUnten puts "Klasse " in front of the name instead.
const std::array<SeitenText, kSeiten> kSeitenTexte{{
    {"Schüler", " - Schülerdaten  "},
    {"Klassenbuch", " - Klassenbuch  "},
    {"Klassenzimmer", ""},
    {"Noten", " - Noten  "},
    {"Checkliste", " - Checklisten  "},
}};

constexpr DateTimeKey kDatum = klassekeys::kDatum;

} // namespace

QString seitenLabel(int seite)
{
    // The range is tested before the cast, since a negative page would become a huge index. The
    // labels hold umlauts, hence fromUtf8.
    return seite >= 0 && seite < kSeiten ? QString::fromUtf8(kSeitenTexte[std::size_t(seite)].label) : QString();
}

QString titelSuffix(int seite)
{
    return seite >= 0 && seite < kSeiten ? QString::fromUtf8(kSeitenTexte[std::size_t(seite)].suffix) : QString();
}

bool hatGelisteteSchueler(const wisp::Box<Pupil>& pupils, const QString& klassenID, bool zeigeDeaktivierte)
{
    for (const auto& pupil : pupils.values()) {
        // A pupil without an aktiv value counts as inactive and is listed only when
        // zeigeDeaktivierte is set. Null records are skipped.
        if (pupil && pupil->klasse == klassenID && (zeigeDeaktivierte || pupil->aktiv.value_or(false)))
            return true;
    }
    return false;
}

int startSequence(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils, RestartableTimer& timer,
                  const QDate& today)
{
    settings.put("hjZeigen", 0);
    timer.restart();
    settings.put("timerOn", false);
    settings.put("timerZeit", 600);
    // Only a missing flag is filled in, so a reminder the user has switched off stays off at the
    // next opening.
    for (const char* key : {"erinnerungHA", "erinnerungKon", "erinnerungMass"})
        if (settings.get(key).isNull())
            settings.put(key, true);
    const QString klassenID = textOf(settings.get("klassenID"));
    const bool zeigeDeaktivierte = boolOf(settings.get("zeigeDeaktivierte"), false);
    const int seite = hatGelisteteSchueler(pupils, klassenID, zeigeDeaktivierte) ? kKlassenzimmer : kSchueler;
    write(settings, kDatum, RecordDateTime::startOfDay(today));
    return seite;
}

QString titelOben(const SchuljahrData* schuljahr, const KlasseData* klasse)
{
    // Both the record and its hj1 can be missing, and hj1 is dereferenced below.
    if (!schuljahr || !schuljahr->hj1)
        return QString();
    const int jahr = schuljahr->hj1->date().year();
    // For a start in 2025 the next year is "2026", and mid(2) leaves "26"; 2099 gives "00".
    // Without a subject the title ends with the blank.
    const QString naechstes = QString::number(jahr + 1).mid(2);
    const QString fach = klasse ? klasse->fach.value_or(QString()) : QString();
    return QString::number(jahr) + u'/' + naechstes + u' ' + fach;
}

QString titelUnten(const KlasseData* klasse, int seite)
{
    const QString name = klasse ? klasse->klassenname.value_or(QString()) : QString();
    if (seite == kKlassenzimmer)
        return QStringLiteral("Klasse ") + name;
    return name + titelSuffix(seite);
}

// startSequence stores 0, so the first tap gives 1, then 2, then 0 again. An unexpected stored
// value also enters the cycle at 1.
qint64 naechstesHjZeigen(qint64 hjZeigen)
{
    if (hjZeigen == 1)
        return 2;
    if (hjZeigen == 2)
        return 0;
    return 1;
}

QString hjButtonText(qint64 hjZeigen)
{
    if (hjZeigen == 1)
        return QStringLiteral(" HJ 1 ");
    if (hjZeigen == 2)
        return QStringLiteral(" HJ 2 ");
    return QStringLiteral("1 / 2");
}

std::optional<QDateTime> starthj2(const wisp::Box<wisp::Value>& settings)
{
    if (const auto own = read(settings, klassekeys::kStartHj2))
        return own->toQDateTime();
    if (const auto hj2 = read(settings, klassekeys::kHj2))
        return hj2->toQDateTime();
    return std::nullopt;
}

bool setStarthj2(const wisp::Box<wisp::Value>& settings, const QDate& picked)
{
    const auto current = starthj2(settings);
    // The same day may come from the hj2 fallback. Then holds() is false and the day is still
    // stored, so that the class gets its own starthj2 and no longer follows hj2.
    if (current && current->date() == picked && holds(settings, klassekeys::kStartHj2))
        return false;
    write(settings, klassekeys::kStartHj2, RecordDateTime::startOfDay(picked));
    return true;
}

bool raumZuruecksetzen(const wisp::Box<wisp::Value>& settings)
{
    // A missing value counts as plan 1, so there is nothing to reset.
    if (settingInt(settings, "raumSitzplan", 1) <= 1)
        return false;
    settings.put("raumSitzplan", 1);
    return true;
}

QDateTime verschiebeTage(const QDateTime& aktDatum, int tage)
{
    return aktDatum.addDays(tage);
}

void schreibeDatum(const wisp::Box<wisp::Value>& settings, const QDateTime& aktDatum)
{
    // The time of day is dropped here, while the aktDatum passed in keeps its own.
    write(settings, kDatum, RecordDateTime::startOfDay(aktDatum.date()));
}

QDateTime vorigerUnterrichtstag(const QDateTime& aktDatum)
{
    // The day count is negated to go back: a count of 3 moves the date three days earlier.
    return verschiebeTage(aktDatum, -getLastUnterrichtDay(aktDatum.date()));
}

QDateTime naechsterUnterrichtstag(const QDateTime& aktDatum)
{
    return verschiebeTage(aktDatum, getNextUnterrichtDay(aktDatum.date()));
}

DatumsFarbe datumsFarbe(const QDateTime& aktDatum, const QDateTime& now)
{
    // At 10:00 today, yesterday 00:00 is 34 hours ago and gives Vergangen, but yesterday 12:00 is
    // only 22 hours ago and gives Sonst. A future day has a negative distance and also ends as
    // Sonst.
    if (aktDatum.msecsTo(now) > qint64(24) * 3600 * 1000)
        return DatumsFarbe::Vergangen;
    if (aktDatum.date() == now.date())
        return DatumsFarbe::Heute;
    return DatumsFarbe::Sonst;
}

double getRestTime(const QString& end, const QTime& now)
{
    const auto ende = minutesOfTime(end);
    if (!ende)
        return 0;
    // With an end of 9:30, 9:29:59 still gives 1, and 9:35 gives -5: the result turns negative
    // after the end.
    return double(*ende - (now.hour() * 60 + now.minute()));
}

double getStundenDauer(const QString& begin, const QString& end)
{
    const auto b = minutesOfTime(begin);
    const auto e = minutesOfTime(end);
    if (!b || !e)
        return 0;
    // From 7:45 to 8:30 this is 45 minutes, so 2700 seconds. If either text is no time, the length
    // is 0.
    return double((*e - *b) * 60);
}

int aktIndex(const QList<StundentafelEintrag>& rows, const QDateTime& now)
{
    return firstRunningRow(now, rows);
}

// Lengths are in seconds but rest is in minutes, hence the factor 60. A row from 7:45 to 8:30 at
// 8:10 has laenge 2700, rest 20, vergangen 2700 - 1200 = 1500 and the text "20'".
Countdown countdownFor(const StundentafelEintrag& row, const QDateTime& now)
{
    Countdown c;
    const QString begin = row.begin.value_or(QString());
    const QString end = row.end.value_or(QString());
    c.laenge = std::trunc(getStundenDauer(begin, end));
    c.rest = getRestTime(end, now.time());
    c.vergangen = c.laenge - std::floor(c.rest) * 60;
    // The limits belong to the better step: 15 minutes are still green and 10 still orange. At 9
    // the ring and the text turn red together.
    c.stufe = c.rest >= 15 ? RestStufe::Gruen : c.rest >= 10 ? RestStufe::Orange : RestStufe::Rot;
    c.textRot = c.rest < 10;
    c.text = QString::number(std::llround(c.rest)) + u'\'';
    return c;
}

std::vector<const char*> muendlNoteFlags(qint64 kategorie, const QDateTime& now, const QDateTime& starthj2)
{
    static const std::array<std::pair<const char*, const char*>, 4> kFlags{
        {{"tempUB1", "tempUB2"}, {"tempAb1", "tempAb2"}, {"tempRef1", "tempRef2"}, {"tempPrd1", "tempPrd2"}}};
    // This check also guards the array index below, where category 2 is entry 0 and category 5 is
    // entry 3.
    if (kategorie < 2 || kategorie > 5)
        return {};
    const auto& [erstes, zweites] = kFlags[std::size_t(kategorie - 2)];
    std::vector<const char*> flags;
    if (now < starthj2)
        flags.push_back(erstes);
    // The two conditions overlap in the last 24 hours before starthj2. With a start on 1 February
    // 00:00, 31 January 10:00 sets both flags; from the start on only the second is set.
    if (now.addSecs(24 * 3600) > starthj2)
        flags.push_back(zweites);
    return flags;
}

QString raumLabel(double breite)
{
    // The limit itself already gets the long label, here and in the three functions below.
    return breite >= 1240 ? QStringLiteral("Raum/Gruppe") : QStringLiteral("Räume");
}

QString lnwLabel(double breite)
{
    return breite >= 1000 ? QStringLiteral("schriftlicher LNW") : QStringLiteral("schrftl. LNW");
}

QString pdfNotenLabel(double breite)
{
    return breite >= 1000 ? QStringLiteral("PDF erzeugen") : QStringLiteral("PDF-Druck");
}

QString infoLabel(double breite)
{
    return breite >= 900 ? QStringLiteral("Informationen") : QStringLiteral("Info");
}

bool sitzplanWirdBearbeitet(const wisp::Box<wisp::Value>& settings)
{
    return settingInt(settings, "gedrueckt", 0) == kSitzplanBearbeiten;
}

bool sitzplanHervorgehoben(const wisp::Box<wisp::Value>& settings, const wisp::Box<PieceData>& piecebox)
{
    return sitzplanWirdBearbeitet(settings) || piecebox.isEmpty();
}

void sitzplanUmschalten(const wisp::Box<wisp::Value>& settings, PieceHistory& history)
{
    // The history is emptied on entering and on leaving the edit mode, so no undo step carries
    // over from one to the other.
    history.clear();
    settings.put("selectMode", false);
    settings.put("selectedItems", wisp::Value());
    // The old mode is read before put replaces it. Any tap mode other than 16 switches to
    // arranging, not to 0.
    settings.put("gedrueckt", std::int64_t(sitzplanWirdBearbeitet(settings) ? 0 : kSitzplanBearbeiten));
}

} // namespace kobrix::hub
