/*
 * Turns the state of an EinzelpunkteModel and a key into the texts and rows of the exam-part
 * results, without writing anything back. The rows for BE carry the sum and the count, and
 * schnittText divides them only when the text is needed. Where a grade or mean is missing the text
 * is a dash, and without a key there are no key rows.
 */
#include "models/lnw/pruefungsteile_werte.h"

#include "models/grades/noten_zahlen.h"
#include "models/lnw/note_aus_punkten.h"

namespace kobrix {

using notenzahlen::rundeGanz;

QString pruefungsteilArt(double art)
{
    switch (rundeGanz(art)) {
    case 1:
        return QStringLiteral("Schreibaufgabe");
    case 2:
        return QStringLiteral("Hörverstehen");
    case 3:
        return QStringLiteral("Textproduktion");
    default:
        return QStringLiteral("Sprachmittlung");
    }
}

QString wertungsZeile(double inhaltprozent)
{
    // The two shares need not add up to 100: a content share of 0.625 gives 63 and 38.
    return QStringLiteral("Wertung für Aufgaben mit Teilnoten:    Inhalt %1%  -  Sprache %2%\n")
        .arg(rundeGanz(inhaltprozent * 100))
        .arg(rundeGanz((1 - inhaltprozent) * 100));
}

QString pruefungsNoteText(const EinzelpunkteModel& model, qint64 sid, bool gespeichert)
{
    const auto e = model.eintrag(sid);
    if (gespeichert) {
        const qint64 note = e ? e->note.value_or(-1) : -1;
        return note < 0 ? QStringLiteral("-") : getMitNull(note, model.oberstufe());
    }
    // The grade is computed now, but its tendency is read from the entry, so the two fit together
    // only while the stored tendency stems from the same points.
    const auto note = model.gesamtNoteBerechnen(sid);
    // The tendency belongs to a grade: "-" stands alone.
    if (!note)
        return QStringLiteral("-");
    return getMitNull(note->note, model.oberstufe()) + (e ? e->tendenz.value_or(QString()) : QString());
}

QString PruefungsteilZeile::gewichtText() const
{
    return QStringLiteral("    %1%").arg(gewichtProzent);
}

QString PruefungsteilZeile::schnittText() const
{
    if (be) {
        if (!beSchnitt)
            return QStringLiteral("-");
        // Tenths of a BE straight from the sum, rounded once.
        const qint64 zehntel = notenzahlen::teileGerundet(beSchnitt->zaehler, beSchnitt->nenner * 10);
        // A sum of 4500 hundredths over 2 entries is 4500 / 20 = 225 tenths, shown as "22.5"; a
        // maximum of 3000 hundredths is shown as "30".
        return QStringLiteral("%1.%2 / %3 BE").arg(zehntel / 10).arg(zehntel % 10).arg(punkteText(maximum));
    }
    if (!teilnotenSchnitt)
        return QStringLiteral("-");
    return QStringLiteral("Ø ") + notenzahlen::zweiStellen(teilnotenSchnitt);
}

std::vector<PruefungsteilZeile> pruefungsteilZeilen(const EinzelpunkteModel& model)
{
    std::vector<PruefungsteilZeile> zeilen;
    const NumberGrid& liste = model.liste();
    for (int i = 0; i < liste.size(); ++i) {
        // A part holds its weight, its maximum and its kind, in that order. A shorter list is
        // accepted: a missing weight counts as 0, a missing maximum makes the part one with
        // partial grades, and a missing kind is named "Sprachmittlung".
        const NumberList& teil = liste[i];
        PruefungsteilZeile z;
        z.bezeichnung = QString::number(i + 1) + QStringLiteral(". ") + pruefungsteilArt(teil.size() > 2 ? teil[2] : 0);
        z.gewichtProzent = rundeGanz(teil.isEmpty() ? 0 : teil[0] * 100);
        const double maximum = teil.size() > 1 ? teil[1] : -1;
        z.be = maximum >= 0;
        if (z.be) {
            z.maximum = notenzahlen::hundertstel(maximum);
            // With no counted entry beSchnitt stays empty, which keeps a denominator of 0 away
            // from schnittText.
            const auto [summe, anzahl] = model.beSumme(i);
            if (anzahl > 0)
                z.beSchnitt = Bruch{summe, anzahl};
        } else {
            z.teilnotenSchnitt = model.berechneTeilnotenSchnitt(i);
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

std::vector<BeSchluesselZeile> beSchluesselZeilen(const NumberList* schluessel, bool oberstufe)
{
    std::vector<BeSchluesselZeile> zeilen;
    if (!schluessel)
        return zeilen;
    const auto prozent = [schluessel](int index) {
        return QStringLiteral(" ≥ %1%   ").arg(schwelleHundertstel(*schluessel, index).value_or(0));
    };
    if (oberstufe) {
        for (int n = 15; n >= 1; --n)
            zeilen.push_back({QStringLiteral("  ") + getMitNull(n, true), prozent(n)});
        return zeilen;
    }
    // 16 - 3 * g yields 13, 10, 7, 4 and 1, the same indices the grading uses in
    // note_aus_punkten.cpp. Both places must change together, or the pages show other thresholds
    // than those applied.
    for (int g = 1; g <= 5; ++g)
        zeilen.push_back({QStringLiteral("  ") + QString::number(g), prozent(16 - 3 * g)});
    zeilen.push_back({QStringLiteral("  6"), QStringLiteral(" ≥ 0%")});
    return zeilen;
}

} // namespace kobrix
