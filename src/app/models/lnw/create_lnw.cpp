/*
 * Stores, edits and deletes written assessments together with the result entries of the pupils,
 * which are tied to the assessment by its lnwID. The table of kinds maps a form choice to the
 * stored name, abbreviation and size class, and artErkennen goes the way back from a stored
 * record. lnwSpeichern builds a new record in either case: an edit carries over what the form does
 * not contain, while a new assessment gets defaults and one entry per pupil. The boxes are written
 * one after the other, so the order of the writes decides what remains after a failure.
 */
#include "models/lnw/create_lnw.h"

#include "models/box_keys.h"
#include "models/is_numeric.h"
#include "models/lnw/punkte_raster.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "models/shortest_decimal.h"
#include "platform/app_clock.h"
#include "wisp/box/type_error.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace kobrix {

namespace {

using EintragPtr = std::shared_ptr<NotenSchriftlichEintrag>;

// The class's default key; written first when missing. A stored value that
// is no list of numbers is left alone and the default taken instead.
NumberList klassenSchluessel(const wisp::Box<wisp::Value>& settings)
{
    const wisp::Value stored = settings.get(klassekeys::kSchluessel);
    if (stored.isNull()) {
        const NumberList standard = standardSchluessel();
        settings.put(klassekeys::kSchluessel, FieldCodec<NumberList>::toValue(standard));
        return standard;
    }
    // Only a wrong type falls back to the default; other errors pass to the caller.
    try {
        return FieldCodec<NumberList>::fromValue(stored);
    } catch (const wisp::TypeError&) {
        return standardSchluessel();
    }
}

// The entries of the assessment with their keys, in key order.
std::vector<std::pair<wisp::Key, EintragPtr>> eintraegeVon(const wisp::Box<NotenSchriftlichEintrag>& box,
                                                           const QString& lnwID)
{
    // The matches are gathered first, so callers can write to or delete from the same box
    // afterwards without walking it at the same time.
    std::vector<std::pair<wisp::Key, EintragPtr>> result;
    for (const auto& [key, eintrag] : box.toMap()) {
        if (eintrag && eintrag->lnwID == lnwID)
            result.emplace_back(key, eintrag);
    }
    return result;
}

} // namespace

const std::array<LnwArt, 8>& lnwArten()
{
    // Position and number must agree, because lnwArt uses art - 1 as the index. The names are also
    // what artErkennen compares with stored records, so a changed name would no longer match
    // assessments already saved.
    static const std::array<LnwArt, 8> arten = {{
        {1, 1, QStringLiteral("Schulaufgabe"), QStringLiteral("Schulaufgabe"), QStringLiteral("SA"), false},
        {2, 1, QStringLiteral("Klausur (KL)"), QStringLiteral("Klausur"), QStringLiteral("KL"), false},
        {3, 1, QStringLiteral("mündl. Schulaufgabe (mSA)"), QStringLiteral("mündliche Schulaufgabe"),
         QStringLiteral("mSA"), false},
        {4, 1, QString(), QString(), QString(), true},
        {5, 2, QStringLiteral("Stegreifaufgabe (Ex)"), QStringLiteral("Stegreifaufgabe"), QStringLiteral("Ex"), false},
        {6, 2, QStringLiteral("Kurzarbeit (KA)"), QStringLiteral("Kurzarbeit"), QStringLiteral("KA"), false},
        {7, 2, QStringLiteral("Test (T)"), QStringLiteral("Test"), QStringLiteral("Test"), false},
        {8, 2, QString(), QString(), QString(), true},
    }};
    return arten;
}

const LnwArt& lnwArt(int art)
{
    return lnwArten()[art >= 1 && art <= 8 ? art - 1 : 0];
}

int artErkennen(const QString& bezeichnung, std::optional<qint64> groesse)
{
    for (const LnwArt& a : lnwArten()) {
        // Own kinds are skipped because their name here is empty. Otherwise a record with an empty
        // name and size class 2 would match kind 4 before the size class could lead to 8.
        if (!a.eigen && a.bezeichnung == bezeichnung)
            return a.art;
    }
    // An empty size class equals neither number and ends at kind 1.
    if (groesse == 1)
        return 4;
    if (groesse == 2)
        return 8;
    return 1;
}

qint64 berechneZ(const wisp::Box<LNW>& lnwbox, qint64 groesse, const RecordDateTime& datum)
{
    qint64 frueher = 0;
    for (const auto& lnw : lnwbox.values()) {
        // LNW::art holds the size class, not the kind from 1 to 8. With two large assessments
        // dated 1 October and 1 November, a new one dated 1 November gets number 2, since an equal
        // date does not count.
        if (lnw && lnw->art == groesse && lnw->datum && lnw->datum->micros() < datum.micros())
            ++frueher;
    }
    return frueher + 1;
}

bool existsNachtermin(const wisp::Box<NotenSchriftlichEintrag>& schriftlichbox, const QString& lnwID)
{
    for (const auto& e : schriftlichbox.values()) {
        // Flags that were never set count as false, so an entry without nachschrift is no make-up.
        if (e && e->lnwID == lnwID && !e->geloescht.value_or(false) && e->nachschrift.value_or(false))
            return true;
    }
    return false;
}

std::optional<double> gewichtungLesen(const QString& text)
{
    QString punkt = text;
    punkt.replace(u',', u'.');
    const auto wert = parseNumber(punkt);
    // "-0" gets past this test, because negative zero is not less than 0; the return below evens
    // it out. "1,5" gives 1.5 and "-1" gives nothing.
    if (!wert || !std::isfinite(*wert) || *wert < 0)
        return std::nullopt;
    return *wert == 0 ? 0.0 : *wert; // no "-0"
}

QString gewichtungText(double gewichtung)
{
    return shortestDecimal(gewichtung);
}

NumberList standardSchluessel()
{
    return {0.0, 0.2, 0.27, 0.33, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95};
}

NumberGrid standardAufgaben()
{
    return {{2.0, 2.0, 2.0}, {2.0, 2.0, 2.0}, {2.0, 2.0, 2.0}};
}

QString neueLnwID(qint64 erstelltMicros, qint64 groesse, const QDate& datum)
{
    return lnwIdFor(RecordDateTime::fromMicros(erstelltMicros, false), groesse, datum);
}

QString lnwSpeichern(const LnwFormDaten& daten, const std::optional<QString>& lnwID)
{
    auto& store = wisp::Wisp();
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    auto lnwbox = store.box<LNW>(boxnames::kLnwbox);
    auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);

    const LnwArt& art = lnwArt(daten.art);
    auto record = std::make_shared<LNW>();
    record->datum = daten.datum;
    record->nummer = daten.nummer;
    record->art = art.groesse;
    record->bezeichnung = art.eigen ? daten.name : art.bezeichnung;
    record->gewichtung = daten.gewichtung;
    record->kurzbezeichnung = art.eigen ? daten.kurz : art.kurz;
    // Runs for an edit too, so saving an edit can also write the missing default key to the
    // settings.
    const NumberList schluessel = klassenSchluessel(settings);

    const auto alt = lnwID ? lnwbox.get(lnwID->toStdString()) : nullptr;
    const QString id = lnwID ? *lnwID : neueLnwID(appNowMicros(), art.groesse, daten.datum.date());
    record->lnwID = id;
    // The record starts out new, so whatever the form does not supply must be copied here or is
    // lost on an edit. An id without a stored record takes the other branch and is saved under
    // that id with the defaults.
    if (alt) {
        record->aufgaben = alt->aufgaben;
        record->schluessel = alt->schluessel;
        record->modus = alt->modus;
        record->inhaltprozent = alt->inhaltprozent;
        record->inhaltprozentNT = alt->inhaltprozentNT;
        // The make-up's tasks, key and date are kept only while someone has a make-up entry. When
        // the last one is gone, the next edit drops them.
        if (existsNachtermin(schriftlich, id)) {
            record->aufgabenNT = alt->aufgabenNT;
            record->schluesselNT = alt->schluesselNT;
            record->datumNT = alt->datumNT;
        }
    } else {
        record->aufgaben = standardAufgaben();
        record->schluessel = schluessel;
    }

    // An edit ends inside this block. It changes the existing entries and creates none, so a pupil
    // who joined the class later gets no entry here.
    if (lnwID) {
        lnwbox.put(id.toStdString(), record);
        std::vector<std::pair<wisp::Key, EintragPtr>> neu;
        for (const auto& [key, eintrag] : eintraegeVon(schriftlich, id)) {
            // The changes go onto a copy, so the object read from the box keeps its old values if
            // the write fails.
            auto kopie = std::make_shared<NotenSchriftlichEintrag>(*eintrag);
            kopie->datum = daten.datum;
            kopie->gewichtung = daten.gewichtung;
            kopie->art = art.groesse;
            neu.emplace_back(key, std::move(kopie));
        }
        if (!neu.empty())
            schriftlich.putAll(neu);
        schriftlich.flush();
        return id;
    }

    lnwbox.put(id.toStdString(), record);
    try {
        settings.put(klassekeys::lnwVorbereitetKey(id), false);
        const QString klassenID = read(settings, klassekeys::kKlassenID);
        std::vector<std::pair<wisp::Key, EintragPtr>> eintraege;
        for (const auto& pupil : store.box<Pupil>(boxnames::kPupilbox).values()) {
            if (!pupil || pupil->klasse != klassenID)
                continue;
            auto e = std::make_shared<NotenSchriftlichEintrag>(id, daten.datum, pupil->sid, art.groesse, -1);
            e->gewichtung = daten.gewichtung;
            // The grid is built from the record's tasks, which must therefore be set before this
            // point.
            e->einzelpunkte = leeresRaster(record->aufgaben);
            eintraege.emplace_back(schriftlichKey(id, pupil->sid).toStdString(), std::move(e));
        }
        if (!eintraege.empty())
            schriftlich.putAll(eintraege);
        schriftlich.flush();
    } catch (const std::exception&) {
        // Without its entries the assessment would be a column nobody can
        // fill: take it back, as far as the store lets us.
        try {
            // An error from this delete is swallowed, so that the throw below passes on the first
            // error, the one that explains the failure.
            lnwbox.deleteKey(id.toStdString());
        } catch (const std::exception&) {
        }
        throw;
    }
    return id;
}

bool lnwAendern(const QString& lnwID, const std::function<void(LNW&)>& change)
{
    auto lnwbox = wisp::Wisp().box<LNW>(boxnames::kLnwbox);
    const auto lnw = lnwbox.get(lnwID.toStdString());
    if (!lnw)
        return false;
    // The callback works on a copy: if it throws, nothing is stored and the object from the box is
    // unchanged.
    auto kopie = std::make_shared<LNW>(*lnw);
    change(*kopie);
    // The key is the id passed in, even if the callback has changed lnwID in the record.
    lnwbox.put(lnwID.toStdString(), kopie);
    return true;
}

void lnwLoeschen(const QString& lnwID)
{
    auto& store = wisp::Wisp();
    auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    std::vector<wisp::Key> keys;
    for (const auto& [key, eintrag] : eintraegeVon(schriftlich, lnwID))
        keys.push_back(key);
    // The entries go before the record: if this write fails, the assessment is still there and the
    // deletion can be repeated.
    if (!keys.empty())
        schriftlich.deleteAll(keys);
    store.box<LNW>(boxnames::kLnwbox).deleteKey(lnwID.toStdString());
}

} // namespace kobrix
