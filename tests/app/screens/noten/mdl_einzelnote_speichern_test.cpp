/*
 * Exercises saving, changing, moving and deleting oral grades, including the questions asked on
 * the way. Each test passes its state z to setNewNote or setNote and queues the answers
 * beforehand, in the order in which the dialogs will come. The result says whether the grade
 * dialog should reopen and on which key, or carries an error text. The calls note their changes in
 * z.undo, so a single rueckgaengig at the end has to bring back the snapshot that inhalt took at
 * the start.
 */
#include "app/support/noten_fixture.h"
#include "app/support/time_zone.h"
#include "models/records/klassenbuch_eintrag.h"
#include "platform/app_clock.h"
#include "screens/noten/mdl_einzelnote_speichern.h"
#include "ui/shell/dialog_runner.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>
#include <map>

namespace kobrix {
namespace {

// Monday 31 March 2025.
const QDate kMontag(2025, 3, 31);

class MdlSpeichernTest : public test::MdlFixture {
protected:
    void SetUp() override
    {
        test::MdlFixture::SetUp();
        z.sid = 1;
        z.kategorie = 2;
    }
    // Enters an absence of pupil 1 for that day, which makes the day unsuitable for a grade and so
    // triggers the question or the search for another date.
    static void abwesend(const QDate& day)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(1, RecordDateTime::startOfDay(day), 1);
        wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox").put(klassenbuchKey(*e->datum, 1, 1).toStdString(), e);
    }
    static RecordDateTime am(const QDate& day) { return RecordDateTime::startOfDay(day); }
    // The box as keys and the fields that matter.
    static std::map<QString, QString> inhalt()
    {
        // Sorted by key, so two snapshots are equal whatever the order in which the records were
        // put.
        std::map<QString, QString> out;
        const auto box = notenbox();
        for (std::int64_t i = 0; i < std::int64_t(box.length()); ++i) {
            const auto e = box.getAt(i);
            out[QString::fromStdString(box.keyAt(i).asString())] =
                QStringLiteral("%1%2 w%3 %4 g%5 d%6 r%7 m%8 v%9 id%10")
                    .arg(e->note)
                    .arg(e->tendenz.value_or(QString()))
                    .arg(e->gewichtung)
                    .arg(e->bemerkung.value_or(QString()))
                    .arg(e->geloescht ? int(*e->geloescht) : -1)
                    .arg(e->direkt ? int(*e->direkt) : -1)
                    .arg(e->wert1 ? *e->wert1 : -1)
                    .arg(e->max1 ? *e->max1 : -1)
                    .arg(e->variante.value_or(-1))
                    .arg(e->notenID.value_or(QString()));
        }
        return out;
    }
    // Answers the next dialog by the button of that name, ticking "Auswahl
    // merken" first when asked; notes the dialog's object name.
    void antworte(int code, bool merken = false)
    {
        DialogRunner::setNextAnswer([this, code, merken](QDialog& d) {
            gefragt.push_back(d.objectName());
            // Sets the box in both directions: with merken false, a box that opened ticked is
            // unticked, which the last case of the remembered choices needs.
            if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("merken")))
                box->setChecked(merken);
            return code;
        });
    }
    // Answers the notice about a changed date and keeps its text. When a question comes first,
    // this has to be queued after the answer to it.
    void notiz()
    {
        DialogRunner::setNextAnswer([this](QDialog& d) {
            gefragt.push_back(d.objectName());
            notizText = d.findChild<QLabel*>(QStringLiteral("message"))->text();
            return int(QDialog::Accepted);
        });
    }

    // Handed to each setNewNote and setNote call of a test, so its undo log spans the whole chain
    // of changes.
    MdlZustand z;
    std::vector<QString> gefragt;
    QString notizText;
};

TEST_F(MdlSpeichernTest, AdaptedDateAcrossSummerTimeLandsOnFriday)
{
    // Clocks went forward on Sunday 30 March 2025. Going back three times 24 hours from Monday
    // 00:00 would end on Thursday at 23:00, so the search has to count calendar days to reach
    // Friday.
    test::ScopedTimeZone zone("Europe/Berlin");
    abwesend(kMontag);
    // With 1 remembered the date is adapted without a question; only the notice appears, as
    // gefragt shows below.
    write(settings(), IntKey{"datum_anpassen_merker", 0}, 1);
    notiz();
    const MdlErgebnis r = setNewNote(nullptr, z, 2, QStringLiteral("+"), am(kMontag), std::nullopt);
    ASSERT_TRUE(r.wiederoeffnen);
    const QString key = notenKey(QDate(2025, 3, 28), 1, 1);
    // The dialog has to reopen on the key of the adapted day, not on that of the Monday asked for.
    EXPECT_EQ(r.wiederoeffnen->notenID, key);
    EXPECT_EQ(r.wiederoeffnen->halbjahr, 2);
    EXPECT_EQ(gefragt, std::vector<QString>{QStringLiteral("DatumAngepasstDialog")});
    EXPECT_EQ(notizText, QStringLiteral("Datum wurde automatisch auf Freitag, 28.03.25 abgeändert."));
    ASSERT_TRUE(notenbox().get(key.toStdString()));
    EXPECT_EQ(notenbox().get(key.toStdString())->gewichtung, 1.0);
    // Friday has its grade now: the next search goes on to Thursday; with an
    // absence on Thursday to Wednesday (whose previous day, Tuesday, was
    // attended).
    EXPECT_EQ(adaptDatum(am(kMontag), 1).date(), QDate(2025, 3, 27));
    abwesend(QDate(2025, 3, 27));
    EXPECT_EQ(adaptDatum(am(kMontag), 1).date(), QDate(2025, 3, 26));
}

TEST_F(MdlSpeichernTest, RememberedChoicesAndTheQuestionsThatStillCome)
{
    struct Fall {
        int code;
        bool merken;
        // vorher and nachher are the remembered choice before and after the call: 1 adapts the
        // date, 2 enters the grade anyway, nullopt means that the key is absent.
        std::optional<qint64> vorher;
        std::optional<qint64> nachher;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {kAntwortAnpassen, true, std::nullopt, 1, true},
        {kAntwortAnpassen, false, std::nullopt, std::nullopt, true},
        {kAntwortTrotzdem, true, std::nullopt, 2, true},
        {kAntwortTrotzdem, false, std::nullopt, std::nullopt, true},
        {kAntwortAbbrechen, false, std::nullopt, std::nullopt, false},
        {int(QDialog::Rejected), false, std::nullopt, std::nullopt, false},
        // A grade on a day with one asks even with 2 remembered; the box
        // shows the remembered choice ticked, and unticked it is cleared.
        {kAntwortAbbrechen, false, 2, std::nullopt, false},
    };
    abwesend(kMontag);
    for (const Fall& f : faelle) {
        // Each case needs an empty box and no remembered choice; a grade left on an earlier day
        // would move the adapted date.
        notenbox().clear();
        settings().deleteKey("datum_anpassen_merker");
        if (f.vorher) {
            write(settings(), IntKey{"datum_anpassen_merker", 0}, *f.vorher);
            // The absence alone would not ask with 2 remembered, so this case needs a grade on the
            // same day.
            muendlich(1, tag(2025, 3, 31), 4, 3);
        }
        antworte(f.code, f.merken);
        // Adapting brings a second dialog, the notice, after the question.
        if (f.code == kAntwortAnpassen)
            notiz();
        const MdlErgebnis r = setNewNote(nullptr, z, 3, QString(), am(kMontag), std::nullopt);
        EXPECT_EQ(r.wiederoeffnen.has_value(), f.gespeichert) << f.code;
        // Read without a default, which would hide whether the key was removed.
        const wisp::Value merker = settings().get("datum_anpassen_merker");
        EXPECT_EQ(merker.isNull() ? std::nullopt : std::optional<qint64>(intOf(merker, -1)), f.nachher) << f.code;
        // An answer left over means that an expected dialog did not come; clearing keeps it out of
        // the next case.
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0) << f.code;
        DialogRunner::clearAnswers();
    }

    // "Trotzdem eintragen" remembered: absences and free weekdays ask no more,
    // a second grade on a day still does.
    write(settings(), IntKey{"datum_anpassen_merker", 0}, 2);
    notenbox().clear();
    gefragt.clear();
    EXPECT_TRUE(setNewNote(nullptr, z, 3, QString(), am(kMontag), std::nullopt).wiederoeffnen);
    // 5 April 2025 is a Saturday.
    EXPECT_TRUE(setNewNote(nullptr, z, 3, QString(), am(QDate(2025, 4, 5)), std::nullopt).wiederoeffnen);
    EXPECT_TRUE(gefragt.empty());
    // Monday holds the grade of the first call by now, so a further one asks despite the
    // remembered 2.
    antworte(kAntwortAbbrechen, true);
    EXPECT_FALSE(setNewNote(nullptr, z, 4, QString(), am(kMontag), std::nullopt).wiederoeffnen);
    EXPECT_EQ(gefragt, std::vector<QString>{QStringLiteral("MdlFrageDialog")});
    // Cancel with the box ticked keeps the remembered choice.
    EXPECT_EQ(settingInt(settings(), "datum_anpassen_merker", 0), 2);
}

TEST_F(MdlSpeichernTest, UndoPutsTheBoxBackAsItWas)
{
    // A grade that was there before the dialog, with a remark and criteria.
    auto alt = muendlich(1, tag(2025, 3, 3), 2, 2);
    alt->bemerkung = QStringLiteral("gut vorbereitet");
    alt->wert1 = 4.0;
    alt->max1 = 5.0;
    alt->variante = 1;
    alt->direkt = false;
    notenbox().put(alt->notenID->toStdString(), alt);
    // A deleted record under the key of a later day.
    auto geloescht = muendlich(1, tag(2025, 3, 4), 5, 2);
    geloescht->geloescht = true;
    notenbox().put(geloescht->notenID->toStdString(), geloescht);
    // Taken after both records are complete, so the deleted one belongs to the state that the undo
    // must restore.
    const auto vorher = inhalt();
    const QString altKey = *alt->notenID;
    const QString neuKey = *geloescht->notenID;

    // (c) A new grade on the day whose key holds the deleted record, then
    // changed twice.
    z.bemerkung = QString();
    auto r = setNewNote(nullptr, z, 3, QString(), am(QDate(2025, 3, 4)), std::nullopt);
    ASSERT_TRUE(r.wiederoeffnen);
    // nullopt leaves grade, tendency or date as they are, and -1 keeps the weight. The new grade
    // is addressed by neuKey, since it took over the key of the deleted record.
    EXPECT_TRUE(setNote(nullptr, z, 2, QStringLiteral("-"), am(QDate(2025, 3, 4)), neuKey, -1).wiederoeffnen);
    EXPECT_TRUE(setNote(nullptr, z, std::nullopt, std::nullopt, std::nullopt, neuKey, 2.0).wiederoeffnen);
    EXPECT_EQ(notenbox().get(neuKey.toStdString())->gewichtung, 2.0);

    // (a) Only the weight of the old grade, (b) its remark; then deleted.
    z.direkteNote = false;
    z.bemerkung = QStringLiteral("gut vorbereitet");
    EXPECT_TRUE(setNote(nullptr, z, std::nullopt, std::nullopt, std::nullopt, altKey, 0.5).wiederoeffnen);
    z.bemerkung = QStringLiteral("anders");
    EXPECT_TRUE(setNote(nullptr, z, std::nullopt, std::nullopt, std::nullopt, altKey, -1).wiederoeffnen);
    EXPECT_EQ(notenbox().get(altKey.toStdString())->bemerkung, QStringLiteral("anders"));
    // A grade of -1 deletes the record; the dialog reopens without a key, as there is nothing left
    // to edit.
    const auto weg = setNote(nullptr, z, -1, QString(), std::nullopt, altKey, -1);
    ASSERT_TRUE(weg.wiederoeffnen);
    EXPECT_FALSE(weg.wiederoeffnen->notenID);
    EXPECT_FALSE(notenbox().get(altKey.toStdString()));

    // One call takes back six changes on two keys, brings the deleted record back under neuKey and
    // leaves the log empty.
    z.undo->rueckgaengig();
    EXPECT_EQ(inhalt(), vorher);
    EXPECT_TRUE(z.undo->leer());
}

TEST_F(MdlSpeichernTest, ChangingTheGradeOfACriteriaRatedGradeAsksFirst)
{
    auto e = muendlich(1, tag(2025, 3, 3), 2, 3);
    // A grade derived from criteria rather than entered directly; this is what makes a later
    // change of the number ask.
    e->direkt = false;
    e->wert1 = 1.0;
    e->max1 = 2.0;
    notenbox().put(e->notenID->toStdString(), e);
    const auto vorher = inhalt();
    z.direkteNote = false;
    // A tendency only: no question.
    EXPECT_TRUE(setNote(nullptr, z, 2, QStringLiteral("+"), am(QDate(2025, 3, 3)), *e->notenID, -1).wiederoeffnen);
    EXPECT_TRUE(gefragt.empty());
    antworte(kAntwortNein);
    EXPECT_FALSE(setNote(nullptr, z, 4, QString(), am(QDate(2025, 3, 3)), *e->notenID, -1).wiederoeffnen);
    EXPECT_EQ(gefragt, std::vector<QString>{QStringLiteral("NotendetailsDialog")});
    EXPECT_EQ(notenbox().get(e->notenID->toStdString())->note, 2);
    // Agreeing stores the 4 and turns the entry into a direct grade, so direkt becomes true.
    antworte(kAntwortJa);
    EXPECT_TRUE(setNote(nullptr, z, 4, QString(), am(QDate(2025, 3, 3)), *e->notenID, -1).wiederoeffnen);
    EXPECT_EQ(notenbox().get(e->notenID->toStdString())->note, 4);
    EXPECT_TRUE(*notenbox().get(e->notenID->toStdString())->direkt);
    z.undo->rueckgaengig();
    EXPECT_EQ(inhalt(), vorher);
}

TEST_F(MdlSpeichernTest, MovingAGradeAndDeletingByTheEditedKey)
{
    auto e = muendlich(1, tag(2025, 3, 3), 2, 2);
    muendlich(1, tag(2025, 3, 5), 4, 2);
    // The record's own key field names another key.
    e->notenID = QStringLiteral("falsch");
    const QString key = notenKey(QDate(2025, 3, 3), 1, 1);
    notenbox().put(key.toStdString(), e);
    const auto vorher = inhalt();
    // Moved onto a day with a grade: adapted back to the nearest free day,
    // its own day not counting as free.
    antworte(kAntwortAnpassen);
    notiz();
    // The call names the key it edits, and this key counts, not the one in the record's own field.
    const auto r = setNote(nullptr, z, std::nullopt, std::nullopt, am(QDate(2025, 3, 5)), key, -1);
    ASSERT_TRUE(r.wiederoeffnen);
    EXPECT_EQ(r.wiederoeffnen->notenID, notenKey(QDate(2025, 3, 4), 1, 1));
    // The day is part of the key, so a move removes the record under the old key and puts it under
    // a new one. Undo has to reverse both halves and also bring back the deviating key field.
    EXPECT_FALSE(notenbox().get(key.toStdString()));
    EXPECT_TRUE(notenbox().get(notenKey(QDate(2025, 3, 4), 1, 1).toStdString()));
    z.undo->rueckgaengig();
    EXPECT_EQ(inhalt(), vorher);

    const auto weg = setNote(nullptr, z, -1, QString(), std::nullopt, key, -1);
    ASSERT_TRUE(weg.wiederoeffnen);
    EXPECT_FALSE(notenbox().get(key.toStdString()));
}

TEST_F(MdlSpeichernTest, AStoreErrorNotesNothingAndDoesNotReopen)
{
    // Makes the write fail. The box cannot be read afterwards either, so the outcome is checked on
    // the result and the undo log.
    notenbox().impl()->close();
    const auto r = setNewNote(nullptr, z, 2, QString(), am(QDate(2025, 3, 3)), std::nullopt);
    EXPECT_FALSE(r.wiederoeffnen);
    EXPECT_EQ(r.fehler, QStringLiteral("Die Note konnte nicht gespeichert werden."));
    EXPECT_TRUE(z.undo->leer());
}

} // namespace
} // namespace kobrix
