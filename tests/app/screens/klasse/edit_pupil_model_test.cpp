/*
 * Checks the logic behind the pupil form without any widget: reading and showing the typed values,
 * marking invalid fields, storing a pupil and finding the next one to edit. The plain tests feed
 * texts to the readers and compare results. The store tests go the whole way: a PupilFormInput is
 * checked, turned into a Pupil by pupilFromForm and written by savePupil, which also creates the
 * results for existing assessments. A file system that fails on demand shows that a broken save is
 * taken back.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/records/record_keys.h"
#include "screens/klasse/edit_pupil_model.h"
#include "wisp/io/faulty_file_system.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QString kKeineZahl = QStringLiteral("Dies ist keine gültige Prozentzahl!");
const QString kPositiv = QStringLiteral("Bitte eine positive Prozentzahl eingeben!");

TEST(EditPupilModel, TimeAllowanceIsReadByItsRule)
{
    struct Case {
        const char* text;
        // Empty when the text is refused; an accepted text always comes with an empty fehler.
        std::optional<double> wert;
        QString fehler;
    };
    // An empty field counts as 0.0, while a typed 0 is refused as not positive. The percent sign
    // may follow with or without a space; a leading space, a decimal comma and an exponent are no
    // numbers here.
    const Case cases[] = {
        {"", 0.0, {}},
        {"7.5", 7.5, {}},
        {"7.5%", 7.5, {}},
        {"7.5 %", 7.5, {}},
        {"10", 10.0, {}},
        {"25.0 %", 25.0, {}},
        {" 7.5", std::nullopt, kKeineZahl},
        {"7,5", std::nullopt, kKeineZahl},
        {"abc", std::nullopt, kKeineZahl},
        {"1e3", std::nullopt, kKeineZahl},
        {"inf", std::nullopt, kKeineZahl},
        {"%", std::nullopt, kKeineZahl},
        {"0.0", std::nullopt, kPositiv},
        {"0", std::nullopt, kPositiv},
        {"-2", std::nullopt, kPositiv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZeitzuschlagLesung lesung = readZeitzuschlag(QString::fromUtf8(c.text));
        EXPECT_EQ(lesung.wert, c.wert);
        EXPECT_EQ(lesung.fehler, c.fehler);
    }
}

TEST(EditPupilModel, TimeAllowanceShownShortestWithOneDecimalAndReadBack)
{
    // Zero is shown as an empty field, which readZeitzuschlag turns back into 0.0, so "no
    // allowance" survives opening and saving the form.
    EXPECT_EQ(zeitzuschlagText(0.0), QString());
    EXPECT_EQ(zeitzuschlagText(7.5), QStringLiteral("7.5 %"));
    EXPECT_EQ(zeitzuschlagText(10.0), QStringLiteral("10.0 %"));
    EXPECT_EQ(zeitzuschlagText(12.345), QStringLiteral("12.345 %"));
    // Compared exactly, without a tolerance: the text has to carry enough digits to give the same
    // double again, for 33.333333333333336 all 17.
    for (const double v : {25.0, 7.5, 0.1, 33.333333333333336})
        EXPECT_EQ(readZeitzuschlag(zeitzuschlagText(v)).wert, v);
}

TEST(EditPupilModel, BirthDateAndMailChecks)
{
    EXPECT_EQ(readGeburt(QStringLiteral("29.02.2012")), QDate(2012, 2, 29));
    EXPECT_EQ(readGeburt(QStringLiteral("03.07.2012")), QDate(2012, 7, 3));
    // 2013 is no leap year and April has 30 days, so a matching pattern is not enough; the date
    // must exist.
    for (const char* bad : {"29.02.2013", "3/7/2012", "31.04.2012", "2012-07-03", "tt.MM.jjjj"})
        EXPECT_FALSE(readGeburt(QString::fromLatin1(bad))) << bad;

    for (const char* good : {"anna.berg@schule.de", "info@gymnasium-nord.de", "a+b@x1.mail.org", "x@y.de trailing"})
        EXPECT_TRUE(isMailAddress(QString::fromLatin1(good))) << good;
    // The part after the @ needs a name, a dot and an ending that is not a digit.
    for (const char* bad : {"anna.schule.de", "anna@schule", "@schule.de", "anna@.de", "anna@schule.1", " a@b.de"})
        EXPECT_FALSE(isMailAddress(QString::fromLatin1(bad))) << bad;
}

TEST(EditPupilModel, CheckMarksEachInvalidField)
{
    PupilFormInput input;
    input.nachname = QStringLiteral(" ");
    input.geburt = QStringLiteral("29.02.2013");
    input.mail = QStringLiteral("anna@schule");
    input.zeitzuschlag = QStringLiteral("-2");
    // In the result true means valid, so the empty vorname gives false just as the three wrong
    // values do.
    const PupilFormCheck check = checkPupilForm(input);
    EXPECT_TRUE(check.nachname); // a blank counts as text
    EXPECT_FALSE(check.vorname);
    EXPECT_FALSE(check.geburt);
    EXPECT_FALSE(check.mail);
    EXPECT_FALSE(check.zeitzuschlag);
    EXPECT_EQ(check.zeitzuschlagFehler, kPositiv);
    EXPECT_FALSE(check.ok());

    // Nachname still holds its single blank. Date, mail and allowance may be empty, so with a
    // first name the form is complete.
    input.vorname = QStringLiteral("Lena");
    input.geburt.clear();
    input.mail.clear();
    input.zeitzuschlag.clear();
    EXPECT_TRUE(checkPupilForm(input).ok());
}

class EditPupilStore : public ClassBoxesFixture {
protected:
    // Fetches the boxes anew on each call, so the handles also fit after reopenOn has opened the
    // store again.
    static PupilBoxes boxes()
    {
        auto& s = wisp::Wisp();
        return {s.box<Pupil>("pupilbox"), s.box<LNW>("lnwbox"), s.box<NotenSchriftlichEintrag>("schriftlichbox")};
    }
    static PupilFormInput lena()
    {
        PupilFormInput input;
        input.nachname = QStringLiteral("Öztürk");
        input.vorname = QStringLiteral("Lena");
        input.geburt = QStringLiteral("29.02.2012");
        input.mail = QStringLiteral("info@gymnasium-nord.de");
        input.zeitzuschlag = QStringLiteral("7.5%");
        input.bemerkungen = QStringLiteral("Brille");
        input.dys = true;
        return input;
    }
    // The check result is passed along with the input, and the class is kKlasse for new and edited
    // pupils alike.
    static std::shared_ptr<Pupil> fromForm(const Pupil* original, const PupilFormInput& input)
    {
        return pupilFromForm(original, input, checkPupilForm(input), kKlasse);
    }
};

TEST_F(EditPupilStore, FirstPupilGetsSidZeroTheNextOneMoreThanTheHighestKey)
{
    // The box is empty, so numbering starts at 0; a sid of 0 is therefore a real pupil and must
    // not be read as "none".
    const qint64 first = savePupil(boxes(), fromForm(nullptr, lena()));
    EXPECT_EQ(first, 0);
    const auto stored = pupils().get(0);
    EXPECT_EQ(stored->sid, 0);
    EXPECT_EQ(stored->nr, -1);
    EXPECT_EQ(stored->klasse, kKlasse);
    EXPECT_EQ(stored->geburt->date(), QDate(2012, 2, 29));
    EXPECT_EQ(stored->zeitzuschlag, 7.5);
    EXPECT_EQ(stored->dys, true);
    EXPECT_EQ(stored->aktiv, true);
    EXPECT_EQ(stored->kopplungsID, -1);

    // This pupil belongs to another class but shares the box, so its key counts too: 17 + 1 gives
    // 18.
    addPupil(17, QStringLiteral("Adler"), QStringLiteral("Mia"), kAndere);
    EXPECT_EQ(savePupil(boxes(), fromForm(nullptr, lena())), 18);
    EXPECT_EQ(pupils().get(18)->sid, 18);
}

TEST_F(EditPupilStore, NewPupilGetsOneEmptyResultPerAssessment)
{
    auto withMakeUp = std::make_shared<LNW>();
    withMakeUp->lnwID = QStringLiteral("L1");
    withMakeUp->art = 1;
    withMakeUp->datum = RecordDateTime::startOfDay(QDate(2024, 11, 4));
    // The result takes over the shape of the grid, not its numbers: {{2, 3}, {4}} becomes {{-1,
    // -1}, {-1}}, with -1 for points not entered yet.
    withMakeUp->aufgaben = {{2, 3}, {4}};
    withMakeUp->aufgabenNT = NumberGrid{{5}, {1, 1, 1}};
    auto plain = std::make_shared<LNW>();
    plain->lnwID = QStringLiteral("L2");
    plain->art = 2;
    plain->aufgaben = {{1, 1, 1}};
    boxes().lnws.put("L1", withMakeUp);
    boxes().lnws.put("L2", plain);

    const qint64 sid = savePupil(boxes(), fromForm(nullptr, lena()));
    const auto schriftlich = boxes().schriftlich;
    ASSERT_EQ(schriftlich.length(), 2u);
    const auto a = schriftlich.get(schriftlichKey(QStringLiteral("L1"), sid).toStdString());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sid, sid);
    EXPECT_EQ(a->art, 1);
    EXPECT_EQ(a->note, -1);
    EXPECT_EQ(a->lnwID, QStringLiteral("L1"));
    EXPECT_EQ(a->datum, withMakeUp->datum);
    EXPECT_EQ(a->gewichtung, 1.0);
    EXPECT_EQ(a->einzelpunkte, (NumberGrid{{-1.0, -1.0}, {-1.0}}));
    EXPECT_EQ(a->einzelpunkteNT, (NumberGrid{{-1.0}, {-1.0, -1.0, -1.0}}));
    const auto b = schriftlich.get(schriftlichKey(QStringLiteral("L2"), sid).toStdString());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->art, 2);
    EXPECT_EQ(b->einzelpunkte, (NumberGrid{{-1.0, -1.0, -1.0}}));
    // An assessment without a second task grid gives a result without one, not a grid of -1.
    EXPECT_EQ(b->einzelpunkteNT, NumberGrid());
}

TEST_F(EditPupilStore, EditWritesACopyUnchangedFieldsStayEmptiedDateGoes)
{
    // Sets values the form does not show, and a class other than the open one, to see which of
    // them an edit keeps.
    auto stored = fromForm(nullptr, lena());
    stored->sa = RecordDateTime::startOfDay(QDate(2024, 9, 9));
    stored->kopplungsID = 42;
    stored->klasse = kAndere;
    const qint64 sid = savePupil(boxes(), stored);
    const auto live = pupils().get(static_cast<std::int64_t>(sid));

    PupilFormInput input = pupilFormInput(live.get());
    EXPECT_EQ(input.geburt, QStringLiteral("29.02.2012"));
    EXPECT_EQ(input.zeitzuschlag, QStringLiteral("7.5 %"));
    EXPECT_EQ(input.mail, QStringLiteral("info@gymnasium-nord.de"));
    input.geburt.clear();
    input.deaktiviert = true;
    // The edit works on a new object, because live is the instance the box itself hands out;
    // changing it would alter the stored pupil before the save.
    const auto copy = fromForm(live.get(), input);
    EXPECT_NE(copy, live);
    EXPECT_TRUE(live->geburt); // the stored instance is untouched until the put
    savePupil(boxes(), copy);

    const auto back = pupils().get(static_cast<std::int64_t>(sid));
    EXPECT_FALSE(back->geburt);
    EXPECT_EQ(back->aktiv, false);
    EXPECT_EQ(back->zeitzuschlag, 7.5);
    EXPECT_EQ(back->klasse, kKlasse); // set to the open class on every save
    EXPECT_EQ(back->sa, stored->sa);
    EXPECT_EQ(back->kopplungsID, 42);
    // An edit writes under the pupil's existing sid and adds no second record.
    EXPECT_EQ(pupils().length(), 1u);
}

TEST_F(EditPupilStore, AFailedNewPupilLeavesNothingBehind)
{
    auto lnw = std::make_shared<LNW>();
    lnw->lnwID = QStringLiteral("L1");
    lnw->aufgaben = {{1}};
    boxes().lnws.put("L1", lnw);
    // The assessment is stored before the switch, so its write does not count towards the failing
    // third one.
    reopenOn(faulty);
    // The add and the own-key write succeed, the written result fails.
    faulty.failCall(3, wisp::FaultyFileSystem::Op::Write);
    const auto pupil = fromForm(nullptr, lena());
    EXPECT_ANY_THROW(savePupil(boxes(), pupil));
    // The sid is set back, so the same object still counts as new and can be saved again below.
    EXPECT_EQ(pupil->sid, -1);
    EXPECT_TRUE(pupils().isEmpty());
    EXPECT_TRUE(boxes().schriftlich.isEmpty());
    faulty.heal();
    // Key 0 was used up by the failed attempt, so the retry gets 1.
    EXPECT_EQ(savePupil(boxes(), pupil), 1); // keys are not given again
    EXPECT_EQ(pupils().length(), 1u);
}

TEST_F(EditPupilStore, NextFollowsTheCallersSidsAndSkipsDeletedOnes)
{
    addPupil(1, QStringLiteral("A"), QStringLiteral("a"));
    addPupil(3, QStringLiteral("C"), QStringLiteral("c"));
    addPupil(4, QStringLiteral("D"), QStringLiteral("d"));
    const std::vector<qint64> rows{4, 1, 2, 3};
    // The second argument is a position in rows, not a sid. Position 0 holds 4, so 1, 2 and 3
    // follow; the last position and -1 give an empty list.
    EXPECT_EQ(nachfolgerAb(rows, 0), (std::vector<qint64>{1, 2, 3}));
    EXPECT_TRUE(nachfolgerAb(rows, 3).empty());
    EXPECT_TRUE(nachfolgerAb(rows, -1).empty());

    // From position 1 the candidates are 2 and 3. Nothing is stored under 2, so 3 is opened and no
    // successor remains.
    const auto next = nextPupilForm(pupils(), nachfolgerAb(rows, 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pupil->sid, 3); // sid 2 is gone
    EXPECT_TRUE(next->nachfolger.empty());
    EXPECT_FALSE(nextPupilForm(pupils(), {}));
}

TEST(EditPupilModel, TitlesSizesAndDeletionTexts)
{
    KlasseData k;
    k.klassenname = QStringLiteral("7b");
    EXPECT_EQ(editPupilTitle(&k, true), QStringLiteral("    Schüler/in zur 7b hinzufügen..."));
    EXPECT_EQ(editPupilTitle(&k, false), QStringLiteral("    Schüler/in der 7b bearbeiten..."));
    // Half of 1280 gives 640. In narrow windows the width does not go below 450, which may exceed
    // the window, and 500 gives 490.
    EXPECT_EQ(editPupilSize(QSize(1280, 800)), QSize(640, 330));
    EXPECT_EQ(editPupilSize(QSize(300, 800)), QSize(450, 290));
    EXPECT_EQ(editPupilSize(QSize(500, 100)), QSize(490, 330));
    // The form's own height where the window has room for it, else what there is.
    EXPECT_EQ(editPupilSize(QSize(1280, 800), 420), QSize(640, 420));
    // Of the wanted 420 a 500 high window leaves 410; at 300 the height stops at 330 instead of
    // shrinking further.
    EXPECT_EQ(editPupilSize(QSize(1280, 500), 420), QSize(640, 410));
    EXPECT_EQ(editPupilSize(QSize(1280, 300), 420), QSize(640, 330));
    Pupil p(QString(), QStringLiteral("Öztürk"), QStringLiteral("Lena"));
    // The question puts the first name first, the message the last name; the odd spaces belong to
    // the expected text.
    EXPECT_EQ(loeschenFrage(p), QStringLiteral("Schüler Lena Öztürk unwiderruflich löschen?"));
    EXPECT_EQ(geloeschtMeldung(p), QStringLiteral("Du hast  Öztürk Lena endgültig gelöscht!       "));
}

} // namespace
