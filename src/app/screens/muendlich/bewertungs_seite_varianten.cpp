/*
 * Holds the texts, keys and fallback maxima of the rating pages as constant tables and picks the
 * one that fits a category and a language flag. BewertungsSeite keeps only a reference to its
 * table, so the tables stand at namespace scope and outlive the widgets built on them. A criterion
 * is tied to its slider, rating and setting by its number and its keys, while its place in the
 * list decides where its panel stands. Both observation tables copy the same entry for criterion
 * 1, which is therefore defined ahead of them.
 */
#include "screens/muendlich/bewertungs_seite_varianten.h"

#include "models/grades/muendl_berechnung.h"

namespace kobrix::bewertung {

namespace {

// Marks a text as written out in the table: the string beside it is the wording itself, as with
// "Mitarbeit" and its three levels. Flag and strings have to change together, or a German phrase
// would be taken for a lookup key.
constexpr bool kFest = false;
// Marks a string as a key, so "u6" or "dim6wenig" is looked up in the set named by the page's
// texte. Title and levels carry separate flags, but a table with TextSatz::Keiner has no set to
// look in and must use kFest for both, as kReferat and kProdukt do.
constexpr bool kSatz = true;

// Criterion 1 of both observation pages, from their text sets.
const Kriterium kQualitaet{
    .n = 1,
    .titel = "u1",
    .titelAusSatz = kSatz,
    .blanks = 0,
    .stufen = {"dim1wenig", "dim1mittel", "dim1hoch"},
    .stufenAusSatz = kSatz,
    .bewertung = "BeobachtungQualitaet",
    .maximum = {"UBlang_katVal1", 10},
    .gruen = false,
    .schaltbar = true,
};

} // namespace

// Mixes both kinds of text: criterion 1 takes its title and levels from the Beobachtung set,
// criteria 2 to 5 have theirs written here. With one criterion in the first row the remaining four
// fill two pairs, 2 with 3 and 4 with 5. The fallback maxima are 10 for criterion 1 and 2 for the
// others, and they apply only where the class setting gives no value. As the panels can be
// switched off one by one, n must stay unique within the list: it selects the active_ flag, and a
// repeated number would tie two panels to one switch state.
const Variante kUBlangg{
    .name = "UBlanggWidget",
    .kategorie = muendlich::kBeobachtung,
    .texte = TextSatz::Beobachtung,
    .ersteReihe = 1,
    .kriterien =
        {
            kQualitaet,
            {
                .n = 2,
                .titel = "Arbeitsweise",
                .titelAusSatz = kFest,
                .blanks = 13,
                .stufen = {"teils unaufmerksam, wenig zielstrebig", "meist aufmerksam und konzentriert",
                           "sehr konzentriert, zielstrebig, selbständig"},
                .stufenAusSatz = kFest,
                .bewertung = "BeobachtungEffektivitaet",
                .maximum = {"UBlang_katVal2", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 3,
                .titel = "Mitarbeit",
                .titelAusSatz = kFest,
                .blanks = 15,
                .stufen = {"keine/seltene freiwillige Mitarbeit", "relativ regelmäßige  Mitarbeit",
                           "sehr häufige freiwillige Mitarbeit"},
                .stufenAusSatz = kFest,
                .bewertung = "BeobachtungKontinuitaet",
                .maximum = {"UBlang_katVal3", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 4,
                .titel = "Fachsprache",
                .titelAusSatz = kFest,
                .blanks = 5,
                .stufen = {"kaum Fachsprache, mäßiger Ausdruck", "angemessene Darstellung",
                           "klarer, differenzierter Ausdruck, sichere Fachsprache"},
                .stufenAusSatz = kFest,
                .bewertung = "BeobachtungFachsprache",
                .maximum = {"UBlang_katVal4", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 5,
                .titel = "Vorbereitung",
                .titelAusSatz = kFest,
                .blanks = 14,
                .stufen = {"häufig unvorbereitet, fehlende HA, Material", "in der Regel vorbereitet",
                           "stets vollständig vorbereitet"},
                .stufenAusSatz = kFest,
                .bewertung = "BeobachtungHausaufgabe",
                .maximum = {"UBlang_katVal5", 2},
                .gruen = true,
                .schaltbar = true,
            },
        },
    .bemerkung = "Bemerkung",
    .bemerkungZeilen = 3,
    .flacheKnoepfe = true,
};

// Differs from kUBlangg by a sixth criterion and by taking the wording of criteria 2 to 5 from its
// text set as well. Criteria 1 to 5 keep the same tempbox and setting keys as there, so a key
// renamed in one table has to be renamed in the other. The list runs 1, 6, 2, 3, 4, 5: with two
// criteria in the first row, 1 and 6 stand side by side, then 2 with 3 and 4 with 5. Number 6 in
// second place is intended by the layout, since n names the stored field and not the position.
const Variante kUBlanggSprache{
    .name = "UBlanggSpracheWidget",
    .kategorie = muendlich::kBeobachtung,
    .texte = TextSatz::BeobachtungSprache,
    .ersteReihe = 2,
    .kriterien =
        {
            kQualitaet,
            {
                .n = 6,
                .titel = "u6",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {"dim6wenig", "dim6mittel", "dim6hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungQualitaet1",
                .maximum = {"UBlang_katVal6", 10},
                .gruen = false,
                .schaltbar = true,
            },
            {
                .n = 2,
                .titel = "u2",
                .titelAusSatz = kSatz,
                .blanks = 14,
                .stufen = {"dim2wenig", "dim2mittel", "dim2hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungEffektivitaet",
                .maximum = {"UBlang_katVal2", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 3,
                .titel = "u3",
                .titelAusSatz = kSatz,
                .blanks = 14,
                .stufen = {"dim3wenig", "dim3mittel", "dim3hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungKontinuitaet",
                .maximum = {"UBlang_katVal3", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 4,
                .titel = "u4",
                .titelAusSatz = kSatz,
                .blanks = 14,
                .stufen = {"dim4wenig", "dim4mittel", "dim4hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungFachsprache",
                .maximum = {"UBlang_katVal4", 2},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 5,
                .titel = "u5",
                .titelAusSatz = kSatz,
                .blanks = 14,
                .stufen = {"dim5wenig", "dim5mittel", "dim5hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungHausaufgabe",
                .maximum = {"UBlang_katVal5", 2},
                .gruen = true,
                .schaltbar = true,
            },
        },
    .bemerkung = "Bemerkung",
    .bemerkungZeilen = 3,
    .flacheKnoepfe = true,
};

// Criterion 1 is the weighting and not a rated quality, so its three levels are null and code that
// shows level texts has to check for that before making a string of them. This shifts the level
// keys by one against n: criterion 2 reads dim1wenig to dim1hoch and criterion 5 reads dim4wenig
// to dim4hoch, whereas the title keys u2 to u5 and the settings Abfrage_katVal2 to Abfrage_katVal5
// follow n. None of the five can be switched off. The first row holds the weighting alone,
// followed by the pairs 2 with 3 and 4 with 5.
const Variante kAbfrage{
    .name = "AbfrageWidget",
    .kategorie = muendlich::kAbfrage,
    .texte = TextSatz::Abfrage,
    .ersteReihe = 1,
    .kriterien =
        {
            {
                .n = 1,
                .titel = "u1",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {nullptr, nullptr, nullptr},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungAbfrageGewichtung",
                .maximum = {"", 2.0},
                .gruen = false,
                .schaltbar = false,
                .gewichtung = true,
            },
            {
                .n = 2,
                .titel = "u2",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {"dim1wenig", "dim1mittel", "dim1hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungAbfrageReproduktion",
                .maximum = {"Abfrage_katVal2", 4},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 3,
                .titel = "u3",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {"dim2wenig", "dim2mittel", "dim2hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungAbfrageTransfer",
                .maximum = {"Abfrage_katVal3", 10},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 4,
                .titel = "u4",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {"dim3wenig", "dim3mittel", "dim3hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungAbfrageSprache",
                .maximum = {"Abfrage_katVal4", 4},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 5,
                .titel = "u5",
                .titelAusSatz = kSatz,
                .blanks = 0,
                .stufen = {"dim4wenig", "dim4mittel", "dim4hoch"},
                .stufenAusSatz = kSatz,
                .bewertung = "BeobachtungAbfrageGesamteindruck",
                .maximum = {"Abfrage_katVal5", 4},
                .gruen = true,
                .schaltbar = false,
            },
        },
    .bemerkung = "Bemerkungen / Thema ",
    .bemerkungZeilen = 4,
    .flacheKnoepfe = false,
};

// All wording is fixed, so no text set is needed. The tempbox keys do not follow the titles word
// for word: "Aufwand und Kreativität" is kept under ReferatStruktur and "Organisation und
// Vorbereitung" under ReferatVisualisierung, so go by n and the key when tracing a value, not by
// the title. Criterion 4 is the only one here with a switch. The long level texts are split over
// several literals that the language joins into one string, which is why a piece ends in a blank
// where the next one goes on with a new word.
const Variante kReferat{
    .name = "ReferatWidget",
    .kategorie = muendlich::kReferat,
    .texte = TextSatz::Keiner,
    .ersteReihe = 1,
    .kriterien =
        {
            {
                .n = 1,
                .titel = "Inhalt und Struktur",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"fachlich falsche Informationen, mangelnde Schwerpunktsetzung, wichtige Inhalte fehlen, "
                           "fehlende Quellen",
                           "Im Wesentlichen vollständige inhaltliche Auseinandersetzung, kleinere Mängel, "
                           "Unsicherheiten, fehlerhafte "
                           "Quellen",
                           "Auf den Punkt und treffend geschildert, souveräne Auswahl und Schwerpunktsetzung, fachlich "
                           "ohne Fehler, "
                           "vollständige Quellen"},
                .stufenAusSatz = kFest,
                .bewertung = "ReferatInhalt",
                .maximum = {"Referat_katVal1", 10},
                .gruen = false,
                .schaltbar = false,
            },
            {
                .n = 2,
                .titel = "Aufwand und Kreativität",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"langweilig, uninspirierend, wenig Aufwand", "durchschnittlich",
                           "kreativ, kurzweilig, interessant, aufwändig"},
                .stufenAusSatz = kFest,
                .bewertung = "ReferatStruktur",
                .maximum = {"Referat_katVal2", 4},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 3,
                .titel = "Darbietung und Visualisierung",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"unsicher, mäßiger Medieneinsatz, Sprache mit Mängeln",
                           "Sprache angemessen, Medien sinnvoll",
                           "Vortrag und Ausdruck souverän, hervorragender Medieneinsatz"},
                .stufenAusSatz = kFest,
                .bewertung = "ReferatSprache",
                .maximum = {"Referat_katVal3", 5},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 4,
                .titel = "Organisation und Vorbereitung",
                .titelAusSatz = kFest,
                .blanks = 11,
                .stufen = {"unzuverlässig, teils nicht vorbereitet", "im Wesentlichen vorbereitet und organisiert",
                           "sehr selbständig und vollständig vorbereitet"},
                .stufenAusSatz = kFest,
                .bewertung = "ReferatVisualisierung",
                .maximum = {"Referat_katVal4", 5},
                .gruen = true,
                .schaltbar = true,
            },
            {
                .n = 5,
                .titel = "Gesamteindruck",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"schlechtes Referat", "ganz in Ordnung", "hervorragendes Referat"},
                .stufenAusSatz = kFest,
                .bewertung = "ReferatGesamteindruck",
                .maximum = {"Referat_katVal5", 5},
                .gruen = true,
                .schaltbar = false,
            },
        },
    .bemerkung = "Bemerkung / Thema des Referats",
    .bemerkungZeilen = 3,
    .flacheKnoepfe = false,
};

// Fixed wording throughout and no switches, with a fallback maximum of 10 for criterion 1 and 5
// for the other four. The line break inside the first level text is part of the string and reaches
// whatever shows it. As on the presentation page, a key need not echo its title: "Zuverlässigkeit"
// is kept under ProduktTermin. This table also serves as the answer of varianteFuer for a category
// it has no case for.
const Variante kProdukt{
    .name = "ProduktWidget",
    .kategorie = muendlich::kProdukt,
    .texte = TextSatz::Keiner,
    .ersteReihe = 1,
    .kriterien =
        {
            {
                .n = 1,
                .titel = "Erfüllung der festgelegten Kriterien",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"Zentrale Aspekte nicht umgesetzt, \ngrößere Mängel", "Nicht alle Kriterien voll erfüllt",
                           "Alle Kriterien über die Maßen erfüllt"},
                .stufenAusSatz = kFest,
                .bewertung = "ProduktKriterien",
                .maximum = {"Produkt_katVal1", 10},
                .gruen = false,
                .schaltbar = false,
            },
            {
                .n = 2,
                .titel = "konkrete Umsetzung",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"lieblos, unsauber", "in Ordnung", "sehr sauber, ordentlich, detailliert"},
                .stufenAusSatz = kFest,
                .bewertung = "ProduktUmsetzung",
                .maximum = {"Produkt_katVal2", 5},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 3,
                .titel = "Kreativität",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"unkreativ, langweilig, standard", "teilweise originelle Ansätze",
                           "sehr kreativ und originell"},
                .stufenAusSatz = kFest,
                .bewertung = "ProduktKreativitaet",
                .maximum = {"Produkt_katVal3", 5},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 4,
                .titel = "Zuverlässigkeit",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"keine zuverlässige Arbeitsweise", "weitgehend zuverlässig, mit leichter Unterstützung",
                           "sehr zuverlässig, pünktlich und selbständig"},
                .stufenAusSatz = kFest,
                .bewertung = "ProduktTermin",
                .maximum = {"Produkt_katVal4", 5},
                .gruen = true,
                .schaltbar = false,
            },
            {
                .n = 5,
                .titel = "Gesamteindruck",
                .titelAusSatz = kFest,
                .blanks = 0,
                .stufen = {"nicht zufriedenstellend", "ganz in Ordnung", "hervorragend"},
                .stufenAusSatz = kFest,
                .bewertung = "ProduktGesamteindruck",
                .maximum = {"Produkt_katVal5", 5},
                .gruen = true,
                .schaltbar = false,
            },
        },
    .bemerkung = "Bemerkung",
    .bemerkungZeilen = 3,
    .flacheKnoepfe = false,
};

// Returns a reference to one of the tables above, so nothing is copied and the result stays valid
// while the program runs. The tables hold vectors that are filled at program start, so the
// function must not be called from the static initialisation of another source file, where they
// may still be empty.
const Variante& varianteFuer(int kategorie, int sprache)
{
    // The category is a plain int, so the compiler cannot warn when a new one is left out here.
    switch (kategorie) {
    case muendlich::kBeobachtung:
        // Only the exact value 1 selects the language page; 0, 2 or a negative flag lead to the
        // general one.
        return sprache == 1 ? kUBlanggSprache : kUBlangg;
    case muendlich::kAbfrage:
        // The flag is not looked at here, because one table serves both cases: TextSatz::Abfrage
        // stands for either wording, and the choice between them is left to the reader of the set.
        return kAbfrage;
    case muendlich::kReferat:
        return kReferat;
    default:
        // Takes in the product category and any unknown number alike, so a caller gets a table in
        // every case. A new category without its own case would show the product page and its
        // tempbox keys.
        return kProdukt;
    }
}

} // namespace kobrix::bewertung
