#pragma once

// The rules of the class hub that need no view: the start sequence and the
// start page, the two title lines, the half-year filter, the way back, the
// lesson date and its navigator, the countdown of the running bell row, the
// request of an oral grade column, the width-dependent labels and the plan
// edit mode with its undo.

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "wisp/box/box.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace kobrix {

class KlasseData;
class PieceHistory;
class RestartableTimer;

namespace hub {

// The pages of the hub, in pager order.
enum Seite { kSchueler = 0, kKlassenbuch = 1, kKlassenzimmer = 2, kNoten = 3, kCheckliste = 4 };
inline constexpr int kSeiten = 5;

// The seating plans' tap mode in which seats are arranged.
inline constexpr qint64 kSitzplanBearbeiten = 16;

// The bottom-bar label and the title suffix of each page.
QString seitenLabel(int seite);
QString titelSuffix(int seite);

// Whether the class has a listed pupil: one of pupilbox whose klasse is
// klassenID and which is active, or any such pupil when zeigeDeaktivierte.
bool hatGelisteteSchueler(const wisp::Box<Pupil>& pupils, const QString& klassenID, bool zeigeDeaktivierte);

// The opening of the hub, in this order: hjZeigen 0, the inactivity timer
// restarted, timerOn false and timerZeit 600, the three reminder flags true
// where missing, the start page chosen (the pupil table for a class without
// listed pupils, else the classroom), datum today at 00:00. Returns the
// start page.
int startSequence(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils, RestartableTimer& timer,
                  const QDate& today);

// "2025/26 Physik": the year of the school year's first half-year start,
// "/", the digits of the next year from the third on, a blank and the
// subject. Empty without a school year or its start.
QString titelOben(const SchuljahrData* schuljahr, const KlasseData* klasse);
// "Klasse 9c" on the classroom page, else the class name and the page's suffix.
QString titelUnten(const KlasseData* klasse, int seite);

// The half-year filter: 1 -> 2, 2 -> 0, anything else -> 1.
qint64 naechstesHjZeigen(qint64 hjZeigen);
// " HJ 1 ", " HJ 2 " or "1 / 2".
QString hjButtonText(qint64 hjZeigen);
// The class's own start of the second half-year; the school year's hj2 of
// the class settings while the grade book has not filled it in yet.
std::optional<QDateTime> starthj2(const wisp::Box<wisp::Value>& settings);
// Stores `picked` as starthj2 when it differs from the stored day; returns
// whether it stored anything.
bool setStarthj2(const wisp::Box<wisp::Value>& settings, const QDate& picked);

// The back button on the classroom page: a raumSitzplan above 1 becomes 1;
// returns whether it was changed.
bool raumZuruecksetzen(const wisp::Box<wisp::Value>& settings);

// The lesson date moved by `tage` calendar days at the same time of day (a
// day across a change of summer time is 23 or 25 hours long).
QDateTime verschiebeTage(const QDateTime& aktDatum, int tage);
// Stores datum = the calendar day of aktDatum at 00:00.
void schreibeDatum(const wisp::Box<wisp::Value>& settings, const QDateTime& aktDatum);
// The lesson date one teaching day earlier or later, by the class's
// teaching days (getLastUnterrichtDay / getNextUnterrichtDay of datum).
QDateTime vorigerUnterrichtstag(const QDateTime& aktDatum);
QDateTime naechsterUnterrichtstag(const QDateTime& aktDatum);

// How the centre of the navigator is drawn: more than 24 hours before now
// (light red), on today's date (white), otherwise (grey).
enum class DatumsFarbe { Vergangen, Heute, Sonst };
DatumsFarbe datumsFarbe(const QDateTime& aktDatum, const QDateTime& now);

// Minutes from now to `end` ("H:M"), the seconds of now not counting; 0 for
// a text that is no time.
double getRestTime(const QString& end, const QTime& now);
// Seconds from `begin` to `end` ("H:M").
double getStundenDauer(const QString& begin, const QString& end);

// The position of the first bell row running at `now` (begin <= now <= end,
// whole minutes), or -1.
int aktIndex(const QList<StundentafelEintrag>& rows, const QDateTime& now);

// The countdown ring of the running row.
enum class RestStufe { Gruen, Orange, Rot };
struct Countdown {
    double laenge = 0;    // seconds of the whole row
    double vergangen = 0; // seconds already elapsed when the ring starts
    double rest = 0;      // minutes left
    QString text;         // the minutes and "'"
    RestStufe stufe = RestStufe::Gruen;
    bool textRot = false;
};
Countdown countdownFor(const StundentafelEintrag& row, const QDateTime& now);

// The flags an oral grade column of category c (2 to 5) sets: the first
// half-year's while now is before starthj2, the second's once now plus 24
// hours is after it. Empty for any other category.
std::vector<const char*> muendlNoteFlags(qint64 kategorie, const QDateTime& now, const QDateTime& starthj2);

// Labels that depend on the window width.
QString raumLabel(double breite);
QString lnwLabel(double breite);
QString pdfNotenLabel(double breite);
QString infoLabel(double breite);

// "Sitzplan" is highlighted while seats are arranged or the plan is empty.
bool sitzplanHervorgehoben(const wisp::Box<wisp::Value>& settings, const wisp::Box<PieceData>& piecebox);
// A tap on "Sitzplan": empties the undo history, stores selectMode false
// and selectedItems null, and gedrueckt 0 when it was 16, else 16.
void sitzplanUmschalten(const wisp::Box<wisp::Value>& settings, PieceHistory& history);
// Whether seats are being arranged (gedrueckt 16).
bool sitzplanWirdBearbeitet(const wisp::Box<wisp::Value>& settings);

} // namespace hub

} // namespace kobrix
