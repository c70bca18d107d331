#pragma once

// What the pupil info panel counts and lists of one pupil's class-register
// record: per tile the entries counted, the reset carry, the count text and
// the list lines; the lesson topic and homework of a day; the number of
// grade records and the sizes that follow from it; deleting one listed
// entry. The panel's views are in screens/schuelerinfo.

#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/stundenthema.h"
#include "wisp/box/box.h"

#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace kobrix::schuelerinfo {

// One tile of the panel.
struct Kachel {
    const char* label;
    qint64 art; // 6 stands for consequences (6) and measures (7) together
    int breiteMitNoten;
    int breiteOhneNoten;
};
inline constexpr std::array<Kachel, 6> kKacheln{{
    {"Fehltage", KlassenbuchEintrag::kAbwesend, 3, 2},
    {"spät", KlassenbuchEintrag::kZuSpaet, 2, 2},
    {"Hausaufgabe", KlassenbuchEintrag::kHausaufgabe, 4, 3},
    {"Material", KlassenbuchEintrag::kMaterial, 2, 2},
    {"Störung", KlassenbuchEintrag::kStoerung, 2, 2},
    {"Folgen aus Fehlverhalten", KlassenbuchEintrag::kKonsequenz, 5, 5},
}};

// Whether an entry of kind `eintragArt` belongs to the tile of `art`.
bool gehoertZu(qint64 eintragArt, qint64 art);

using Eintraege = std::vector<std::shared_ptr<KlassenbuchEintrag>>;

// The counting of one tile: the entries counted (in key order; exactly the
// listed ones) and the count of the first reset carry (0 without one).
struct Zaehlung {
    Eintraege liste;
    qint64 carry = 0;
    qint64 n() const { return qint64(liste.size()); }
};

// The counting of every tile for pupil `sid`, over the register's index.
// Entries with ausgeblendet set count nowhere; entries with a negative count
// are carries and never listed.
std::array<Zaehlung, 6> zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid);
// The counting of one tile.
Zaehlung zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art);

// "Fehltage:  3" without a carry, "Fehltage:  3  \n(gesamt: 5)" with one
// (klassenbuch::panelText).
QString getText(const QString& label, const Zaehlung& zaehlung);

// The grey second line of a consequence or measure: the reason if it has
// at least 3 characters, then " - " after a shown reason, then the details
// if they have at least 3; empty when neither is shown.
QString folgeZweiteZeile(const KlassenbuchEintrag& eintrag);

// The lesson topic (or the homework) of the class klassenID on `day`;
// empty without a topic or the field.
QString thema(const wisp::Box<Stundenthema>& themen, const QString& klassenID, const QDate& day);
QString hausaufgabe(const wisp::Box<Stundenthema>& themen, const QString& klassenID, const QDate& day);

// The pupil's grade records: every oral one, and the written ones not deleted.
int anzNoten(const wisp::Box<NotenEintrag>& noten, const wisp::Box<NotenSchriftlichEintrag>& schriftlich, qint64 sid);
// 10 when anzNoten is 11 or more and the window is narrower than 900, else 13.
double basisSchrift(int anzNoten, double fensterBreite);
// The panel's content box: with grades 0.8 × the window width within 697 and
// 777 (888 with more than 10 grade records); without 0.8 × the width, at
// least 777; the height is the window's less 10, within 240 and 450.
QSize panelGroesse(bool mitNoten, int anzNoten, const QSize& fenster);
// The grade sheet's scale: 1.2 with 9 grade records or fewer, else the
// window width / 888, at most 1.
double notenblattSkala(int anzNoten, double fensterBreite);

// Writes the grade book's settings that the embedded grade sheet reads,
// where they are missing.
void schreibeVorgaben(const wisp::Box<wisp::Value>& settingsKlasse);

// Deletes the index-th listed entry of tile `art` for pupil `sid` (the list
// built anew), under its eintragID; false when there is no such entry.
bool loescheEintrag(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 art, int index);

} // namespace kobrix::schuelerinfo
