/*
 * Checks that records are written and read in a fixed binary layout: a type byte, a field count,
 * then pairs of field index and typed value. encode and decode run a value through the registered
 * adapters, recordBytes builds records by hand, including ones the adapters would not write, and
 * fieldOrder lists the stored indices. With these the tests compare bytes, round trips, the
 * reading of incomplete or older data and the defaults of new records. One test goes through a
 * real box file on disk.
 */
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil_alt.h"
#include "models/records/record_adapters.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/binary/codec_test_util.h"
#include "wisp/util/crc32.h"
#include "wisp/wisp_impl.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace kobrix;
using codec_test::fromHex;
using codec_test::toHex;

namespace {

// Fills the registry in the constructor, so the static in registry() is complete when first used.
struct Registry {
    Registry() { registerRecordAdapters(registry); }
    wisp::TypeRegistryImpl registry;
};

const wisp::TypeRegistryImpl& registry()
{
    static Registry r;
    return r.registry;
}

wisp::Bytes encode(const wisp::Value& value)
{
    wisp::BinaryWriterImpl writer(registry());
    writer.write(value);
    const auto bytes = writer.toBytes();
    return wisp::Bytes(bytes.begin(), bytes.end());
}

wisp::Value decode(const wisp::Bytes& bytes)
{
    wisp::BinaryReaderImpl reader(bytes.data(), bytes.size(), registry());
    return reader.read();
}

// A record value built by hand: type byte, N, then (index, value) entries.
wisp::Bytes recordBytes(std::uint8_t typeByte, const std::vector<std::pair<std::uint8_t, wisp::Value>>& fields)
{
    // The record's own adapter is not asked, which lets a test leave out, repeat or invent fields.
    wisp::BinaryWriterImpl writer(registry());
    writer.writeByte(typeByte);
    writer.writeByte(static_cast<std::uint8_t>(fields.size()));
    for (const auto& [index, value] : fields) {
        writer.writeByte(index);
        writer.write(value);
    }
    const auto bytes = writer.toBytes();
    return wisp::Bytes(bytes.begin(), bytes.end());
}

// The field indices of an encoded record, in stored order.
std::vector<int> fieldOrder(const wisp::Bytes& bytes)
{
    wisp::BinaryReaderImpl reader(bytes.data(), bytes.size(), registry());
    reader.readByte();
    const int count = reader.readByte();
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        order.push_back(reader.readByte());
        // An entry carries no overall length, so its value has to be decoded to reach the next
        // index.
        reader.read();
    }
    return order;
}

RecordDateTime localTime(int y, int m, int d, int h = 0, int min = 0)
{
    return RecordDateTime(QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime));
}

// Midnight UTC on 1 February 2022, in microseconds.
const RecordDateTime kUtc = RecordDateTime::fromMicros(1643673600000000, true);

// A pupil with texts, numbers, flags and both UTC and local times; ex stays unset, so a null goes
// through the codec too.
std::shared_ptr<Pupil> fullPupil()
{
    auto p = std::make_shared<Pupil>(QStringLiteral("7b§Deutsch_1"), QStringLiteral("Müller"), QStringLiteral("Jörg"));
    p->sid = 12;
    p->nr = 3;
    p->geburt = localTime(2010, 6, 1);
    p->lrs = true;
    p->zeitzuschlag = 12.5;
    p->mail = QStringLiteral("j@x.de");
    p->sa = kUtc;
    p->check2 = localTime(2024, 3, 5);
    p->gruppeB = true;
    p->kopplungsID = 4;
    p->paednote = true;
    return p;
}

} // namespace

TEST(RecordCodec, PieceDataBytes)
{
    auto piece = std::make_shared<PieceData>();
    piece->pieceID = 3;
    piece->sid = 5;
    piece->x = 0.5;
    piece->y = 0.25;
    // 21 is the type byte 33 and 04 the field count. The first field is index 00, value type 01
    // for an integer, then 3 as an eight-byte little-endian double ending in 08 40. Integers are
    // thus stored as doubles, and only the value type, 01 or 02, tells them from reals.
    EXPECT_EQ(toHex(encode(wisp::Value(piece))), "21 04 00 01 00 00 00 00 00 00 08 40 01 01 00 00 00 00 00 00 14 40 "
                                                 "02 02 00 00 00 00 00 00 E0 3F 03 02 00 00 00 00 00 00 D0 3F");
}

TEST(RecordCodec, FieldCountsAndWriteOrders)
{
    std::vector<int> ascending15;
    for (int i = 0; i < 15; ++i)
        ascending15.push_back(i);
    // Index 8 is written between 4 and 5. Sorting the fields would still read back, but the bytes
    // would differ.
    EXPECT_EQ(fieldOrder(encode(wisp::Value(std::make_shared<KlassenbuchEintrag>()))),
              (std::vector<int>{0, 1, 2, 3, 4, 8, 5, 6, 7, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(fieldOrder(encode(wisp::Value(std::make_shared<LNW>()))), ascending15);

    // KlasseData: type byte 34, N 10, then index 0 and its (null) value.
    const auto klasse = encode(wisp::Value(std::make_shared<KlasseData>()));
    EXPECT_EQ(toHex(wisp::Bytes(klasse.begin(), klasse.begin() + 4)), "22 0A 00 00");

    struct Count {
        wisp::Value value;
        std::uint8_t typeByte;
        std::size_t fields;
    };
    // The type byte is the adapter's id plus 32, so Pupil's 23 gives 55. The older pupil layout
    // with id 0 is not listed because it cannot be written.
    const Count counts[] = {
        {wisp::Value(std::make_shared<PieceData>()), 33, 4},
        {wisp::Value(std::make_shared<KlasseData>()), 34, 10},
        {wisp::Value(std::make_shared<StundentafelEintrag>()), 35, 4},
        {wisp::Value(std::make_shared<TerminData>()), 36, 7},
        {wisp::Value(std::make_shared<VertretungData>()), 37, 5},
        {wisp::Value(std::make_shared<Stundenthema>()), 38, 6},
        {wisp::Value(std::make_shared<StundenplanData>()), 39, 4},
        {wisp::Value(std::make_shared<SchuljahrData>()), 40, 6},
        {wisp::Value(std::make_shared<KlassenbuchEintrag>()), 41, 15},
        {wisp::Value(std::make_shared<NotenEintrag>()), 42, 24},
        {wisp::Value(std::make_shared<NotenSchriftlichEintrag>()), 43, 12},
        {wisp::Value(std::make_shared<LNW>()), 51, 15},
        {wisp::Value(fullPupil()), 55, 25},
    };
    for (const Count& c : counts) {
        const auto bytes = encode(c.value);
        EXPECT_EQ(bytes.at(0), c.typeByte);
        EXPECT_EQ(fieldOrder(bytes).size(), c.fields) << int(c.typeByte);
    }
}

// Every field written, read back and written again gives the same bytes; the
// fields checked by hand show the values are the record's own.
TEST(RecordCodec, RoundTripOfEveryRecordType)
{
    auto schuljahr = std::make_shared<SchuljahrData>();
    schuljahr->schuljahrID = QStringLiteral("SJ24_25");
    schuljahr->hj1 = localTime(2024, 9, 10);
    schuljahr->hj2 = kUtc;
    // An id taken from a UTF-8 file saved with a byte-order mark.
    auto schuljahrBom = std::make_shared<SchuljahrData>();
    schuljahrBom->schuljahrID = QChar(0xFEFF) + QStringLiteral("SJ25_26");
    schuljahrBom->bezeichnung = QChar(0xFEFF) + QStringLiteral("2025/26");
    auto tafel = std::make_shared<StundentafelEintrag>();
    // Negative, as are wert and anzahl further down: the sign must survive.
    tafel->nummer = -1;
    tafel->art = QStringLiteral("Pause");
    tafel->begin = QStringLiteral("08:45");
    auto plan = std::make_shared<StundenplanData>();
    plan->dienst = QStringLiteral("Aufsicht");
    // Set but empty, which must stay apart from a field that is null.
    plan->raum = QString();
    auto thema = std::make_shared<Stundenthema>();
    thema->content = QStringLiteral("Brüche – Teil 2");
    thema->datum = localTime(2024, 3, 5);
    thema->erledigt = true;
    auto termin = std::make_shared<TerminData>();
    termin->content = QStringLiteral("Nacharbeit Jörg Müller");
    termin->datum = localTime(2024, 3, 5, 13, 30);
    termin->terminID = 2;
    auto vertretung = std::make_shared<VertretungData>();
    vertretung->stufe = QStringLiteral("Aufsicht");
    vertretung->wert = -2;
    vertretung->vID = 7;
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = QStringLiteral("7b§Deutsch_1709632800123456");
    klasse->farbe = QStringLiteral("#ff2196f3");
    klasse->isSprache = 2;
    klasse->gewichtungGLN = 2;
    auto piece = std::make_shared<PieceData>();
    piece->sid = PieceData::kDeskSid;
    piece->x = 0.7;
    piece->y = 0.77;
    auto buch = std::make_shared<KlassenbuchEintrag>(14, localTime(2024, 3, 5), KlassenbuchEintrag::kMassnahme);
    buch->termin = localTime(2024, 3, 8, 14, 15);
    buch->details = QStringLiteral("Elterngespräch");
    buch->anzahl = -3;
    auto note = std::make_shared<NotenEintrag>();
    note->datum = localTime(2024, 3, 5);
    note->sid = 3;
    note->art = 2;
    note->note = 15;
    note->wert1 = 2.5;
    note->max6 = 0.0;
    note->gewichtung = 0.5;
    note->tendenz = QStringLiteral("+");
    auto lnw = std::make_shared<LNW>();
    lnw->lnwID = QStringLiteral("2024-03-05 10:11:12.1234561_5");
    // A row of the grid may be empty, and a whole grid may be empty without being null, as in
    // aufgabenNT.
    lnw->aufgaben = {{2.0, 2.0, 2.0}, {0.4, -1.0, 1.0}, {}};
    lnw->schluessel = {0.0, 0.2, 0.27, 0.33};
    lnw->aufgabenNT = NumberGrid{};
    lnw->modus = false;
    // The constructor sets 0.4, so null has to be set by hand; reading must not bring the 0.4
    // back.
    lnw->inhaltprozentNT.reset();
    auto schriftlich = std::make_shared<NotenSchriftlichEintrag>(QStringLiteral("L1"), localTime(2024, 3, 5), 3, 1, 0);
    schriftlich->einzelpunkte = NumberGrid{{-1.0, 1.5}, {2.0}};

    const std::vector<std::pair<const char*, wisp::Value>> records = {
        {"SchuljahrData", wisp::Value(schuljahr)},
        {"SchuljahrData led by U+FEFF", wisp::Value(schuljahrBom)},
        {"StundentafelEintrag", wisp::Value(tafel)},
        {"StundenplanData", wisp::Value(plan)},
        {"Stundenthema", wisp::Value(thema)},
        {"TerminData", wisp::Value(termin)},
        {"VertretungData", wisp::Value(vertretung)},
        {"KlasseData", wisp::Value(klasse)},
        {"PieceData", wisp::Value(piece)},
        {"KlassenbuchEintrag", wisp::Value(buch)},
        {"NotenEintrag", wisp::Value(note)},
        {"LNW", wisp::Value(lnw)},
        {"NotenSchriftlichEintrag", wisp::Value(schriftlich)},
        {"Pupil", wisp::Value(fullPupil())},
    };
    // Comparing the bytes of a second encode covers fields that are not named here. A value
    // dropped already in the first one would go unnoticed, hence the single checks after the loop.
    for (const auto& [name, value] : records) {
        const auto bytes = encode(value);
        const wisp::Value back = decode(bytes);
        ASSERT_TRUE(back.isRecord()) << name;
        const wisp::Record& read = *back.asRecord();
        const wisp::Record& written = *value.asRecord();
        EXPECT_EQ(typeid(read), typeid(written)) << name;
        // Decoding has to make a new object, otherwise the record would be compared with itself.
        EXPECT_NE(back.asRecord(), value.asRecord()) << name;
        EXPECT_EQ(toHex(encode(back)), toHex(bytes)) << name;
    }

    const auto schuljahrBack = decode(encode(wisp::Value(schuljahrBom))).recordAs<SchuljahrData>();
    EXPECT_EQ(schuljahrBack->schuljahrID, schuljahrBom->schuljahrID);
    // The mark and the seven characters of SJ25_26: reading must not strip it as a decoder for
    // text files might.
    EXPECT_EQ(schuljahrBack->schuljahrID->size(), 8);
    EXPECT_EQ(schuljahrBack->bezeichnung, schuljahrBom->bezeichnung);
    const auto pupil = decode(encode(wisp::Value(fullPupil()))).recordAs<Pupil>();
    EXPECT_EQ(pupil->nachname, QStringLiteral("Müller"));
    EXPECT_EQ(pupil->sa, kUtc);
    EXPECT_TRUE(pupil->sa->isUtc());
    EXPECT_EQ(pupil->geburt, localTime(2010, 6, 1));
    EXPECT_FALSE(pupil->ex);
    EXPECT_EQ(pupil->zeitzuschlag, 12.5);
    const auto lnwBack = decode(encode(wisp::Value(lnw))).recordAs<LNW>();
    EXPECT_EQ(lnwBack->aufgaben, lnw->aufgaben);
    EXPECT_EQ(lnwBack->aufgabenNT, NumberGrid{});
    EXPECT_FALSE(lnwBack->inhaltprozentNT);
    // Decoding alone does not attach a record to a box.
    EXPECT_FALSE(lnwBack->isInBox());
    const auto buchBack = decode(encode(wisp::Value(buch))).recordAs<KlassenbuchEintrag>();
    EXPECT_EQ(buchBack->details, QStringLiteral("Elterngespräch"));
    EXPECT_EQ(buchBack->anzahl, -3);
    EXPECT_EQ(buchBack->bemerkung, QString());
    EXPECT_FALSE(buchBack->eintragID);
}

TEST(RecordCodec, StoredDateTimesKeepTheirBytes)
{
    // Below a millisecond is not stored; what is stored comes back as it was,
    // the kind without time zone (type 16) included.
    auto thema = std::make_shared<Stundenthema>();
    // The fraction goes down, not towards zero: -1 µs becomes -1 ms, which is -1000 µs, and not 0.
    thema->datum = RecordDateTime::fromMicros(-1, false);
    EXPECT_EQ(decode(encode(wisp::Value(thema))).recordAs<Stundenthema>()->datum->micros(), -1000);

    const auto withoutZone = wisp::DateTime::fromMillis(1643673600000, false, wisp::DateTime::Kind::WithoutTimeZone);
    // Only field 1 is given. Writing the record back adds the other five as nulls, so the
    // comparison is with a record of six.
    const auto bytes = recordBytes(38, {{1, wisp::Value(withoutZone)}});
    const wisp::Value back = decode(bytes);
    EXPECT_EQ(back.recordAs<Stundenthema>()->datum->toWisp(), withoutZone);
    EXPECT_EQ(toHex(encode(back)),
              toHex(recordBytes(38, {{0, {}}, {1, wisp::Value(withoutZone)}, {2, {}}, {3, {}}, {4, {}}, {5, {}}})));
}

TEST(RecordCodec, ReadRules)
{
    // N = 0: nulls for a type without required fields, a TypeError with one.
    const auto empty = decode(recordBytes(40, {})).recordAs<SchuljahrData>();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->schule);
    EXPECT_FALSE(empty->bundesland);
    EXPECT_THROW(decode(recordBytes(55, {})), wisp::TypeError);

    // No constructor default on read.
    const auto termin = decode(recordBytes(36, {{0, "x"}})).recordAs<TerminData>();
    // A new TerminData has false here; null tells that the field was not stored.
    EXPECT_FALSE(termin->merker);
    // Field 2 is required by this type, so it has to be there for the optional ones to be tested.
    const auto klasse = decode(recordBytes(34, {{2, -1}})).recordAs<KlasseData>();
    EXPECT_FALSE(klasse->gewichtungKLN);
    EXPECT_FALSE(klasse->oberstufe);
    const auto grades = wisp::makeList(wisp::ElementType::List, {wisp::makeList(wisp::ElementType::Double, {2.0})});
    const auto key = wisp::makeList(wisp::ElementType::Double, {0.0, 0.2});
    // LNW requires 7 and 8; with both present, the percentages come back null and not as the 0.4
    // of a new record.
    const auto lnw = decode(recordBytes(51, {{7, grades}, {8, key}})).recordAs<LNW>();
    EXPECT_FALSE(lnw->inhaltprozent);
    EXPECT_FALSE(lnw->inhaltprozentNT);
    EXPECT_EQ(lnw->aufgaben, (NumberGrid{{2.0}}));

    // Unknown index decoded and dropped; the later of two entries wins.
    const auto piece = decode(recordBytes(33, {{1, 5}, {30, "extra"}, {2, 0.5}, {1, 9}})).recordAs<PieceData>();
    EXPECT_EQ(piece->sid, 9);
    EXPECT_EQ(piece->x, 0.5);
    EXPECT_FALSE(piece->pieceID);

    // Missing required fields, wrong kinds.
    const std::vector<std::pair<const char*, wisp::Bytes>> failing = {
        {"KlasseData without 2", recordBytes(34, {{0, "7b"}})},
        {"PieceData without 1", recordBytes(33, {{0, 1}})},
        {"PieceData sid as real", recordBytes(33, {{1, 5.0}})},
        {"NotenEintrag without 17", recordBytes(42, {{1, 1}, {2, 1}, {3, 2}})},
        {"NotenEintrag null grade", recordBytes(42, {{1, 1}, {2, 1}, {3, {}}, {17, 1.0}})},
        {"LNW without 8", recordBytes(51, {{7, grades}})},
        {"LNW key with int", recordBytes(51, {{7, grades}, {8, wisp::makeList(wisp::ElementType::Int, {1})}})},
        {"Pupil without 24", recordBytes(55, {{0, 1}})},
        {"Pupil without 0", recordBytes(55, {{24, false}})},
        {"Termin text in int", recordBytes(36, {{6, "2"}})},
        {"Schuljahr int in text", recordBytes(40, {{1, 3}})},
    };
    for (const auto& [name, bytes] : failing)
        EXPECT_THROW(decode(bytes), wisp::TypeError) << name;
    // The same fields as in the two NotenEintrag cases above, now complete, so the errors there
    // come from the one field.
    EXPECT_NO_THROW(decode(recordBytes(42, {{1, 1}, {2, 1}, {3, 2}, {17, 1.0}})));

    // Cut short inside the last value.
    auto cut = encode(wisp::Value(fullPupil()));
    // One byte less makes the last value end early, which must be reported as a RangeError and not
    // give a pupil with an incomplete field.
    cut.resize(cut.size() - 1);
    EXPECT_THROW(decode(cut), wisp::RangeError);
}

TEST(RecordCodec, OlderPupilLayoutReadsAndConverts)
{
    std::vector<std::pair<std::uint8_t, wisp::Value>> fields;
    // The older layout has the indices 0 to 23, the current one 0 to 24. Null in the untouched
    // fields lets the test see which values the conversion carries over.
    for (std::uint8_t i = 0; i < 24; ++i)
        fields.emplace_back(i, wisp::Value());
    fields[0].second = 8;
    fields[2].second = "Huber";
    fields[13].second = true;
    // Read as sa, which is a flag in the older layout and a date in the current one.
    fields[15].second = true;
    fields[18].second = false;
    fields[23].second = -1;

    const auto alt = decode(recordBytes(32, fields)).recordAs<PupilAlt>();
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->sa, true);
    EXPECT_EQ(alt->nachname, QStringLiteral("Huber"));
    // The same fields under the current type id: field 24 is missing.
    EXPECT_THROW(decode(recordBytes(55, fields)), wisp::TypeError);

    // The new sid is the argument 31, not a value of the old record.
    const auto pupil = pupilFromAlt(*alt, 31);
    EXPECT_EQ(pupil->sid, 31);
    EXPECT_EQ(pupil->nachname, QStringLiteral("Huber"));
    EXPECT_EQ(pupil->aktiv, true);
    // A flag holds no date, so sa cannot be carried over and stays null.
    EXPECT_FALSE(pupil->sa);
    EXPECT_FALSE(pupil->check2);
    EXPECT_FALSE(pupil->paednote);
    EXPECT_FALSE(pupil->vorname);
    EXPECT_EQ(pupil->kopplungsID, -1);

    wisp::BinaryWriterImpl writer(registry());
    // The older layout can be read but not written; its adapter refuses.
    EXPECT_THROW(writer.write(wisp::Value(alt)), wisp::TypeError);
}

TEST(RecordCodec, TypedPupilBoxReadsOlderRecordsAsPupils)
{
    std::vector<std::pair<std::uint8_t, wisp::Value>> fields;
    for (std::uint8_t i = 0; i < 24; ++i)
        fields.emplace_back(i, wisp::Value());
    fields[2].second = "Huber";
    fields[13].second = true;
    fields[23].second = -1;
    const wisp::Bytes value = recordBytes(32, fields);

    // One frame by hand (the application cannot write the old layout):
    // length, integer key 31, the value, the checksum.
    wisp::Bytes frame(4, 0);
    // Key type 0 for an integer, then 31 as four bytes, lowest first.
    frame.insert(frame.end(), {0, 31, 0, 0, 0});
    frame.insert(frame.end(), value.begin(), value.end());
    // Writes n lowest byte first: for i = 1 the shift is 8 bits, giving the second byte.
    const auto put32 = [&frame](std::size_t at, std::uint32_t n) {
        for (int i = 0; i < 4; ++i)
            frame[at + i] = static_cast<std::uint8_t>(n >> (8 * i));
    };
    // The length counts the complete frame, including its own four bytes and the four of the
    // checksum that are not there yet.
    const auto length = static_cast<std::uint32_t>(frame.size() + 4);
    put32(0, length);
    frame.resize(frame.size() + 4);
    // Covers the bytes before the checksum, length included, so the length has to be written
    // first.
    put32(length - 4, wisp::Crc32::compute(frame.data(), 0, length - 4));

    QTemporaryDir dir;
    // The file name is the box name plus .wisp, which is how openBox finds the frame.
    QFile file(dir.filePath(QStringLiteral("pupilbox.wisp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    file.close();

    wisp::WispImpl store;
    // The adapters must be known before a record is decoded.
    registerRecordAdapters(store);
    store.init(dir.path().toStdString());
    auto box = store.openBox<Pupil>("pupilbox");
    const auto pupil = box.get(31);
    ASSERT_TRUE(pupil);
    // No field of the stored record holds 31; the sid comes from the key.
    EXPECT_EQ(pupil->sid, 31);
    EXPECT_EQ(pupil->nachname, QStringLiteral("Huber"));
    EXPECT_FALSE(pupil->paednote);
    EXPECT_EQ(box.length(), 1u);
    // The file is not rewritten by reading it.
    EXPECT_EQ(QFileInfo(file).size(), static_cast<qint64>(frame.size()));
}

TEST(RecordCodec, AdaptersCompareByClassAndRefuseOtherRecords)
{
    const PupilAdapter a;
    const PupilAdapter b;
    const PupilAltAdapter alt;
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(alt));

    wisp::BinaryWriterImpl writer(registry());
    EXPECT_THROW(KlasseDataAdapter().write(writer, wisp::Value(std::make_shared<PieceData>())), wisp::TypeError);
    // The wrong class is refused before the first byte, so the writer holds no half record.
    EXPECT_EQ(writer.position(), 0u);

    std::vector<int> ids;
    for (const auto& adapter : recordAdapters())
        ids.push_back(adapter->typeId());
    // These ids are 32 less than the stored type bytes. findAdapterForTypeId takes the stored
    // form, hence 55 for Pupil's 23.
    EXPECT_EQ(ids, (std::vector<int>{0, 23, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19}));
    EXPECT_EQ(registry().findAdapterForTypeId(55)->adapter->valueTypeName(), "Pupil");
}

// The defaults belong to the constructors alone; the ReadRules test shows that absent fields are
// read as null.
TEST(RecordDefaults, ConstructorsGiveTheNewRecordDefaults)
{
    const Pupil pupil(QStringLiteral("7b§D_1"), QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(pupil.sid, -1);
    EXPECT_EQ(pupil.nr, 0);
    EXPECT_EQ(pupil.aktiv, true);
    EXPECT_EQ(pupil.kopplungsID, -1);
    EXPECT_EQ(pupil.geschlecht, QString());
    EXPECT_FALSE(pupil.geburt);
    const KlasseData klasse;
    EXPECT_EQ(klasse.reserviert, -1);
    EXPECT_EQ(klasse.isSprache, 0);
    EXPECT_EQ(klasse.gewichtungKLN, 1);
    EXPECT_EQ(klasse.gewichtungGLN, 1);
    EXPECT_EQ(klasse.oberstufe, false);
    EXPECT_EQ(TerminData().merker, false);
    EXPECT_EQ(SchuljahrData().bundesland, QStringLiteral("Bayern"));
    const LNW lnw;
    EXPECT_EQ(lnw.inhaltprozent, 0.4);
    EXPECT_EQ(lnw.inhaltprozentNT, 0.4);
    const NotenSchriftlichEintrag result(QStringLiteral("L"), std::nullopt, 1, 2, -1);
    EXPECT_EQ(result.gewichtung, 1.0);
    EXPECT_EQ(result.geloescht, false);
    EXPECT_FALSE(result.einzelpunkte);
    const KlassenbuchEintrag entry(1, std::nullopt, 1);
    // A new entry counts once; the carries in the store tests overwrite this with a negative
    // number.
    EXPECT_EQ(entry.anzahl, 1);
    EXPECT_EQ(entry.ausgeblendet, false);
    EXPECT_EQ(entry.bemerkung, QString());
}
