/*
 * Fills a data root with a repeatable school year, writing through stores of its own and not the
 * global one. The root gets the list of years and the paths; the store is then closed and started
 * again on the year's folder for classes, pupils, register, timetable and dates, while grades go
 * through a separate store in each class's folder. Values come from constants and loop counters,
 * so the same size gives the same content. The class loop collects the IDs that the timetable and
 * the topics need, so it has to run before them.
 */
#include "support/school_year_data.h"

#include "models/folders/folder_paths.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/wisp_impl.h"

#include <QDir>

#include <string>
#include <vector>

namespace kobrix::bench {

namespace {

// The key the program gives a school year beginning in 2026.
const QString kSchuljahr = QStringLiteral("SJ26_27");

std::string text(const QString& s)
{
    return s.toStdString();
}

// The sign of `nummer` decides between lesson and break. The times are minutes since midnight: a
// begin of 585 with 45 minutes gives "09:45" to "10:30".
std::shared_ptr<StundentafelEintrag> tafel(qint64 nummer, int beginMinute, int minutes)
{
    auto row = std::make_shared<StundentafelEintrag>();
    row->nummer = nummer;
    row->art = nummer < 0 ? QStringLiteral("Pause") : QStringLiteral("Stunde");
    const auto hm = [](int m) {
        return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    row->begin = hm(beginMinute);
    row->end = hm(beginMinute + minutes);
    return row;
}

} // namespace

QString benchSchuljahr()
{
    return kSchuljahr;
}

void generateSchoolYear(const QString& root, YearSize size)
{
    // Must be at least 1: the timetable and the topics choose a class by the remainder of a
    // division by this count.
    const int klassenZahl = size.klassen;
    wisp::WispImpl store;
    registerRecordAdapters(store);
    store.init(text(root));
    const QDate start(2026, 9, 14);
    auto sj = std::make_shared<SchuljahrData>();
    sj->schuljahrID = kSchuljahr;
    sj->bezeichnung = QStringLiteral("2026/27");
    sj->hj1 = RecordDateTime::startOfDay(start);
    sj->hj2 = RecordDateTime::startOfDay(QDate(2027, 2, 15));
    store.openBox<SchuljahrData>("schuljahrbox").put(text(kSchuljahr), sj);
    auto pfadStart = store.openBox("pfadboxStart");
    pfadStart.put("root", text(root));
    pfadStart.put("aktSchuljahr", text(kSchuljahr));
    // One store object serves two folders in turn, so the root's boxes are closed before init()
    // points it at the year's folder.
    store.close();

    const QString year = schuljahrPath(root, kSchuljahr);
    QDir().mkpath(year);
    store.init(text(year));
    auto pfad = store.openBox("pfadbox");
    pfad.put("root", text(root));
    pfad.put("aktSchuljahr", text(kSchuljahr));
    auto settings = store.openBox("settingsbox");
    settings.put("schuljahr", wisp::Value(sj));
    settings.put("erstesSchuljahr", true);
    settings.put("terminFirstTime", false);

    // Bell schedule: 10 lessons with three breaks; the timetable fills it.
    auto stundentafel = store.openBox<StundentafelEintrag>("stundentafelbox");
    std::vector<std::shared_ptr<StundentafelEintrag>> rows;
    // Counts on from 08:00. Ten lessons of 45 minutes and three breaks of 15 end at minute 975,
    // which is 16:15, and give 13 rows.
    int minute = 8 * 60;
    for (int stunde = 1; stunde <= 10; ++stunde) {
        rows.push_back(tafel(stunde, minute, 45));
        minute += 45;
        // A break carries the negative number of the lesson before it, so the rows run 1, 2, -2,
        // 3, 4, -4 and so on. The timetable below tells breaks from lessons by this sign.
        if (stunde == 2 || stunde == 4 || stunde == 6) {
            rows.push_back(tafel(-stunde, minute, 15));
            minute += 15;
        }
    }
    stundentafel.addAll(rows);

    auto klassen = store.openBox<KlasseData>("klassenbox");
    auto pupils = store.openBox<Pupil>("pupilbox");
    auto klassenbuch = store.openBox<KlassenbuchEintrag>("klassenbuchbox");
    auto stundenplan = store.openBox<StundenplanData>("stundenplanbox");
    auto termine = store.openBox<TerminData>("terminbox");
    auto vertretungen = store.openBox<VertretungData>("vertretungsbox");
    auto themen = store.openBox<Stundenthema>("stundenthemabox");

    std::vector<QString> ids;
    // Runs on across the classes and is not reset, so a pupil's number is unique in the whole
    // year.
    qint64 sid = 1;
    for (int k = 0; k < klassenZahl; ++k) {
        auto klasse = std::make_shared<KlasseData>();
        // Five parallel classes to a level: k = 0 is 5a, k = 7 is 6c and k = 24 is 9e.
        const QString name = QStringLiteral("%1%2").arg(5 + k / 5).arg(QChar(u'a' + k % 5));
        const QString id = name + QStringLiteral("§Mathematik_") + QString::number(1700000000000000LL + k);
        klasse->klassenID = id;
        klasse->klassenname = name;
        klasse->fach = QStringLiteral("Mathematik");
        klasse->kurzbezeichnung = QStringLiteral("M");
        // Each class moves every colour channel a little; k = 24 gives 0xFF98a0a8. With 25 classes
        // no channel runs over into the next.
        klasse->farbe = QStringLiteral("0xFF%1").arg(0x204060 + k * 0x050403, 6, 16, QLatin1Char('0'));
        klassen.add(klasse); // integer keys, as the class form stores them
        ids.push_back(id);

        const QString folder = klassenPath(root, kSchuljahr, id);
        QDir().mkpath(folder);
        std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> klassePupils;
        std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> eintraege;
        for (int s = 0; s < size.schueler; ++s, ++sid) {
            auto p = std::make_shared<Pupil>(id, QStringLiteral("Nachname%1").arg(sid),
                                             QStringLiteral("Vorname%1").arg(sid));
            p->sid = sid;
            klassePupils.emplace_back(wisp::Key(std::int64_t(sid)), p);
            for (int e = 0; e < kEintraege; ++e) {
                // A pupil's entries lie nine days apart, and pupils are staggered over five days:
                // e = 6 and s = 4 give day 58. Seven entries also take the kinds 1 to 7 once each.
                const QDate day = start.addDays(e * 9 + s % 5);
                auto entry = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), 1 + e % 7);
                const QString key = klassenbuchKey(*entry->datum, sid, *entry->art);
                entry->eintragID = key;
                eintraege.emplace_back(text(key), entry);
            }
        }
        pupils.putAll(klassePupils);
        klassenbuch.putAll(eintraege);

        // The class's grades live in its own folder.
        wisp::WispImpl classStore;
        registerRecordAdapters(classStore);
        classStore.init(text(folder));
        auto noten = classStore.openBox<NotenEintrag>("notenbox");
        auto schriftlich = classStore.openBox<NotenSchriftlichEintrag>("schriftlichbox");
        std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> oral;
        std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> written;
        for (int s = 0; s < size.schueler; ++s) {
            // `sid` already stands behind this class's last pupil, so the count goes back by the
            // class size. In the second class of 30 it is 61, and the first pupil is 61 - 30 + 0 =
            // 31.
            const qint64 pupil = sid - size.schueler + s;
            for (int g = 0; g < size.muendlich; ++g) {
                // Beyond one a week, two grades share a day.
                const QDate day = start.addDays(g * 7 % 280 + g * 7 / 280);
                auto n = std::make_shared<NotenEintrag>();
                n->datum = RecordDateTime::startOfDay(day);
                n->sid = pupil;
                n->note = 1 + (pupil + g) % 6;
                n->kategorie = 2;
                // The key is built from day, pupil and a fixed 1, so a pupil's grades need
                // different days. g = 39 falls on day 273 and g = 40 on day 1, between the weekly
                // days 0 and 7, which keeps even 60 grades apart.
                n->notenID = notenKey(day, pupil, 1);
                oral.emplace_back(text(*n->notenID), n);
            }
            for (int g = 0; g < size.schriftlich; ++g) {
                const QDate day = start.addDays(g * 7);
                const QString lnw = QStringLiteral("LNW%1").arg(g);
                auto w = std::make_shared<NotenSchriftlichEintrag>(lnw, RecordDateTime::startOfDay(day), pupil, 1,
                                                                   1 + (pupil * 3 + g) % 6);
                // The label differs for each g, so label and pupil together give each written
                // grade its own key.
                written.emplace_back(text(schriftlichKey(lnw, pupil)), w);
            }
        }
        noten.putAll(oral);
        schriftlich.putAll(written);
        classStore.close();
    }

    // Timetable: every lesson of the week taught, duties in the breaks.
    for (int day = 1; day <= 5; ++day) {
        for (int pos = 0; pos < int(rows.size()); ++pos) {
            auto slot = std::make_shared<StundenplanData>();
            // With 25 classes, day 1 and row 0 take class 7, and each further day starts seven
            // classes later.
            if (*rows[std::size_t(pos)]->nummer > 0)
                slot->klassenID = ids[std::size_t((day * 7 + pos) % klassenZahl)];
            else
                slot->dienst = QStringLiteral("Aufsicht");
            slot->raum = QStringLiteral("R%1").arg(100 + pos);
            // Day and row share one integer key, from 100 for the first row of day 1 to 512 for
            // the last of day 5. Thirteen rows leave no overlap between days.
            stundenplan.put(day * 100 + pos, slot);
        }
    }
    for (int t = 0; t < 30; ++t) {
        auto termin = std::make_shared<TerminData>();
        termin->content = QStringLiteral("Termin %1").arg(t);
        termin->datum = RecordDateTime::startOfDay(start.addDays(t * 3));
        const auto key = termine.add(termin);
        // The key is known only after add(), so the record gets it as its ID and is put again
        // under the same key. The substitutions below do the same.
        termin->terminID = key;
        termine.put(key, termin);
    }
    for (int v = 0; v < 40; ++v) {
        auto vt = std::make_shared<VertretungData>();
        vt->datum = RecordDateTime::startOfDay(start.addDays(v * 4));
        vt->wert = v % 3 == 0 ? -1 : 1;
        const auto key = vertretungen.add(vt);
        vt->vID = key;
        vertretungen.put(key, vt);
    }
    for (int d = 0; d < 60; ++d) {
        auto thema = std::make_shared<Stundenthema>();
        const QDate day = start.addDays(d);
        // Each topic has a day of its own, so the 60 keys differ although the classes repeat, with
        // 25 of them from d = 25 on.
        themen.put(text(stundenthemaKey(ids[std::size_t(d % klassenZahl)], day)), thema);
    }
    store.close();
}

} // namespace kobrix::bench
