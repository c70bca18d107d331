/*
 * Turns a pupil's register entries into tile counts and lists, and derives texts, sizes and
 * default settings for the info panel. The counting functions build everything from the box on
 * each call and keep no state between calls. Deletion goes through the same counting, so an index
 * means the same position as in the list shown, provided the box has not changed in between.
 */
#include "models/schueler/create_schuelerinfo.h"

#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/record_keys.h"

#include <algorithm>

namespace kobrix::schuelerinfo {

namespace {

// Finds the first tile whose group takes the kind in, or -1. Kind 7 has no tile of its own and
// lands on the one for 6.
int kachelIndex(qint64 eintragArt)
{
    for (std::size_t i = 0; i < kKacheln.size(); ++i)
        if (gehoertZu(eintragArt, kKacheln[i].art))
            return int(i);
    return -1;
}

std::shared_ptr<Stundenthema> themaRecord(const wisp::Box<Stundenthema>& themen, const QString& klassenID,
                                          const QDate& day)
{
    // An invalid day has to stop here: its day, month and year are all 0, which would still form a
    // key ending in "&&0_0_0".
    if (!themen || !themen.isOpen() || klassenID.isEmpty() || !day.isValid())
        return nullptr;
    const wisp::Key key(stundenthemaKey(klassenID, day).toStdString());
    if (!themen.containsKey(key))
        return nullptr;
    return themen.get(key);
}

} // namespace

bool gehoertZu(qint64 eintragArt, qint64 art)
{
    return klassenbuch::inGruppe(eintragArt, art);
}

// Fills the tiles in kKacheln order, so result[k] belongs to kKacheln[k]. The list and the carry
// come from separate passes over the pupil's entries.
std::array<Zaehlung, 6> zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    std::array<Zaehlung, 6> result;
    for (std::size_t k = 0; k < kKacheln.size(); ++k) {
        auto& z = result[k];
        const qint64 gruppe = kKacheln[k].art;
        for (const auto& eintrag : klassenbuch::eintraegeVon(box, sid))
            if (klassenbuch::gezaehlt(*eintrag, gruppe))
                z.liste.push_back(eintrag);
        z.carry = klassenbuch::zaehle(box, sid, gruppe).carry;
    }
    return result;
}

Zaehlung zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art)
{
    // Counts all six tiles and picks one; a kind without a tile gives an empty list and carry 0.
    const int k = kachelIndex(art);
    if (k < 0)
        return {};
    return zaehle(box, sid)[std::size_t(k)];
}

QString getText(const QString& label, const Zaehlung& zaehlung)
{
    return klassenbuch::panelText(label, {zaehlung.n(), zaehlung.carry});
}

QString folgeZweiteZeile(const KlassenbuchEintrag& eintrag)
{
    const QString grund = eintrag.bemerkung.value_or(QString());
    const QString details = eintrag.details.value_or(QString());
    const bool mitGrund = grund.size() >= 3;
    const bool mitDetails = details.size() >= 3;
    // Reason "Streit" with details "ab" gives "Streit - "; reason "ab" with details "Gespräch"
    // gives "Gespräch".
    QString zeile;
    if (mitGrund)
        zeile = grund + QStringLiteral(" - ");
    if (mitDetails)
        zeile += details;
    return zeile;
}

QString thema(const wisp::Box<Stundenthema>& themen, const QString& klassenID, const QDate& day)
{
    const auto record = themaRecord(themen, klassenID, day);
    // A missing record and a record without content look the same to the caller.
    return record ? record->content.value_or(QString()) : QString();
}

QString hausaufgabe(const wisp::Box<Stundenthema>& themen, const QString& klassenID, const QDate& day)
{
    const auto record = themaRecord(themen, klassenID, day);
    return record ? record->hausaufgabe.value_or(QString()) : QString();
}

int anzNoten(const wisp::Box<NotenEintrag>& noten, const wisp::Box<NotenSchriftlichEintrag>& schriftlich, qint64 sid)
{
    int n = 0;
    if (noten && noten.isOpen())
        for (const auto& note : noten.values())
            if (note && note->sid == sid)
                ++n;
    // An unset geloescht counts as not deleted. The oral loop above does not look at that flag.
    if (schriftlich && schriftlich.isOpen())
        for (const auto& note : schriftlich.values())
            if (note && note->sid == sid && !note->geloescht.value_or(false))
                ++n;
    return n;
}

double basisSchrift(int anzNoten, double fensterBreite)
{
    return anzNoten >= 11 && fensterBreite < 900 ? 10 : 13;
}

QSize panelGroesse(bool mitNoten, int anzNoten, const QSize& fenster)
{
    const double breite = 0.8 * fenster.width();
    // A window 1000 wide gives 800: with grades that becomes 777 for 10 records and stays 800 for
    // 11. A window 800 wide gives 640, raised to 697 with grades and to 777 without.
    const double w = mitNoten ? std::clamp(breite, 697.0, anzNoten <= 10 ? 777.0 : 888.0) : std::max(breite, 777.0);
    const double h = std::clamp(double(fenster.height() - 10), 240.0, 450.0);
    return QSize(int(w), int(h));
}

double notenblattSkala(int anzNoten, double fensterBreite)
{
    // With 10 records a window 666 wide gives 0.75.
    return anzNoten <= 9 ? 1.2 : std::min(fensterBreite / 888.0, 1.0);
}

void schreibeVorgaben(const wisp::Box<wisp::Value>& settingsKlasse)
{
    // Only null counts as missing, so a stored false or 0 survives. The date starts as a copy of
    // the hj1 setting.
    if (settingsKlasse.get("LastNotenEintragDatum").isNull())
        settingsKlasse.put("LastNotenEintragDatum", settingsKlasse.get("hj1"));
    if (settingsKlasse.get("notenMenu").isNull())
        settingsKlasse.put("notenMenu", true);
    if (settingsKlasse.get("notenFontSize").isNull())
        settingsKlasse.put("notenFontSize", 35.0);
    if (settingsKlasse.get("zeigeDeaktivierte").isNull())
        settingsKlasse.put("zeigeDeaktivierte", true);
    if (settingsKlasse.get("notenKompakt").isNull())
        settingsKlasse.put("notenKompakt", false);
}

bool loescheEintrag(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art, int index)
{
    const Zaehlung z = zaehle(box, sid, art);
    if (index < 0 || index >= int(z.liste.size()))
        return false;
    // The index is checked against the list just built, not the one on screen.
    const auto& eintrag = z.liste[std::size_t(index)];
    if (!eintrag->eintragID)
        return false;
    // Uses the stored id because a key composed from date, sid and kind can match another pupil's
    // entry.
    box.deleteKey(wisp::Key(eintrag->eintragID->toStdString()));
    return true;
}

} // namespace kobrix::schuelerinfo
