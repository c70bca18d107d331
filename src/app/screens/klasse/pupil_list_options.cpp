/*
 * Loads a class's view options into a plain struct and seeds the settings box with defaults. Both
 * take the default from the key itself, so the seeded value and the value read for a missing key
 * agree.
 */
#include "screens/klasse/pupil_list_options.h"

#include "models/box_values.h"

#include <algorithm>

namespace kobrix {

namespace {

using namespace klassekeys;

template <class Key> void writeMissing(const wisp::Box<wisp::Value>& settings, const Key& key)
{
    // Writing only what is missing lets a choice such as a hidden mail column survive the next
    // start of the page.
    if (!holds(settings, key))
        write(settings, key, key.fallback);
}

} // namespace

PupilListOptions readPupilListOptions(const wisp::Box<wisp::Value>& s)
{
    PupilListOptions o;
    o.menu = read(s, kSchuelerMenu);
    o.fontSize = read(s, kSchuelerFontSize);
    o.kompakt = read(s, kSchuelerKompakt);
    o.klasseZeigen = read(s, kKlasseZeigen);
    o.geburtZeigen = read(s, kGeburtZeigen);
    o.mailZeigen = read(s, kMailZeigen);
    o.zeigeDeaktivierte = read(s, kZeigeDeaktivierte);
    o.checklisteDatum = read(s, kChecklisteDatum);
    o.checklisteHervorhebung = read(s, kChecklisteHervorhebung);
    return o;
}

void writePupilTableDefaults(const wisp::Box<wisp::Value>& s)
{
    writeMissing(s, kSchuelerMenu);
    writeMissing(s, kSchuelerFontSize);
    writeMissing(s, kSchuelerKompakt);
    writeMissing(s, kKlasseZeigen);
    writeMissing(s, kGeburtZeigen);
    writeMissing(s, kMailZeigen);
}

// Text size and compact rows are seeded by both lists, so either may be opened first.
void writeChecklistDefaults(const wisp::Box<wisp::Value>& s)
{
    writeMissing(s, kSchuelerKompakt);
    writeMissing(s, kChecklisteDatum);
    writeMissing(s, kChecklisteHervorhebung);
    writeMissing(s, kSchuelerFontSize);
}

} // namespace kobrix
