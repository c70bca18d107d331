/*
 * Exercises lnwSpeichern and lnwLoeschen by writing assessments from form data and reading back
 * what ends up in three places: the record in lnwbox, the pupils' entries in schriftlichbox and
 * the class settings. The id that lnwSpeichern returns ties these together, since entry keys and
 * settings keys are built from it. Passing std::nullopt creates an assessment, passing an id edits
 * that one. Pupils are added before saving, because creation makes their entries. Smaller tests
 * cover numbering, kind recognition and weight parsing.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class CreateLnw : public ClassBoxesFixture {
protected:
    // The box is asked for by name on every call, so an assertion looks up the current state after
    // a save or delete.
    static wisp::Box<LNW> lnws() { return wisp::Wisp().box<LNW>("lnwbox"); }
    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    // The time defaults to midnight, which matters where dates are compared: a bare day sorts
    // before an assessment stored for 10:00 on that day.
    static RecordDateTime am(int y, int m, int d, int h = 0, int min = 0)
    {
        return RecordDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
    }
    // QDateTime stops at milliseconds, so extra supplies the microseconds below them; 17 turns
    // .250 into .250017.
    static qint64 micros(const QDateTime& t, int extra) { return t.toMSecsSinceEpoch() * 1000 + extra; }
    // Name, short name and number keep the defaults of LnwFormDaten; a test that needs them sets
    // them on the result.
    static LnwFormDaten daten(int art, const RecordDateTime& datum, double gewichtung = 1.0)
    {
        LnwFormDaten d;
        d.art = art;
        d.datum = datum;
        d.gewichtung = gewichtung;
        return d;
    }
};

// An id is the creation time, then the size class, then "_" and the day of the assessment. Kind 6
// on 3 February gives "2" and "_3", kind 1 on 28 February gives "1" and "_28".
TEST_F(CreateLnw, IdsCarryTheCreationMomentToTheMicrosecondTheSizeClassAndTheDay)
{
    const QDateTime created(QDate(2025, 1, 20), QTime(8, 0, 5, 250));
    {
        // The inner scope ends this clock before the next one is set. With no microseconds the
        // fraction has three digits, otherwise six, so the two ids differ even within one
        // millisecond.
        ScopedAppClock clock(micros(created, 0));
        EXPECT_EQ(lnwSpeichern(daten(6, am(2025, 2, 3)), std::nullopt), QStringLiteral("2025-01-20 08:00:05.2502_3"));
    }
    ScopedAppClock clock(micros(created, 17));
    EXPECT_EQ(lnwSpeichern(daten(1, am(2025, 2, 28)), std::nullopt), QStringLiteral("2025-01-20 08:00:05.2500171_28"));
    EXPECT_EQ(lnws().length(), 2u);
}

// A number is one more than the count of stored assessments of that size class with an earlier
// date. Kinds 1 and 2 both fall into class 1, so 1 December gives 3 there, while class 2 has none
// stored and gives 1.
TEST_F(CreateLnw, NumbersCountTheEarlierAssessmentsOfTheSameGroup)
{
    // With the clock frozen, the two ids below differ only by their day suffix, _10 and _20; the
    // same day would give both the same id.
    ScopedAppClock clock(micros(QDateTime(QDate(2025, 9, 1), QTime(7, 0)), 0));
    lnwSpeichern(daten(1, am(2025, 10, 10, 10)), std::nullopt);
    lnwSpeichern(daten(2, am(2025, 11, 20, 10)), std::nullopt);
    struct Fall {
        qint64 groesse;
        RecordDateTime datum;
        qint64 nummer;
    } faelle[] = {
        {1, am(2025, 12, 1), 3},
        {1, am(2025, 10, 1), 1},
        {1, am(2025, 11, 20), 2}, // midnight comes before the stored 10:00
        {2, am(2025, 12, 1), 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(berechneZ(lnws(), f.groesse, f.datum), f.nummer) << f.datum.toQDateTime().toString().toStdString();
}

// A known name wins over the group: "Schulaufgabe" is kind 1 even with group 2. An unknown name
// such as "Referat" falls back to the group, 4 for group 1 and 8 for group 2, and to kind 1 when
// there is no group.
TEST_F(CreateLnw, StoredKindsAreRecognisedByNameThenByGroup)
{
    struct Fall {
        const char* name;
        std::optional<qint64> groesse;
        int art;
    } faelle[] = {{"Schulaufgabe", 2, 1}, {"mündliche Schulaufgabe", 1, 3}, {"Test", 1, 7}, {"Referat", 1, 4},
                  {"Referat", 2, 8},      {"Referat", std::nullopt, 1}};
    for (const Fall& f : faelle)
        EXPECT_EQ(artErkennen(QString::fromUtf8(f.name), f.groesse), f.art) << f.name;
}

// Comma and point both work as decimal separator. "1e999" overflows a double and is rejected like
// a negative, empty or malformed text, all of which give an empty optional instead of 0.
TEST_F(CreateLnw, WeightsAreFiniteNumbersOfZeroOrMore)
{
    struct Fall {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {{"2,25", 2.25}, {"1.0", 1.0},  {"0", 0.0}, {"-0", 0.0}, {"3e1", 30.0},
                  {"-1", {}},     {"1e999", {}}, {",", {}},  {"", {}},    {"1,2,3", {}}};
    for (const Fall& f : faelle)
        EXPECT_EQ(gewichtungLesen(QString::fromLatin1(f.text)), f.wert) << f.text;
    // Whole weights keep one decimal in the text form.
    EXPECT_EQ(gewichtungText(2.0), QStringLiteral("2.0"));
    EXPECT_EQ(gewichtungText(1.5), QStringLiteral("1.5"));
}

TEST_F(CreateLnw, ANewAssessmentGetsTheClassKeyAndOneEmptyEntryPerPupilOfTheClass)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    // The last argument does not keep this pupil out: an entry is expected for pupils 1 to 3, and
    // only pupil 4, in the other class, gets none.
    addPupil(3, QStringLiteral("Cordes"), QStringLiteral("Pia"), kKlasse, false);
    addPupil(4, QStringLiteral("Dorn"), QStringLiteral("Tim"), kAndere);
    const QString id = lnwSpeichern(daten(5, am(2025, 3, 4), 2.25), std::nullopt);

    const auto lnw = lnws().get(id.toStdString());
    ASSERT_TRUE(lnw);
    // The record stores the group and not the kind from the form, so kind 5 becomes 2. The kind
    // survives through its name, which artErkennen reads.
    EXPECT_EQ(lnw->art, 2);
    EXPECT_EQ(lnw->bezeichnung, QStringLiteral("Stegreifaufgabe"));
    EXPECT_EQ(lnw->kurzbezeichnung, QStringLiteral("Ex"));
    EXPECT_EQ(lnw->gewichtung, 2.25);
    EXPECT_EQ(lnw->aufgaben, standardAufgaben());
    EXPECT_EQ(lnw->schluessel, standardSchluessel());
    EXPECT_FALSE(lnw->modus);
    EXPECT_FALSE(lnw->aufgabenNT);
    // The default key was written for the class, and the make-up flag.
    EXPECT_EQ(FieldCodec<NumberList>::fromValue(settings().get("schluessel")), standardSchluessel());
    EXPECT_EQ(settings().get(klassekeys::lnwVorbereitetKey(id)), wisp::Value(false));

    ASSERT_EQ(eintraege().length(), 3u);
    // -1 marks a cell without a value, as distinct from 0 points; the same value in note means no
    // grade yet.
    const NumberGrid leer = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    for (qint64 sid : {1, 2, 3}) {
        const auto e = eintraege().get(schriftlichKey(id, sid).toStdString());
        ASSERT_TRUE(e) << sid;
        EXPECT_EQ(e->note, -1);
        EXPECT_EQ(e->art, 2);
        EXPECT_EQ(e->gewichtung, 2.25);
        EXPECT_EQ(e->datum, am(2025, 3, 4));
        EXPECT_EQ(e->lnwID, id);
        EXPECT_EQ(e->einzelpunkte, leer);
        EXPECT_FALSE(e->einzelpunkteNT);
    }

    // A class with its own key keeps it, and the next assessment copies it.
    const NumberList eigen = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.82, 0.84, 0.86, 0.9, 0.95, 0.99};
    settings().put("schluessel", FieldCodec<NumberList>::toValue(eigen));
    const QString zweite = lnwSpeichern(daten(4, am(2025, 3, 5)), std::nullopt);
    EXPECT_EQ(lnws().get(zweite.toStdString())->schluessel, eigen);
}

// The edit replaces what the form holds (date, weight, kind, names, number) and must leave what
// was worked out afterwards: tasks, key, mode, percentages, grades and flags.
TEST_F(CreateLnw, AnEditKeepsTheEvaluationAndMovesEveryEntryWithIt)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    addPupil(3, QStringLiteral("Cordes"), QStringLiteral("Pia"));
    const QString id = lnwSpeichern(daten(1, am(2025, 3, 4)), std::nullopt);
    // This copy is changed, put back and then kept as the expected value for the comparisons after
    // the edit.
    auto lnw = std::make_shared<LNW>(*lnws().get(id.toStdString()));
    lnw->modus = true;
    lnw->aufgaben = {{0.4, -1, 1}, {0.4, 20, 1}, {0.2, -1, 2}};
    lnw->schluessel = NumberList(16, 0.5);
    lnw->inhaltprozent = 0.3;
    lnw->inhaltprozentNT = 0.7;
    lnw->aufgabenNT = lnw->aufgaben;
    lnw->schluesselNT = lnw->schluessel;
    lnw->datumNT = am(2025, 3, 20);
    lnws().put(id.toStdString(), lnw);
    auto e1 = std::make_shared<NotenSchriftlichEintrag>(*eintraege().get(schriftlichKey(id, 1).toStdString()));
    // A discarded entry is included on purpose: it must take the new date and weight too, while
    // its grade and its flag stay.
    e1->geloescht = true;
    e1->note = 2;
    eintraege().put(schriftlichKey(id, 1).toStdString(), e1);
    auto e2 = std::make_shared<NotenSchriftlichEintrag>(*eintraege().get(schriftlichKey(id, 2).toStdString()));
    e2->nachschrift = true;
    eintraege().put(schriftlichKey(id, 2).toStdString(), e2);

    LnwFormDaten neu = daten(8, am(2025, 3, 11), 0.5);
    neu.name = QStringLiteral("Referat");
    neu.kurz = QStringLiteral("Ref");
    neu.nummer = 4;
    // The id does not follow the edit. It still ends in 1_4 from its creation, although the record
    // now has group 2 and the date 11 March.
    EXPECT_EQ(lnwSpeichern(neu, id), id);
    const auto gespeichert = lnws().get(id.toStdString());
    EXPECT_EQ(gespeichert->art, 2);
    EXPECT_EQ(gespeichert->nummer, 4);
    EXPECT_EQ(gespeichert->bezeichnung, QStringLiteral("Referat"));
    EXPECT_EQ(gespeichert->kurzbezeichnung, QStringLiteral("Ref"));
    EXPECT_EQ(gespeichert->aufgaben, lnw->aufgaben);
    EXPECT_EQ(gespeichert->schluessel, lnw->schluessel);
    EXPECT_EQ(gespeichert->modus, true);
    EXPECT_EQ(gespeichert->inhaltprozent, 0.3);
    EXPECT_EQ(gespeichert->inhaltprozentNT, 0.7);
    // Pupil 2 writes at the make-up date: its fields stay.
    EXPECT_EQ(gespeichert->aufgabenNT, lnw->aufgabenNT);
    EXPECT_EQ(gespeichert->datumNT, am(2025, 3, 20));
    for (qint64 sid : {1, 2, 3}) {
        const auto e = eintraege().get(schriftlichKey(id, sid).toStdString());
        EXPECT_EQ(e->datum, am(2025, 3, 11)) << sid;
        EXPECT_EQ(e->gewichtung, 0.5) << sid;
        EXPECT_EQ(e->art, 2) << sid;
    }
    EXPECT_EQ(eintraege().get(schriftlichKey(id, 1).toStdString())->note, 2);
    EXPECT_EQ(eintraege().get(schriftlichKey(id, 1).toStdString())->geloescht, true);

    // Without a make-up writer (the only one now discarded) an edit clears
    // the make-up fields.
    e2 = std::make_shared<NotenSchriftlichEintrag>(*eintraege().get(schriftlichKey(id, 2).toStdString()));
    // The entry was read again above, so this change is made on top of the date, weight and kind
    // that the edit wrote.
    e2->geloescht = true;
    eintraege().put(schriftlichKey(id, 2).toStdString(), e2);
    lnwSpeichern(neu, id);
    EXPECT_FALSE(lnws().get(id.toStdString())->aufgabenNT);
    EXPECT_FALSE(lnws().get(id.toStdString())->schluesselNT);
    EXPECT_FALSE(lnws().get(id.toStdString())->datumNT);
}

// Two pupils and two assessments make four entries; deleting one assessment must take exactly its
// two and leave the other's. The settings kept under the deleted id remain, one written by
// lnwSpeichern and one put here by hand.
TEST_F(CreateLnw, DeletingRemovesRecordAndEntriesAndKeepsTheSettings)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    const QString id = lnwSpeichern(daten(1, am(2025, 3, 4)), std::nullopt);
    const QString andere = lnwSpeichern(daten(5, am(2025, 3, 5)), std::nullopt);
    settings().put(klassekeys::bepunktungFestgelegtKey(id), true);
    lnwLoeschen(id);
    EXPECT_FALSE(lnws().containsKey(id.toStdString()));
    EXPECT_EQ(eintraege().length(), 2u);
    for (const auto& e : eintraege().values())
        EXPECT_EQ(e->lnwID, andere);
    EXPECT_EQ(settings().get(klassekeys::lnwVorbereitetKey(id)), wisp::Value(false));
    EXPECT_EQ(settings().get(klassekeys::bepunktungFestgelegtKey(id)), wisp::Value(true));
}

} // namespace
