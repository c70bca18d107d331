/*
 * Fills the already open class and school-year boxes with one reproducible class, computing every
 * value from the pupil and task index, so equal settings give equal data. The class settings come
 * first, then the assessment, whose task grid afterwards shapes each pupil's points. Pupils and
 * their entries share a number starting at 1, and the entries also carry the assessment's id.
 * Grades follow their own formula and are not derived from the points.
 */
#pragma once

// A class with one assessment for the evaluation PDF, task-scored or by exam
// parts: pupils at the main and at the make-up date with points in every
// subtask or part and their grades, some not counted, one deactivated pupil
// with a make-up entry.

#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "wisp/wisp_impl.h"

#include <QStringList>

namespace kobrix::bench {

struct LnwPdfKlasse {
    // Pupils with index below haupt sit the main date, the next nach the make-up date: by default
    // 0 to 19 and 20 to 22.
    int haupt = 20;
    int nach = 3;
    int teilaufgaben = 9; // in tasks of three, the last task of one
    bool oberstufe = false;
    // Exam parts instead of tasks (every third by content and language).
    int pruefungsteile = 0;
};

// Stores the class and its assessment in the open class's boxes; returns
// the assessment.
inline std::shared_ptr<LNW> lnwPdfKlasse(const LnwPdfKlasse& k)
{
    auto& store = wisp::Wisp();
    // The same id goes into the class record, the settings and every pupil, which ties them
    // together.
    const QString klassenID = QStringLiteral("9b§Deutsch_1712345678901234");
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = klassenID;
    klasse->klassenname = k.oberstufe ? QStringLiteral("Q11") : QStringLiteral("9b");
    klasse->kurzbezeichnung = k.oberstufe ? QStringLiteral("DQ11") : QStringLiteral("D9b");
    klasse->fach = QStringLiteral("Deutsch");
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    settings.put("klasse", wisp::Value(klasse));
    settings.put("klassenID", klassenID.toStdString());
    settings.put("oberstufe", k.oberstufe);
    settings.put("zeigeDeaktivierte", false);

    auto lnw = std::make_shared<LNW>();
    lnw->lnwID = QStringLiteral("lnw1");
    lnw->datum = RecordDateTime::startOfDay(QDate(2026, 11, 7));
    lnw->nummer = 1;
    lnw->art = 2;
    lnw->bezeichnung = QStringLiteral("Stegreifaufgabe");
    lnw->kurzbezeichnung = QStringLiteral("Ex");
    lnw->modus = k.pruefungsteile > 0;
    // Cuts the subtasks into groups of up to three: 9 gives 3, 3, 3 and 10 gives 3, 3, 3, 1.
    // Skipped for exam parts, so the grid holds one kind of row.
    for (int t = 0; t < k.teilaufgaben && !*lnw->modus; t += 3) {
        NumberList aufgabe;
        // The parity runs on across tasks: the first is {2, 3.5, 2}, the second {3.5, 2, 3.5}.
        for (int s = t; s < std::min(t + 3, k.teilaufgaben); ++s)
            aufgabe.push_back(s % 2 == 0 ? 2.0 : 3.5);
        lnw->aufgaben.push_back(aufgabe);
    }
    // Each row holds an equal share, the maximum points and a number from 1 to 4. A maximum of -1
    // marks the content and language parts. Three parts give {1/3, 10, 1}, {1/3, 15, 2}, {1/3, -1,
    // 3}.
    for (int t = 0; t < k.pruefungsteile; ++t)
        lnw->aufgaben.push_back({1.0 / k.pruefungsteile, t % 3 == 2 ? -1.0 : 10.0 + 5 * (t % 2), double(1 + t % 4)});
    lnw->inhaltprozent = 0.45;
    lnw->schluessel = standardSchluessel();
    // Taken once the loops have filled the grid. Both dates have the same tasks, so points shaped
    // by aufgaben fit either.
    lnw->aufgabenNT = lnw->aufgaben;
    lnw->schluesselNT = standardSchluessel();
    lnw->datumNT = RecordDateTime::startOfDay(QDate(2026, 11, 21));
    store.box<LNW>(boxnames::kLnwbox).put("lnw1", lnw);

    const QStringList namen{QStringLiteral("Adler"),    QStringLiteral("Ärger"),   QStringLiteral("Becker"),
                            QStringLiteral("Özdemir"),  QStringLiteral("Fischer"), QStringLiteral("Graf"),
                            QStringLiteral("Hoffmann"), QStringLiteral("Ivanova"), QStringLiteral("Jung"),
                            QStringLiteral("Klein"),    QStringLiteral("Lang"),    QStringLiteral("Meier")};
    auto pupils = store.box<Pupil>(boxnames::kPupilbox);
    auto eintraege = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    const int alle = k.haupt + k.nach;
    // Names repeat after twelve pupils with the index appended, so index 12 becomes "Adler12".
    for (int i = 0; i < alle; ++i) {
        const qint64 sid = i + 1;
        auto p = std::make_shared<Pupil>(klassenID,
                                         namen[i % namen.size()] + (i >= namen.size() ? QString::number(i) : QString()),
                                         QStringLiteral("Vorname%1").arg(sid));
        p->sid = sid;
        // Only the last pupil is deactivated, and only if there is a make-up date; by default that
        // is index 22.
        p->aktiv = i != alle - 1 || k.nach == 0;
        pupils.put(static_cast<std::int64_t>(sid), p);
        const bool nt = i >= k.haupt;
        NumberGrid raster;
        for (qsizetype t = 0; t < lnw->aufgaben.size(); ++t) {
            const NumberList& a = lnw->aufgaben[t];
            // Task rows get one value per subtask, in half points from 0 to 3.5 capped at its
            // maximum, or -1 where (i + s) divides by 7. Pupil index 2 computes 3.0 for the first
            // subtask and is capped to 2.0.
            NumberList r;
            // Content and language parts take two values from 1 to 6, the second sometimes -1:
            // pupil index 0 at part index 2 gets {3, 3, -1}.
            if (*lnw->modus && a[1] < 0)
                r = {double(1 + (i + t) % 6), (i + t) % 5 == 0 ? -1.0 : double(1 + (i * 2 + t) % 6), -1.0};
            else if (*lnw->modus)
                r = {(i + t) % 7 == 0 ? -1.0 : std::min(a[1], 0.5 * double((i * 5 + t * 3) % 31)), -1.0, -1.0};
            else
                for (qsizetype s = 0; s < a.size(); ++s)
                    r.push_back((i + s) % 7 == 0 ? -1.0 : std::min(a[s], 0.5 * double((i * 3 + s) % 8)));
            raster.push_back(r);
        }
        // Covers 0 to 15 for the upper level, otherwise 1 to 6; index 3 gives 5 or 4.
        const qint64 note = k.oberstufe ? (i * 7) % 16 : 1 + (i * 5) % 6;
        auto e = std::make_shared<NotenSchriftlichEintrag>(*lnw->lnwID, lnw->datum, sid, qint64(2), note);
        e->tendenz = k.oberstufe ? QString() : (i % 3 == 0 ? QStringLiteral("+") : QStringLiteral("-"));
        // Hits indexes 4, 13 and 22, so by default the deactivated make-up pupil is among them.
        e->geloescht = i % 9 == 4;
        // The flag and the grid filled next must agree; the other date's grid is left untouched.
        e->nachschrift = nt;
        (nt ? e->einzelpunkteNT : e->einzelpunkte) = raster;
        eintraege.put(schriftlichKey(*lnw->lnwID, sid).toStdString(), e);
    }
    return lnw;
}

} // namespace kobrix::bench
