/*
 * Fills boxes of the global store with the data of one class on the seating plan, among the pupils
 * and entries of a whole year. It fetches the boxes with box() and opens none itself, so it relies
 * on a store that is already set up. The pupil number links the parts: 0 to 34 are the seated
 * pupils and hold the grades and seats, while the register entries spread over all 750.
 */
#pragma once

// The class of the seating plan benchmarks: 35 seated pupils among 750 of
// the school year, 20,000 register entries and 3,000 grades, the 35 seats
// and the desk on the main plan, the lesson date late in the year.

#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/noten_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "wisp/wisp_impl.h"

#include <QDate>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace kobrix::bench {

inline constexpr int kSeats = 35;
inline constexpr int kPupils = 750;
inline const QString kSeatKlasse = QStringLiteral("7b§Deutsch_1712345678901234");
inline const QDate kSeatYearStart(2024, 8, 19);

inline void fillSeatYear()
{
    auto& store = wisp::Wisp();
    auto pupils = store.box<Pupil>("pupilbox");
    for (int sid = 0; sid < kPupils; ++sid) {
        auto p = std::make_shared<Pupil>(sid < kSeats ? kSeatKlasse : QStringLiteral("x"),
                                         QStringLiteral("Nachname%1").arg(sid), QStringLiteral("Vorname%1").arg(sid));
        p->sid = sid;
        p->sitzplan = sid < kSeats;
        pupils.put(sid, p);
    }
    std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> entries;
    const qint64 arten[] = {1, 2, 3, 4, 5, 6, 7, 18, 44};
    for (int i = 0; i < 20000; ++i) {
        // 7 and 750 share no factor, so every full run of 750 entries reaches each pupil once. The
        // date moves on a week per run, which keeps the keys apart: i = 0 and i = 750 both belong
        // to pupil 0, on days 0 and 7.
        const qint64 sid = (i * 7) % kPupils;
        const qint64 art = arten[i % 9];
        const RecordDateTime datum = RecordDateTime::startOfDay(kSeatYearStart.addDays((i / kPupils) * 7 + i % 5));
        entries.emplace_back(klassenbuchKey(datum, sid, art).toStdString(),
                             std::make_shared<KlassenbuchEintrag>(sid, datum, art));
    }
    store.box<KlassenbuchEintrag>("klassenbuchbox").putAll(entries);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> grades;
    for (int i = 0; i < 3000; ++i) {
        auto n = std::make_shared<NotenEintrag>();
        // Each seated pupil gets one grade a day, so day and pupil alone already make the keys
        // distinct.
        const QDate day = kSeatYearStart.addDays(i / kSeats);
        n->datum = RecordDateTime::startOfDay(day);
        n->sid = i % kSeats;
        n->art = 1 + i % 2;
        grades.emplace_back(notenKey(day, n->sid, n->art).toStdString(), n);
    }
    store.box<NotenEintrag>("notenbox").putAll(grades);
    auto pieces = store.box<PieceData>("piecebox");
    // The bound is inclusive because the piece after the last seat is the desk. Seven pieces fill
    // a row: seat 34 lies at 0.80, 0.73 and the desk at 0.02, 0.90.
    for (int i = 0; i <= kSeats; ++i) {
        auto piece = std::make_shared<PieceData>();
        piece->pieceID = i;
        piece->sid = i < kSeats ? i : PieceData::kDeskSid;
        piece->x = 0.02 + (i % 7) * 0.13;
        piece->y = 0.05 + (i / 7) * 0.17;
        pieces.put(i, piece);
    }
    auto settings = store.box("settingsboxKlasse");
    settings.put("klassenID", kSeatKlasse.toStdString());
    // Day 300 lies behind the last register entry, on day 186, and the last grade, on day 85.
    settings.put("datum", RecordDateTime::startOfDay(kSeatYearStart.addDays(300)).toWisp());
    settings.put("gedrueckt", 1);
    settings.put("timerOn", true);
    settings.put("timerZeit", 600);
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18})
        settings.put("color" + std::to_string(mode), std::int64_t(0xFF80CBC4));
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = kSeatKlasse;
    klasse->klassenname = QStringLiteral("7b");
    klasse->fach = QStringLiteral("Deutsch");
    klasse->farbe = QStringLiteral("#ff1a237e");
    store.box<KlasseData>("klassenbox").add(klasse);
    store.box("pfadbox").put("aktKlasse", kSeatKlasse.toStdString());
}

} // namespace kobrix::bench
