#pragma once

// What every list collected for the pupil import keeps, checked by the CSV
// and the XLSX fuzz targets.

#include "fuzz_support.h"
#include "models/import/import_pupil_csv.h"

#include <QDate>

#include <algorithm>

namespace fuzz {

// The program's limits with smaller workbook caps, so that each input is quick.
inline const kobrix::ImportGrenzen kImportGrenzen = [] {
    kobrix::ImportGrenzen g;
    g.xlsx.maxInflatedBytes = 4 * 1024 * 1024;
    return g;
}();

inline bool hasControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

inline void checkImportListe(const kobrix::ImportListe& liste)
{
    if (!liste.abgelehnt.isEmpty()) {
        if (!liste.zeilen.empty())
            fail("a refused list kept pupils");
        return;
    }
    if (liste.zeilen.size() > std::size_t(kImportGrenzen.maxSchueler) || liste.uebersprungen < 0)
        fail("a list beyond the pupils' limit was taken");
    for (const kobrix::ImportZeile& z : liste.zeilen) {
        if (z.nachname.trimmed().isEmpty() || z.vorname.trimmed().isEmpty())
            fail("a pupil without surname or first name was taken");
        if (z.nachname.size() > 2 * kImportGrenzen.maxNameZeichen ||
            z.vorname.size() > 2 * kImportGrenzen.maxNameZeichen || z.mail.size() > 2 * kImportGrenzen.maxMailZeichen)
            fail("a name or mail beyond its limit was taken");
        if (hasControl(z.nachname) || hasControl(z.vorname) || hasControl(z.mail) || hasControl(z.datum))
            fail("a control character was taken into a pupil");
        if (!z.mail.isEmpty() && !z.mail.contains(u'@'))
            fail("a mail without @ was taken");
        bool lesbar = true;
        kobrix::geburtAus(z.datum, QDate(2026, 12, 26), &lesbar);
    }
}

} // namespace fuzz
