#pragma once

// The five rating pages of the oral grade dialog as one table: general and
// language observation, oral test, presentation and product. A page lists
// its criteria in the order they stand (the first row, then pairs); each
// names its title and level texts, fixed or as keys of a text set of
// MuendlKatTexte, its tempbox rating, its maximum with the page's fallback,
// its colour and whether it can be switched off.

#include "models/box_values.h"

#include <vector>

namespace kobrix::bewertung {

// Which text set of MuendlKatTexte a page reads.
enum class TextSatz {
    Keiner,
    Beobachtung,
    BeobachtungSprache,
    Abfrage, // the general or the language set by the dialog's language flag
};

struct Kriterium {
    int n;             // 1 to 6: its slider, its active_ and wasdragged flags, its stored fields
    const char* titel; // the fixed title, or the key of the text set
    bool titelAusSatz;
    int blanks;            // leading blanks put before the title
    const char* stufen[3]; // low, middle, high: fixed texts, or keys of the text set; null for none
    bool stufenAusSatz;
    const char* bewertung; // the rating's tempbox key
    DoubleKey maximum;     // the class setting, with the page's fallback
    bool gruen;            // green, else the theme's primary colour
    bool schaltbar;
    bool gewichtung = false; // the oral test's weighting: maximum 2, a downward arrow, no switch
};

struct Variante {
    const char* name; // the page's objectName
    int kategorie;
    TextSatz texte;
    int ersteReihe; // criteria in the first row (1 or 2); the rest stand in pairs
    std::vector<Kriterium> kriterien;
    const char* bemerkung; // the remark field's label
    int bemerkungZeilen;   // its lines in a tall window
    bool flacheKnoepfe;    // delete and save 30 high outside a tall window
};

extern const Variante kUBlangg;
extern const Variante kUBlanggSprache;
extern const Variante kAbfrage;
extern const Variante kReferat;
extern const Variante kProdukt;

// The page of a category and language flag.
const Variante& varianteFuer(int kategorie, int sprache);

} // namespace kobrix::bewertung
