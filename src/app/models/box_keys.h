#pragma once

// The names of the store's boxes by folder level, and the keys of the
// untyped boxes settingsbox, pfadbox and pfadboxStart with their types and
// what a reader gets for a missing value (models/box_values.h reads and
// writes them). Which value type each box opens with is in
// models/folders/box_sets.h.

#include "models/box_values.h"

#include <string>

namespace kobrix {

namespace boxnames {

// Root folder.
inline constexpr const char* kSchuljahrbox = "schuljahrbox";
inline constexpr const char* kPfadboxStart = "pfadboxStart";
inline constexpr const char* kStundentafelbox = "stundentafelbox"; // also in each school-year folder

// School-year folder.
inline constexpr const char* kPfadbox = "pfadbox";
inline constexpr const char* kKlassenbox = "klassenbox";
inline constexpr const char* kPupilbox = "pupilbox";
inline constexpr const char* kKlassenbuchbox = "klassenbuchbox";
inline constexpr const char* kStundenplanbox = "stundenplanbox";
inline constexpr const char* kTerminbox = "terminbox";
inline constexpr const char* kVertretungsbox = "vertretungsbox";
inline constexpr const char* kSettingsbox = "settingsbox";
inline constexpr const char* kStundenthemabox = "stundenthemabox";

// Class folder.
inline constexpr const char* kUnterrichtstage = "unterrichtstage";
inline constexpr const char* kTempbox = "tempbox";
inline constexpr const char* kPiecebox = "piecebox";
inline constexpr const char* kPiecebox2 = "piecebox2";
inline constexpr const char* kPieceboxA = "pieceboxA";
inline constexpr const char* kPieceboxB = "pieceboxB";
// The box of the class's information panel; not the settingsbox key of the
// same name (settingskeys::kInfobox).
inline constexpr const char* kInfobox = "infobox";
inline constexpr const char* kNotenbox = "notenbox";
inline constexpr const char* kSchriftlichbox = "schriftlichbox";
inline constexpr const char* kLnwbox = "lnwbox";
inline constexpr const char* kSettingsboxKlasse = "settingsboxKlasse";

} // namespace boxnames

// settingsbox, in each school-year folder.
namespace settingskeys {

// The SchuljahrData record of the open school year.
inline constexpr const char* kSchuljahr = "schuljahr";
// Begin of the first and of the second half-year.
inline constexpr DateTimeKey kHj1{"hj1"};
inline constexpr DateTimeKey kHj2{"hj2"};
// True for the first school year ever made.
inline constexpr BoolKey kErstesSchuljahr{"erstesSchuljahr", false};
// When the last weekly backup began; written as the home screen's start
// time when missing.
inline constexpr DateTimeKey kLastSicherung{"lastSicherung"};
// The day of the last overtime settlement; the substitution page writes now
// less 400 days when it is missing.
inline constexpr DateTimeKey kLastAbrechnung{"lastAbrechnung"};
// "dark" for the dark theme, else light; written as "hell" when missing.
inline constexpr TextKey kTheme{"theme", ""};
// Extra hours per month that count as free, and the months over which
// overtime is offset by time off (the substitution page's window); both are
// chosen from lists of 1 to 7.
inline constexpr IntKey kMehrarbeitfreibetrag{"mehrarbeitfreibetrag", 3, {1, 7}};
inline constexpr IntKey kMehrarbeitfreizeitausgleich{"mehrarbeitfreizeitausgleich", 3, {1, 7}};
// The home screen's background picture.
inline constexpr TextKey kBackPic{"backPic", ""};
// False once the appointment hint was dismissed.
inline constexpr BoolKey kTerminFirstTime{"terminFirstTime", true};
// The appointment list shows this week's appointments (true, and while
// missing) or all of them (false).
inline constexpr BoolKey kTerminArt{"terminArt", true};
// False once the guided tour was seen.
inline constexpr BoolKey kFirstStartHome{"firstStartHome", true};
// What the information panel shows ("analog", "digital", "facts", "quotes",
// "leer"); written as "analog" when missing. Not the class box of the same
// name (boxnames::kInfobox).
inline constexpr TextKey kInfobox{"infobox", ""};
inline constexpr BoolKey kKlassenZeigen{"klassenZeigen", true};
// True once a class was opened from its tile (the overview's hint then goes).
inline constexpr BoolKey kKlasseAngeschaut{"klasseAngeschaut", false};
// The display switches of the timetable: times, rooms, breaks, class colours.
inline constexpr BoolKey kZeitZeigen{"zeitZeigen", true};
inline constexpr BoolKey kRaumeZeigen{"raumeZeigen", true};
inline constexpr BoolKey kPauseZeigen{"pauseZeigen", true};
inline constexpr BoolKey kStundenplanFarbe{"stundenplanFarbe", true};
// The appointment suggestions terminOption1 .. terminOption6.
inline constexpr int kTerminOptionen = 6;
inline std::string terminOption(int number)
{
    return "terminOption" + std::to_string(number);
}

} // namespace settingskeys

// settingsboxKlasse, in each class folder.
namespace klassekeys {

// The KlasseData record of the open class and its id, written at every opening.
inline constexpr const char* kKlasse = "klasse";
inline constexpr TextKey kKlassenID{"klassenID", ""};
// Deactivated pupils are listed too (set in the per-class settings).
inline constexpr BoolKey kZeigeDeaktivierte{"zeigeDeaktivierte", false};
// The pupil table and the checklist: the option menu shown, the text size
// (20 to 50) and compact rows.
inline constexpr BoolKey kSchuelerMenu{"schuelerMenu", true};
inline constexpr DoubleKey kSchuelerFontSize{"schuelerFontSize", 35.0, {20, 50}};
inline constexpr BoolKey kSchuelerKompakt{"schuelerKompakt", false};
// The points grids: the entry direction (true: down the pupil rows), the
// table's text size (20 to 50) and compact rows.
inline constexpr BoolKey kPunkteGeheNachUnten{"punkteGeheNachUnten", false};
inline constexpr DoubleKey kEinzelpunkteFontSize{"einzelpunkteFontSize", 35.0, {20, 50}};
inline constexpr BoolKey kEinzelpunkteKompakt{"einzelpunkteKompakt", false};
// The pupil table's columns "Klasse", "Geburt" and "Mail".
inline constexpr BoolKey kKlasseZeigen{"klasseZeigen", true};
inline constexpr BoolKey kGeburtZeigen{"geburtZeigen", true};
inline constexpr BoolKey kMailZeigen{"mailZeigen", true};
// The checklist: the date beside each tick; missing pupils highlighted.
inline constexpr BoolKey kChecklisteDatum{"checklisteDatum", false};
inline constexpr BoolKey kChecklisteHervorhebung{"checklisteHervorhebung", true};
// The labels of the checklist's four columns (the seating plan's tap modes 8 to 11).
inline constexpr TextKey kChecklistLabels[4] = {
    {"text8", "Abgabe SA"}, {"text9", "Abgabe Test"}, {"text10", "Checklist A"}, {"text11", "Checklist B"}};

// Begin of the school year's first and second half-year, written at every
// opening of the class.
inline constexpr DateTimeKey kHj1{"hj1"};
inline constexpr DateTimeKey kHj2{"hj2"};
// The class's own begin of the second half-year; hj2 counts while unset.
inline constexpr DateTimeKey kStartHj2{"starthj2"};
// The shown half-year: 1 the first, 2 the second, anything else both.
inline constexpr IntKey kHjZeigen{"hjZeigen", 0};
// Grades are points 0 to 15. The rules of the 1 to 6 scale apply only while
// it is stored as false.
inline constexpr BoolKey kOberstufe{"oberstufe", true};
// Numbering styles of tasks (1 "1, 2, 3", 2 "I, II, III", 3 "A, B, C") and
// of subtasks (1 "a) b) c)", 2 "1, 2, 3", 3 "i, ii, iii", 4 "I, II, III",
// 5 "A, B, C"); 1 while unset.
inline constexpr IntKey kDarstellungAufgabe1{"darstellungAufgabe1", 1};
inline constexpr IntKey kDarstellungAufgabe2{"darstellungAufgabe2", 1};
// The seating plan shown now: 1 the main plan, 2 the second room, 3 room A,
// 4 room B (anything else counts as 1).
inline constexpr IntKey kRaumSitzplan{"raumSitzplan", 1};
// The seat-tile size of the plans on screen in pixels (0 while no plan was
// laid out) and the main plan's scale factors of it.
inline constexpr DoubleKey kPieceHeight{"pieceHeight", 0.0};
inline constexpr DoubleKey kPieceWidth{"pieceWidth", 0.0};
inline constexpr DoubleKey kKachelFaktorHeight{"kachelFaktorHeight", 1.0};
inline constexpr DoubleKey kKachelFaktorWidth{"kachelFaktorWidth", 1.0};
// True: no hint after an assessment was saved (written false when missing).
inline constexpr BoolKey kLnwCheckbox{"lnwCheckbox", false};
// The day last picked for a grade or an assessment, at local midnight.
inline constexpr DateTimeKey kLastNotenEintragDatum{"LastNotenEintragDatum"};
// The class's default grading key: sixteen shares, element n the lowest
// share of the total points that earns n points.
inline constexpr const char* kSchluessel = "schluessel";
// The points grids and the key pages: the option bar shown (one flag for
// both and the grade book) and the key pages' text size (20 to 40).
inline constexpr BoolKey kNotenMenu{"notenMenu", true};
inline constexpr DoubleKey kSchluesselFontSize{"schluesselFontSize", 35.0, {20, 40}};
// Per assessment: false until the make-up fields were first prepared; true
// once its tasks (or its exam parts) were set in their dialog.
inline std::string lnwVorbereitetKey(const QString& lnwID)
{
    return "lnw_" + lnwID.toStdString();
}
inline std::string bepunktungFestgelegtKey(const QString& lnwID)
{
    return lnwID.toStdString() + "_bepunktung_festgelegt";
}
inline std::string bepunktungFsFestgelegtKey(const QString& lnwID)
{
    return lnwID.toStdString() + "_bepunktung_fs_festgelegt";
}

// The grade book's column counts per half-year and kind of grade ("anzahlSa_hj1",
// "anzahlUB_hj2", ..., and their "_nb" copies of one pupil's sheet), written
// as the most grades of one pupil: at most one column per lesson of a year.
inline constexpr StoredRange<qint64> kNotenSpalten{0, 400};

// The lesson day chosen in the class hub (local midnight).
inline constexpr DateTimeKey kDatum{"datum"};
// The seating plan's tap mode; 13 is the impression mode.
inline constexpr IntKey kGedrueckt{"gedrueckt", 0};
inline constexpr int kGedruecktEinschaetzung = 13;
// 1 for a language subject, else 0.
inline constexpr IntKey kIsSprache{"isSprache", 0};
// The category of the last new oral grade (1 quick grade, 2 observation,
// 3 oral test, 4 presentation, 5 product): the start of the next one.
inline constexpr IntKey kRadioNote{"radioNote", 1, {1, 5}};
// The quick grade page shows the description of the chosen level.
inline constexpr BoolKey kNotenBeschreibungZeigen{"notenBeschreibungZeigen", true};

// The oral grading key: the maximum of each rating criterion, with the
// class default written while it is missing, by category in criterion
// order (observation criterion 6 counts in language subjects only; the
// first oral-test value is the weighting's maximum, outside the ratio).
inline constexpr DoubleKey kUBlangKatVal[6] = {{"UBlang_katVal1", 10}, {"UBlang_katVal2", 4}, {"UBlang_katVal3", 4},
                                               {"UBlang_katVal4", 4},  {"UBlang_katVal5", 4}, {"UBlang_katVal6", 10}};
inline constexpr DoubleKey kAbfrageKatVal[5] = {{"Abfrage_katVal1", 1},
                                                {"Abfrage_katVal2", 5},
                                                {"Abfrage_katVal3", 5},
                                                {"Abfrage_katVal4", 5},
                                                {"Abfrage_katVal5", 5}};
inline constexpr DoubleKey kReferatKatVal[5] = {{"Referat_katVal1", 10},
                                                {"Referat_katVal2", 5},
                                                {"Referat_katVal3", 5},
                                                {"Referat_katVal4", 5},
                                                {"Referat_katVal5", 5}};
inline constexpr DoubleKey kProduktKatVal[5] = {{"Produkt_katVal1", 10},
                                                {"Produkt_katVal2", 5},
                                                {"Produkt_katVal3", 5},
                                                {"Produkt_katVal4", 5},
                                                {"Produkt_katVal5", 5}};
// The percentage from which grade n (index n - 1) is given; below the last one grade 6.
inline constexpr DoubleKey kProzentKatVal[5] = {{"Prozent_katVal1", 85},
                                                {"Prozent_katVal2", 70},
                                                {"Prozent_katVal3", 55},
                                                {"Prozent_katVal4", 40},
                                                {"Prozent_katVal5", 20}};
// The percentage from which p points are given (index p).
inline constexpr DoubleKey kProzentKatValOS[16] = {
    {"Prozent_katValOS0", 0},   {"Prozent_katValOS1", 20},  {"Prozent_katValOS2", 25},  {"Prozent_katValOS3", 30},
    {"Prozent_katValOS4", 35},  {"Prozent_katValOS5", 40},  {"Prozent_katValOS6", 50},  {"Prozent_katValOS7", 55},
    {"Prozent_katValOS8", 60},  {"Prozent_katValOS9", 65},  {"Prozent_katValOS10", 70}, {"Prozent_katValOS11", 75},
    {"Prozent_katValOS12", 80}, {"Prozent_katValOS13", 85}, {"Prozent_katValOS14", 90}, {"Prozent_katValOS15", 95}};
// Whether the pupil's reminder list also shows open missing homework,
// consequences and measures.
inline constexpr BoolKey kErinnerungHA{"erinnerungHA", true};
inline constexpr BoolKey kErinnerungKon{"erinnerungKon", true};
inline constexpr BoolKey kErinnerungMass{"erinnerungMass", true};
// The labels of the consequence options 1 to 5 and of the measure options
// 1 to 4 (written with these defaults when their dialog opens).
inline constexpr TextKey kKonsequenz[5] = {{"konsequenz1", "halbe Seite"},
                                           {"konsequenz2", "ganze Seite"},
                                           {"konsequenz3", "Referat"},
                                           {"konsequenz4", "Sozialarbeit"},
                                           {"konsequenz5", "Sonstiges"}};
inline constexpr TextKey kMassnahme[4] = {
    {"massnahme1", "Hinweis"}, {"massnahme2", "Nacharbeit"}, {"massnahme3", "Verweis"}, {"massnahme4", "Sonstiges"}};
// The make-up work of a measure: its weekday (1 Monday ... 7 Sunday) and its
// time of day (only hour and minute count; 13:45 while unset).
inline constexpr IntKey kNacharbeitstag{"nacharbeitstag", 5};
inline constexpr DateTimeKey kNacharbeitszeit{"nacharbeitszeit"};

} // namespace klassekeys

// tempbox, in each class folder: the scratch values of the oral grade
// dialog while the teacher works. They stay after the dialog closes; the
// next dialog's pages overwrite the ones they use.
namespace tempkeys {

// The weight last chosen for an impression.
inline constexpr DoubleKey kGewichtEinschaetzung{"gewichtEinschaetzung", 1.0};
// The quick grade page: grade 1 to 6 with its tendency, or 0 to 15 points.
inline constexpr const char* kSchnelleNote = "schnelleNote";
inline constexpr const char* kSchnelleNoteTendenz = "schnelleNote_tendenz";
inline constexpr const char* kSchnellePunkte = "schnellePunkte";
// True: criterion n (1 to 6) is switched off and left out of the grade.
inline std::string active(int n)
{
    return "active_" + std::to_string(n);
}
// False: the slider of criterion n was moved since its page opened, so an
// edited grade takes the new rating instead of the stored one.
inline std::string wasdragged(int n)
{
    return "wasdragged" + std::to_string(n);
}
// The ratings of the criteria, by category in criterion order; the
// observation's criterion 6 (language subjects) comes last, the oral
// test's criterion 1 is the weighting between reproduction and transfer (0 to 2).
inline constexpr const char* kBeobachtung[6] = {"BeobachtungQualitaet",    "BeobachtungEffektivitaet",
                                                "BeobachtungKontinuitaet", "BeobachtungFachsprache",
                                                "BeobachtungHausaufgabe",  "BeobachtungQualitaet1"};
inline constexpr const char* kAbfrage[5] = {"BeobachtungAbfrageGewichtung", "BeobachtungAbfrageReproduktion",
                                            "BeobachtungAbfrageTransfer", "BeobachtungAbfrageSprache",
                                            "BeobachtungAbfrageGesamteindruck"};
inline constexpr const char* kReferat[5] = {"ReferatInhalt", "ReferatStruktur", "ReferatSprache",
                                            "ReferatVisualisierung", "ReferatGesamteindruck"};
inline constexpr const char* kProdukt[5] = {"ProduktKriterien", "ProduktUmsetzung", "ProduktKreativitaet",
                                            "ProduktTermin", "ProduktGesamteindruck"};

} // namespace tempkeys

// pfadbox (school year) and pfadboxStart (root): where the program is.
namespace pfadkeys {

// The root data folder.
inline constexpr TextKey kRoot{"root", ""};
// The key of the open (pfadbox) or last opened (pfadboxStart) school year.
inline constexpr TextKey kAktSchuljahr{"aktSchuljahr", ""};
// The klassenID of the open class (pfadbox only).
inline constexpr TextKey kAktKlasse{"aktKlasse", ""};

} // namespace pfadkeys

} // namespace kobrix
