/*
 * Checks the entry of grades as text, from the parser up to the stored result. The parser turns a
 * field's text into grade, tendency and make-up mark, or into nothing if the text is no grade. The
 * dialog fills one field per pupil from the store, lets buttons or typing change them and writes
 * them back on saving. A single bad text or a failing store keeps it open with a message, and
 * closing it leaves the store alone.
 */
#include "app/support/noten_fixture.h"
#include "screens/lnw/note_eintragen.h"
#include "screens/lnw/note_eintragen_model.h"
#include "ui/list_wheel.h"
#include "ui/shell/dialog_runner.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using noteneintrag::lies;
using noteneintrag::Wert;

// The surnames are in alphabetical order, so field i of the dialog belongs to pupil i + 1. Results
// are read back from the box and not from the dialog, which shows what was really saved.
class NoteEintragenTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        test::NotenFixture::SetUp();
        addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
        addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
        addPupil(3, QStringLiteral("Cem"), QStringLiteral("Ali"));
        addPupil(4, QStringLiteral("Dorn"), QStringLiteral("Eva"));
        sa = lnw(QStringLiteral("sa"), tag(2024, 10, 1), 1, QStringLiteral("SA"), 2.0);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        test::NotenFixture::TearDown();
    }
    static std::shared_ptr<NotenSchriftlichEintrag> gespeichert(qint64 sid)
    {
        return schriftlichbox().get(schriftlichKey(QStringLiteral("sa"), sid).toStdString());
    }

    std::shared_ptr<LNW> sa;
};

TEST_F(NoteEintragenTest, TextsThatAreGradesAndThoseThatAreNot)
{
    struct Fall {
        const char* text;
        bool punkte;
        std::optional<Wert> wert;
    };
    // An unmarked grade without a sign carries two spaces as its tendency, whereas one behind the
    // make-up bar carries an empty string. The two forms must not be mixed up, since the text is
    // built from them again.
    const QString zwei = QStringLiteral("  ");
    // The flag selects the scale: 1 to 6 with an optional sign, or 0 to 15 without one. So "0" is
    // valid only as points, "7+" fails there because of its sign, and "| -" fails because a sign
    // needs a grade. A leading zero is accepted, a leading space is not.
    const Fall faelle[] = {
        {"", false, Wert{-1, zwei, false}},
        {"| ", false, Wert{-1, QString(), true}},
        {"|", false, Wert{-1, QString(), true}},
        {"4  ", false, Wert{4, zwei, false}},
        {"4", false, Wert{4, zwei, false}},
        {"2-", false, Wert{2, QStringLiteral("-"), false}},
        {"| 5+", false, Wert{5, QStringLiteral("+"), true}},
        {"| 3", false, Wert{3, QString(), true}},
        {"06", false, Wert{6, zwei, false}},
        {"07", true, Wert{7, zwei, false}},
        {"0", true, Wert{0, zwei, false}},
        {"15 ", true, Wert{15, zwei, false}},
        {"7", false, std::nullopt},
        {"0", false, std::nullopt},
        {"16", true, std::nullopt},
        {"7+", true, std::nullopt},
        {"+", false, std::nullopt},
        {"| -", false, std::nullopt},
        {"2,5", false, std::nullopt},
        {"x", false, std::nullopt},
        {" 2", false, std::nullopt},
        {"2+-", false, std::nullopt},
        {"123", true, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const std::optional<Wert> w = lies(QString::fromUtf8(f.text), f.punkte);
        // Stops the test on a mismatch, as the comparisons below read both optionals and need them
        // to be filled.
        ASSERT_EQ(w.has_value(), f.wert.has_value()) << f.text;
        if (!w)
            continue;
        EXPECT_EQ(w->note, f.wert->note) << f.text;
        EXPECT_EQ(w->tendenz, f.wert->tendenz) << f.text;
        EXPECT_EQ(w->nachschrift, f.wert->nachschrift) << f.text;
    }
}

TEST_F(NoteEintragenTest, StoredEntriesLoadAndSaveAsTheyWere)
{
    auto plain = ergebnis(*sa, 1, 4);
    // The dialog has no part in the remark and the make-up points, so they show whether saving
    // keeps the fields it does not edit.
    plain->bemerkung = QStringLiteral("krank gewesen");
    plain->einzelpunkteNT = NumberGrid{{2.0, -1.0}};
    speichere(plain);
    auto nach = ergebnis(*sa, 2, 5, QStringLiteral("+"));
    nach->nachschrift = true;
    speichere(nach);
    auto ohne = ergebnis(*sa, 3, -1, QString());
    ohne->nachschrift = true;
    speichere(ohne);
    auto verworfen = ergebnis(*sa, 4, 3);
    verworfen->geloescht = true;
    speichere(verworfen);

    NoteEintragenDialog dialog(QStringLiteral("sa"), 0, std::nullopt);
    // The texts show how each state is written: a bar in front for a make-up writer, with or
    // without a grade, and brackets around a discarded result, whose field is locked.
    const QStringList texte{QStringLiteral("4  "), QStringLiteral("| 5+"), QStringLiteral("| "), QStringLiteral("(3)")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.field(i)->text(), texte[i]) << i;
    EXPECT_TRUE(dialog.field(3)->isReadOnly());
    // Saving without an edit must be a round trip: text made from an entry has to parse back to
    // the same grade, tendency and mark.
    dialog.speichern();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));

    const auto a = gespeichert(1);
    EXPECT_EQ(a->note, 4);
    EXPECT_EQ(a->tendenz, QStringLiteral("  "));
    EXPECT_FALSE(*a->nachschrift);
    EXPECT_EQ(a->bemerkung, QStringLiteral("krank gewesen"));
    EXPECT_EQ(a->einzelpunkteNT, (NumberGrid{{2.0, -1.0}}));
    EXPECT_EQ(a->gewichtung, 2.0);
    EXPECT_EQ(a->art, 1);
    const auto b = gespeichert(2);
    EXPECT_EQ(b->note, 5);
    EXPECT_EQ(b->tendenz, QStringLiteral("+"));
    EXPECT_TRUE(*b->nachschrift);
    const auto c = gespeichert(3);
    EXPECT_EQ(c->note, -1);
    EXPECT_TRUE(*c->nachschrift);
    // The discarded result is left as it was.
    const auto d = gespeichert(4);
    EXPECT_TRUE(*d->geloescht);
    EXPECT_EQ(d->note, 3);
}

TEST_F(NoteEintragenTest, ButtonsSwitchAndAPupilWithoutEntry)
{
    ergebnis(*sa, 1, 2);
    NoteEintragenDialog dialog(QStringLiteral("sa"), 1, std::nullopt);
    ASSERT_EQ(dialog.wheel()->centre(), 1);
    dialog.knopf(QStringLiteral("2-"));
    EXPECT_EQ(dialog.field(1)->text(), QStringLiteral("2-"));
    // A button fills the current field and moves the wheel on to the next pupil. The move may take
    // some time, so the test waits for it, as the next button acts on whoever is in the centre.
    QTRY_COMPARE(dialog.wheel()->centre(), 2);
    // The make-up mark does not move the wheel: the button after it still writes to pupil 3, and
    // only then does the centre become 3.
    dialog.nachschrift(true);
    EXPECT_EQ(dialog.field(2)->text(), QStringLiteral("| "));
    dialog.knopf(QStringLiteral("3"));
    QTRY_COMPARE(dialog.wheel()->centre(), 3);
    // At the last pupil the wheel stays.
    dialog.knopf(QString());
    EXPECT_EQ(dialog.wheel()->centre(), 3);
    dialog.speichern();
    const auto tom = gespeichert(2);
    EXPECT_EQ(tom->note, 2);
    EXPECT_EQ(tom->tendenz, QStringLiteral("-"));
    // The button replaced the make-up mark.
    EXPECT_FALSE(*gespeichert(3)->nachschrift);
    EXPECT_EQ(gespeichert(3)->note, 3);
    // A pupil without an entry gets a grid shaped like the tasks.
    EXPECT_EQ(gespeichert(4)->einzelpunkte, (NumberGrid{{-1.0, -1.0}, {-1.0, -1.0}}));
    EXPECT_EQ(gespeichert(4)->note, -1);
    EXPECT_EQ(gespeichert(1)->note, 2);
}

TEST_F(NoteEintragenTest, ATextThatIsNoGradeWritesNothing)
{
    ergebnis(*sa, 1, 2);
    NoteEintragenDialog dialog(QStringLiteral("sa"), 0, std::nullopt);
    dialog.field(0)->setText(QStringLiteral("1"));
    // Setting the text from code does not emit textEdited in Qt, so the signal is sent by hand to
    // make it look like typing.
    emit dialog.field(0)->textEdited(QStringLiteral("1"));
    dialog.field(2)->setText(QStringLiteral("7"));
    emit dialog.field(2)->textEdited(QStringLiteral("7"));
    dialog.show();
    // The layout has to settle before the button's position is measured, or the later comparison
    // would mean nothing.
    QApplication::processEvents();
    auto* save = dialog.findChild<QWidget*>(QStringLiteral("saveButton"));
    ASSERT_TRUE(save);
    const QPoint where = save->mapTo(&dialog, QPoint(0, 0));
    dialog.speichern();
    EXPECT_EQ(dialog.fehler(), QStringLiteral("Ungültige Note bei Ali Cem: bitte 1 bis 6 mit + oder - eintragen."));
    // The message takes no room from the save button: it stays where it was.
    QApplication::processEvents();
    EXPECT_EQ(save->mapTo(&dialog, QPoint(0, 0)), where);
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    // Pupil 1 had a valid new grade, yet the old 2 remains: the bad text of pupil 3 blocks the
    // whole save, not just his own entry. The wheel then turns to him, at index 2.
    EXPECT_EQ(gespeichert(1)->note, 2);
    EXPECT_FALSE(gespeichert(2));
    QTRY_COMPARE(dialog.wheel()->centre(), 2);
}

TEST_F(NoteEintragenTest, ATallWindowShowsMorePupils)
{
    for (int i = 5; i <= 16; ++i)
        addPupil(i, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i));
    struct Fall {
        QSize fenster;
        int karten; // cards of 55 the wheel has room for, at least
    };
    // At 55 a card, the 1000 high window needs a wheel of at least 550, the 800 high one 495 and
    // the 450 high one 275.
    for (const Fall& f : {Fall{QSize(1600, 1000), 10}, Fall{QSize(1280, 800), 9}, Fall{QSize(800, 450), 5}}) {
        SCOPED_TRACE(f.fenster.width());
        QWidget fenster;
        fenster.resize(f.fenster);
        // Declared after its parent window and therefore destroyed before it. In the other order
        // the parent would delete a dialog that lives on the stack.
        NoteEintragenDialog dialog(QStringLiteral("sa"), 0, std::nullopt, &fenster);
        dialog.show();
        QApplication::processEvents();
        EXPECT_GE(dialog.wheel()->height(), f.karten * 55);
        dialog.reject();
    }
}

TEST_F(NoteEintragenTest, PointsScale)
{
    // Switches the class to the points scale before the dialog is built, so that the stored 7
    // loads as a valid mark.
    write(settings(), klassekeys::kOberstufe, true);
    ergebnis(*sa, 1, 7);
    NoteEintragenDialog dialog(QStringLiteral("sa"), 0, std::nullopt);
    EXPECT_EQ(dialog.field(0)->text(), QStringLiteral("7  "));
    EXPECT_EQ(noteneintrag::knopfTexte(true).front(), QStringLiteral("13"));
    dialog.knopf(QStringLiteral("07"));
    dialog.field(1)->setText(QStringLiteral("x"));
    emit dialog.field(1)->textEdited(QStringLiteral("x"));
    dialog.speichern();
    EXPECT_EQ(dialog.fehler(), QStringLiteral("Ungültige Note bei Tom Berg: bitte 0 bis 15 Punkte eintragen."));
    // The same dialog stays usable after a refused save. "00" is stored as 0, a real result on
    // this scale and distinct from -1 for no grade.
    dialog.field(1)->setText(QStringLiteral("00"));
    emit dialog.field(1)->textEdited(QStringLiteral("00"));
    dialog.speichern();
    EXPECT_EQ(gespeichert(1)->note, 7);
    EXPECT_EQ(gespeichert(1)->tendenz, QStringLiteral("  "));
    EXPECT_EQ(gespeichert(2)->note, 0);
}

TEST_F(NoteEintragenTest, AStoreErrorKeepsTheDialogOpen)
{
    ergebnis(*sa, 1, 2);
    NoteEintragenDialog dialog(QStringLiteral("sa"), 0, std::nullopt);
    dialog.knopf(QStringLiteral("1"));
    // Closing the box underneath makes the write fail although the grade itself is valid. The box
    // cannot be read afterwards, so the test looks at the dialog alone.
    schriftlichbox().impl()->close();
    dialog.speichern();
    EXPECT_EQ(dialog.fehler(), QStringLiteral("Die Noten konnten nicht gespeichert werden."));
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
}

TEST_F(NoteEintragenTest, ClosingStoresNothing)
{
    ergebnis(*sa, 1, 2);
    DialogRunner::setNextAnswer([](QDialog& d) {
        // The cast relies on noteEintragen running this dialog and no other. The button changes
        // the field to 5 before the rejection, so there is an edit that must be dropped.
        auto& dialog = static_cast<NoteEintragenDialog&>(d);
        dialog.knopf(QStringLiteral("5"));
        return int(QDialog::Rejected);
    });
    noteEintragen(nullptr, QStringLiteral("sa"), 0);
    EXPECT_EQ(gespeichert(1)->note, 2);
    EXPECT_FALSE(gespeichert(2));
}

} // namespace
} // namespace kobrix
