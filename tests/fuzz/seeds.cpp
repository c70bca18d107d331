// Writes the seed corpora of the fuzz targets: the box files of a small
// generated school year (every record type, plain values of every kind,
// overwritten and deleted keys), each stored value on its own, and the
// first lines of the built-in data files.
//
// Usage: fuzz_seeds <corpus folder> <assets folder>

#include "fuzz_support.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/records/pupil_alt.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/wisp_impl.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace kobrix;

namespace {

RecordDateTime day(int y, int m, int d)
{
    return RecordDateTime::startOfDay(QDate(y, m, d));
}

// The school year: one box per record family, as the application keeps them.
void generateYear(const std::string& folder)
{
    wisp::WispImpl store;
    // The adapters go in before any box is opened, because the store needs them to encode the
    // records put below.
    registerRecordAdapters(store);
    store.init(folder);

    auto schuljahre = store.openBox("schuljahrbox");
    auto sj = std::make_shared<SchuljahrData>();
    sj->schuljahrID = QStringLiteral("SJ25_26");
    // The leading U+FEFF makes a text that begins with a byte order mark, which must stay part of
    // the string and not be dropped as a marker.
    sj->bezeichnung = QChar(0xFEFF) + QStringLiteral("2025/26");
    sj->hj1 = day(2025, 9, 8);
    // The count ends in 123456 microseconds, a finer fraction than the whole days from day()
    // carry.
    sj->hj2 = RecordDateTime::fromMicros(1769990400123456, true);
    schuljahre.put("SJ25_26", wisp::Value(sj));

    auto settings = store.openBox("settingsbox");
    settings.put("aktSchuljahr", "SJ25_26");
    settings.put("erstesSchuljahr", true);
    settings.put("zoom", 1.25);
    settings.put("zaehler", std::int64_t{-7});
    settings.put("leer", wisp::Value());
    // Holds both ends of the byte range, 0 and 255.
    settings.put("bytes", wisp::Value(wisp::Bytes{0, 1, 2, 255}));
    settings.put("zahlen", wisp::Value(wisp::makeList(wisp::ElementType::Int, {1, 2, 3})));
    settings.put("texte", wisp::Value(wisp::makeList(wisp::ElementType::String, {"a", "Müller", ""})));
    // The lists above each have one element type; this one mixes an integer, a double, a string
    // and a null, so it is declared as Any.
    settings.put("gemischt", wisp::Value(wisp::makeList(wisp::ElementType::Any, {1, 2.5, "x", wisp::Value()})));
    auto map = std::make_shared<wisp::Map>();
    map->entries.emplace_back("k", wisp::Value(wisp::makeList(wisp::ElementType::Double, {0.5})));
    // An integer key next to the string key "k", and a number of 30 digits, far beyond the 19 that
    // a 64-bit integer can hold.
    map->entries.emplace_back(3, wisp::Value(wisp::BigInt{"-123456789012345678901234567890"}));
    settings.put("karte", wisp::Value(map));
    settings.put("zeit", wisp::Value(wisp::DateTime::fromMicros(1700000000000000, false,
                                                                wisp::DateTime::Kind::WithoutTimeZone)));
    // One key is written twice and another is deleted after it was written, so a reader must end
    // with "hell" for theme and without zoom.
    settings.put("theme", "dunkel");
    settings.put("theme", "hell");
    settings.deleteKey("zoom");

    auto klassen = store.openBox("klassenbox");
    auto pupils = store.openBox("pupilbox");
    auto buch = store.openBox("klassenbuchbox");
    auto noten = store.openBox("notenbox");
    auto schriftlich = store.openBox("schriftlichbox");
    auto lnws = store.openBox("lnwbox");
    auto seats = store.openBox("seatbox");
    for (int k = 0; k < 2; ++k) {
        // The first class gets "7a§Deutsch_1709632800123450", the second
        // "7b§Deutsch_1709632800123451". The same id is the box key, the klassenID and the class
        // given to its pupils.
        const QString id = QStringLiteral("7%1§Deutsch_170963280012345%2").arg(QChar(u'a' + k)).arg(k);
        auto klasse = std::make_shared<KlasseData>();
        klasse->klassenID = id;
        klasse->klassenname = QStringLiteral("7%1").arg(QChar(u'a' + k));
        klasse->fach = QStringLiteral("Deutsch");
        klasse->farbe = QStringLiteral("#ff2196f3");
        klassen.put(id.toStdString(), wisp::Value(klasse));
        auto lnw = std::make_shared<LNW>();
        // The one arg() call fills both %1 places: k = 0 gives "2025-10-01 10:11:12.123456_1",
        // whose day matches datum below.
        lnw->lnwID = QStringLiteral("2025-10-0%1 10:11:12.123456_%1").arg(k + 1);
        lnw->datum = day(2025, 10, k + 1);
        lnw->aufgaben = {{2.0, 2.0}, {0.5, -1.0}};
        lnw->schluessel = {0.0, 0.2, 0.27};
        lnws.put(lnw->lnwID->toStdString(), wisp::Value(lnw));
        for (int s = 0; s < 3; ++s) {
            // Gives 1, 2, 3 for the first class and 11, 12, 13 for the second, so numbers never
            // collide in the boxes both classes share.
            const qint64 sid = k * 10 + s + 1;
            auto p = std::make_shared<Pupil>(id, QStringLiteral("Nachname%1").arg(sid), QStringLiteral("Jörg"));
            p->sid = sid;
            p->geburt = day(2012, 3, s + 1);
            pupils.put(std::int64_t(sid), wisp::Value(p));
            auto e = std::make_shared<KlassenbuchEintrag>(sid, day(2025, 9, 10 + s), 1 + s);
            e->details = QStringLiteral("Hausaufgabe vergessen");
            // The key repeats the day and the pupil of the entry: s = 0 in the first class gives
            // "2025-09-10_1".
            buch.put(QStringLiteral("2025-09-%1_%2").arg(10 + s).arg(sid).toStdString(), wisp::Value(e));
            auto n = std::make_shared<NotenEintrag>();
            n->datum = day(2025, 9, 20);
            n->sid = sid;
            n->note = 2 + s;
            n->tendenz = QStringLiteral("+");
            noten.put(QStringLiteral("n%1").arg(sid).toStdString(), wisp::Value(n));
            // Refers to the lnw stored above by its id, so lnwID must be set before this line.
            auto w = std::make_shared<NotenSchriftlichEintrag>(*lnw->lnwID, day(2025, 10, k + 1), sid, 1, 3);
            // The rows differ in length, two numbers and then one, so the grid is not a rectangle.
            w->einzelpunkte = NumberGrid{{1.0, 1.5}, {2.0}};
            schriftlich.put(QStringLiteral("s%1").arg(sid).toStdString(), wisp::Value(w));
            auto seat = std::make_shared<PieceData>();
            seat->sid = sid;
            seat->x = 0.1 * s;
            seat->y = 0.77;
            // add() is given no key, unlike the puts above, so the box chooses it.
            seats.add(wisp::Value(seat));
        }
    }
    // Removes the second pupil of the first class. The entries for number 2 in the other boxes
    // stay, so they point to a pupil that is gone.
    pupils.deleteKey(std::int64_t{2});

    auto tafel = store.openBox("stundentafelbox");
    auto plan = store.openBox("stundenplanbox");
    auto termine = store.openBox("terminbox");
    auto vertretungen = store.openBox("vertretungsbox");
    auto themen = store.openBox("stundenthemabox");
    for (int i = 1; i <= 3; ++i) {
        auto row = std::make_shared<StundentafelEintrag>();
        // The middle row is the break between two lessons: it takes -1 in place of a number and
        // "Pause" as its kind.
        row->nummer = i == 2 ? -1 : i;
        row->art = i == 2 ? QStringLiteral("Pause") : QStringLiteral("Stunde");
        // QString reads at most two digits after the percent sign, so the place marker is %10 and
        // the last 0 is plain text: i = 1 gives "08:10", i = 3 gives "08:30".
        row->begin = QStringLiteral("08:%100").arg(i);
        tafel.add(wisp::Value(row));
        auto slot = std::make_shared<StundenplanData>();
        slot->dienst = QStringLiteral("Aufsicht");
        slot->raum = QStringLiteral("R10%1").arg(i);
        plan.put(100 + i, wisp::Value(slot));
        auto termin = std::make_shared<TerminData>();
        termin->content = QStringLiteral("Elternabend %1").arg(i);
        termin->datum = day(2025, 11, i);
        termin->terminID = i;
        termine.put(i, wisp::Value(termin));
        auto v = std::make_shared<VertretungData>();
        v->datum = day(2025, 12, i);
        // Odd i gives -1 and even i gives 1, so both signs are stored.
        v->wert = i % 2 ? -1 : 1;
        v->vID = i;
        vertretungen.put(i, wisp::Value(v));
        auto thema = std::make_shared<Stundenthema>();
        thema->content = QStringLiteral("Brüche – Teil %1").arg(i);
        thema->datum = day(2025, 9, 15 + i);
        thema->erledigt = i == 1;
        themen.put(QStringLiteral("thema%1").arg(i).toStdString(), wisp::Value(thema));
    }
    // Closed before returning, because main reads the box files from disk next.
    store.close();
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    // A file that cannot be opened yields no bytes and no error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    fuzz::writeFile(path, bytes.data(), bytes.size());
}

// The first lines of a data file, with its final line break.
std::vector<std::uint8_t> head(const std::string& path, int lines)
{
    std::vector<std::uint8_t> out;
    for (std::uint8_t c : readBytes(path)) {
        out.push_back(c);
        // lines counts down at each line break, so the copy ends right after the last wanted one.
        // A shorter file is copied whole, and a count of 0 or less never reaches the stop.
        if (c == '\n' && --lines == 0)
            break;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <assets folder>\n");
        return 2;
    }
    const std::string corpus = argv[1];
    const std::string assets = argv[2];
    const std::string year = corpus + "/year";
    // Boxes left by an interrupted run would otherwise be opened again and mixed into the new
    // year.
    QDir(QString::fromStdString(year)).removeRecursively();
    for (const char* target : {"frames", "frames_raw", "box", "value", "data_files"})
        QDir().mkpath(QString::fromStdString(corpus + "/" + target));
    QDir().mkpath(QString::fromStdString(year));
    generateYear(year);

    // The set keeps equal encodings once, and its order by content fixes which number each value
    // file gets below.
    std::set<std::vector<std::uint8_t>> values;
    const QStringList boxes = QDir(QString::fromStdString(year)).entryList({QStringLiteral("*.wisp")}, QDir::Files);
    for (const QString& name : boxes) {
        const auto bytes = readBytes(year + "/" + name.toStdString());
        // The three targets start from the same bytes; they differ in what they do with them, such
        // as keeping or rewriting the checksums.
        for (const char* target : {"frames", "frames_raw", "box"})
            write(corpus + "/" + target + "/" + name.toStdString(), bytes);
        // Takes each decoded frame in place of a key index. A deleted frame has no value to store
        // and is passed over.
        auto collect = [&](wisp::FramePtr frame) {
            if (!frame->deleted)
                values.insert(fuzz::encode(fuzz::recordRegistry(), frame->value));
        };
        wisp::FrameHelper::framesFromBytes(bytes.data(), bytes.size(), collect, fuzz::recordRegistry());
    }
    // The older pupil layout is only read, never written: its record with
    // no fields, as a type byte and a field count.
    values.insert({std::uint8_t(32 + PupilAltAdapter::kTypeId), 0});
    // Serves as the file name, from 0 up, and after the loop as the number of values printed at
    // the end.
    int n = 0;
    for (const auto& value : values)
        write(corpus + "/value/" + std::to_string(n++), value);

    write(corpus + "/data_files/quotes", head(assets + "/data/quotes.tsv", 30));
    write(corpus + "/data_files/gedenktage", head(assets + "/data/gedenktage.txt", 30));
    // The year was only a staging place: its boxes have been copied to the target folders and
    // their values written out, so it must not stay in the corpus.
    QDir(QString::fromStdString(year)).removeRecursively();
    std::printf("fuzz_seeds: %d box files, %d values\n", int(boxes.size()), n);
    return 0;
}
