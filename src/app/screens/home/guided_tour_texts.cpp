/*
 * Holds the tour's wording as lists of styled runs and hands them out by step number. The lists
 * are built on the first request and then shared by reference. The runs are joined without
 * separators, both in the card and in tourCardText(), so every space, line break and blank line
 * must stand in the texts themselves. A list's index has to match the hole and the card placement
 * of the same step in the geometry functions.
 */
#include "screens/home/guided_tour_texts.h"

#include "screens/home/guided_tour_geometry.h"

#include <array>

namespace kobrix {

namespace {

using C = TourRun::Colour;

TourRun r(const char* text, int weight, C colour = C::Black)
{
    // The literals hold umlauts, so they are read as UTF-8.
    return TourRun{QString::fromUtf8(text), weight, colour};
}

std::array<std::vector<TourRun>, kTourSteps> makeRuns()
{
    // Sized by kTourSteps: a step added there without a list here would show a card without text.
    std::array<std::vector<TourRun>, kTourSteps> runs;
    // The breaks at the start and the end make empty lines, which add to the card's height above
    // and below the text.
    runs[0] = {
        r("\nHerzlich Willkommen bei kobrix, deiner digitalen Unterrichtsverwaltung!\n\n", 700, C::Primary),
        r("Du befindest dich gerade in der \"Zentrale\" der App, der Stundenplan-Ansicht.\nHier kannst du deine "
          "Klassen anlegen, sowie Termine und den Stundenplan verwalten.\nDu gelangst von hier aus auch in die "
          "Unterrichtsansicht deiner Klassen.\n\nGanz unten findest du mehrere Tabs mit weiteren nützlichen "
          "Funktionen!",
          400),
        r("\n\nErfahre in wenigen Schritten, was hier wichtig ist. \nDu kannst mit dem Button unten rechts "
          "navigieren.\n\n ",
          600),
    };
    runs[1] = {
        r("Hier werden in farbigen Kacheln die Unterrichte aller Klassen angezeigt, die du angelegt hast.\n\n", 400),
        r("Doppelklick: ", 600),
        r("  Bearbeite die Daten zum Unterricht\n", 400),
        r("Klick: ", 600),
        r("Wechsle in die Unterrichtsansicht der Klasse", 400),
    };
    // This step's card has a fixed height of 0.22 of the window's, so a longer text is cut off
    // instead of enlarging the card.
    runs[2] = {
        r("Im Stundenplan kannst du die Unterrichte, die du angelegt hast, eintragen.\n\n", 400),
        r("Doppelklick auf die gewünschte Stunde: \n", 600),
        r("> Wähle aus, was in dieser Stunde stattfindet.", 400),
    };
    runs[3] = {
        r("Gestalte den Stundenplan nach deinen Wünschen!", 400, C::Default),
    };
    runs[4] = {
        r("Erinnerungen und Termine\n\nDenk dran:", 600),
        r("  alle eingetragenen Termine werden angezeigt.\n", 400),
        r("Wochentermine: ", 600),
        r("  nur Termine der aktuellen Woche werden gezeigt.", 400),
        r("\n\nTermin anlegen:", 600),
        r("  Klicke auf das kleine \"+\" oben rechts", 400),
    };
    // The blank line before an entry sits sometimes at the start of its heading and sometimes at
    // the end of the run before; moving or removing an entry has to take its breaks along.
    runs[5] = {
        r("Auswahlmenü\n\n", 600),
        r("neuer Unterricht: ", 600),
        r(" erstelle deine Klassen\n", 400),
        r("\nVertretung: ", 600),
        r(" \ndokumentiere Vertretungsstunden und Entfall, um abrechnen zu können.\n", 400),
        r("\nEinstellungen: ", 600),
        r(" \npasse die Software nach deinen Wünschen an.", 400),
        r("\n\nSicherung: ", 600),
        r(" \nführe (verschlüsselte) Backups durch", 400),
        r("\n\nInformation: ", 600),
        r(" \nführt dich wieder zu diesem Rundgang, in dem du dich gerade befindest.", 400),
    };
    runs[6] = {
        r("Hauptmenü\n\n", 600),
        r("Unterrichtszeiten festlegen\n", 600),
        r("von wann bis wann gehen die Stunden deiner Schule?", 400),
        r("\n\nSchuljahr wechseln", 600),
        r("\nWechsle in ein anderes Schuljahr.\n", 400),
    };
    // The card grows downwards with this text, from 0.21 of the window height towards the hole at
    // 0.9. At a height of 800 that leaves 720 - 168 = 552 before it covers the tabs it explains.
    runs[7] = {
        r("Tabs - Ansicht wechseln\n\n", 600),
        r("Stundenplan: ", 600),
        r(" \"Zentrale\" der App. Hier bist du gerade.", 400),
        r("\n\nWochenplanung", 600),
        r("\nTrage die Stundenthemen ein. Diese werden dann z.B. mit Noteneinträgen automatisch verknüpft.\nTrage "
          "zuvor deine Stunden im Stundenplan ein!",
          400),
        r("\n\nWochenbericht", 600),
        r("\nZeigt dir alle Klassenbucheinträge einer Woche - von allen Klassen!\nz.B. um am Freitag alle "
          "nachzureichenden HA, Zusatzaufgaben, ... zu checken",
          400),
        r("\n\nVertretungsstunden", 600),
        r("\nÜberblick über alle geleisteten Vertretungen. \nAutomatisierte Berechnung vergütungsfähiger Stunden", 400),
    };
    return runs;
}

} // namespace

const std::vector<TourRun>& tourCardRuns(int step)
{
    // Both statics live until the program ends, so the returned reference stays valid; kNone gives
    // steps outside the range, such as -1, something to refer to.
    static const std::array<std::vector<TourRun>, kTourSteps> kRuns = makeRuns();
    static const std::vector<TourRun> kNone;
    return step >= 0 && step < kTourSteps ? kRuns[std::size_t(step)] : kNone;
}

QString tourCardText(int step)
{
    QString text;
    for (const TourRun& run : tourCardRuns(step))
        text += run.text;
    return text;
}

QString tourButtonText(int step)
{
    // Any step but the last gets "weiter >", also -1.
    return step == kTourSteps - 1 ? QStringLiteral("fertig") : QStringLiteral("weiter >");
}

} // namespace kobrix
