/*
 * Holds one constant row per register kind or tap mode and answers lookups by code. Label, colour,
 * title, tap actions and tint all come from that row, while the default colour comes from the
 * styles table. The grouping helpers work on the code alone and let kinds 6 and 7 count as one.
 */
#include "models/klassenbuch/klassenbuch_arten.h"

#include "styles/klassenbuch_farben.h"

#include <array>

namespace kobrix::klassenbuch {

namespace {

using enum TapAktion;

// The table lives as long as the process, so spans and row pointers into it stay valid. A row's
// position is no substitute for its code: 18 is followed by 44.
constexpr std::array<Art, 20> kArten{{
    {0, nullptr, "", nullptr, "", Erinnerungen, Erinnerungen, Toenung::Keine},
    {1, "text1", "abwesend", "color1", "Fehltage", EintragSchreiben, Auswahl, Toenung::Blau},
    {2, "text2", "zu spät", "color2", "Verspätung", Verspaetung, Auswahl, Toenung::Blau},
    {3, "text3", "Joker", "color3", "Joker", EintragSchreiben, Auswahl, Toenung::Blau},
    {4, "text4", "Hausaufgabe", "color4", "fehlende Hausaufgabe", EintragSchreiben, Auswahl, Toenung::Bernstein},
    {5, "text5", "Material", "color5", "fehlendes Material", EintragSchreiben, Auswahl, Toenung::Bernstein},
    {6, "text6", "Konsequenz", "color6", "Fehlverhalten", Konsequenz, Loeschen, Toenung::Orange},
    {7, "text7", "Maßnahme", "color7", "Fehlverhalten", Massnahme, Loeschen, Toenung::Orange},
    {8, "text8", "Abgabe SA", "color8", "", PupilMarke, PupilMarke, Toenung::Keine},
    {9, "text9", "Abgabe Test", "color9", "", PupilMarke, PupilMarke, Toenung::Keine},
    {10, "text10", "Checklist A", "color10", "", PupilMarke, PupilMarke, Toenung::Keine},
    {11, "text11", "Checklist B", "color11", "", PupilMarke, PupilMarke, Toenung::Keine},
    {12, "text12", "Note", "color12", "", Note, Note, Toenung::Keine},
    {13, "text13", "Einschätzung", "color13", "", Einschaetzung, Einschaetzung, Toenung::Keine},
    {14, nullptr, "Hervorheben", nullptr, "", PupilMarke, PupilMarke, Toenung::Keine},
    {15, nullptr, "Zufall", nullptr, "", Nichts, Nichts, Toenung::Keine},
    // In the editing mode the seating plan edits its seats and never taps.
    {16, nullptr, "Sitzplan \nbearbeiten", nullptr, "", Nichts, Nichts, Toenung::Keine},
    {17, nullptr, "Details", nullptr, "", Details, Details, Toenung::Keine},
    {18, "text18", "Störung", "color18", "Störung des Unterrichts", EintragSchreiben, Auswahl, Toenung::Orange},
    {44, nullptr, "Erinnerung", nullptr, "", Erinnerungen, Erinnerungen, Toenung::Keine},
}};

} // namespace

std::span<const Art> arten()
{
    return kArten;
}

const Art* art(qint64 code)
{
    // Searches by code because the codes have a gap; callers must expect nullptr for an unknown
    // one.
    for (const Art& a : kArten)
        if (a.code == code)
            return &a;
    return nullptr;
}

QRgb standardFarbe(const Art& art)
{
    // A row without a default colour gives 0, which as a QRgb is fully transparent black.
    return klassenbuchStandardFarbe(art.code).value_or(0);
}

bool istEinfacheArt(qint64 code)
{
    return (code >= 1 && code <= 5) || code == 18;
}

qint64 gruppeVon(qint64 code)
{
    return code == 7 ? 6 : code;
}

bool inGruppe(qint64 code, qint64 gruppe)
{
    // Both sides are mapped first, so either 6 or 7 may name the group: (7, 6) and (6, 7) both
    // match.
    return gruppeVon(code) == gruppeVon(gruppe);
}

QString titel(qint64 code)
{
    const Art* a = art(code);
    // Titles such as "Verspätung" are UTF-8 bytes and need fromUtf8. An unknown code gives an
    // empty string, like a row without a title.
    return a ? QString::fromUtf8(a->titel) : QString();
}

} // namespace kobrix::klassenbuch
