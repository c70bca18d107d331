/*
 * Gathers a pupil's averages from the shared NotenSchnitte and renders them, with the suggested
 * grade, as finished texts and flags.
 */
#include "models/grades/noten_zusammenfassung.h"

#include "models/box_keys.h"
#include "styles/colors.h"
#include "styles/palette.h"

namespace kobrix {

NotenZusammenfassung notenZusammenfassung(NotenSchnitte& schnitte, qint64 sid, const KlasseData& klasse, bool punkte,
                                          bool paednote)
{
    NotenZusammenfassung z;
    const Schnitt gln = schnitte.getSchnittGLN(sid);
    const Schnitt kln = schnitte.getSchnittKLN(sid);
    // Takes no sid, so the two calls above must already have run for this same pupil.
    z.ges = schnitte.getSchnittGes(klasse);
    z.paednote = paednote;
    z.noteFarbe = paednote ? darken(palette::red, 0.25) : QColor(Qt::black);
    z.note = notenzahlen::vorschlagText(z.ges, punkte, paednote);
    z.schnittGes = notenzahlen::anzeige(z.ges);
    z.schnittGLN = notenzahlen::anzeige(gln);
    z.schnittKLN = notenzahlen::anzeige(kln);
    // Does not depend on paednote, so the flag stays set once the choice is made.
    z.entscheidungMoeglich = notenzahlen::entscheidungMoeglich(z.ges, punkte);
    return z;
}

bool punkteSkala(const wisp::Box<wisp::Value>& settings)
{
    return read(settings, klassekeys::kOberstufe);
}

} // namespace kobrix
