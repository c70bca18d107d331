/*
 * Runs the oral grade dialog through whole chains of user actions. The dialog is built anew after
 * each change, so every step queued with dann acts on one instance of it, and gezeigt lists the
 * instances in turn. All steps have to be queued before mdlEinzelnoteWidget and laufen are called,
 * and no pending answer may be left afterwards. The cross takes back what the chain has stored,
 * while moving on to the next pupil keeps it; the tests tell the two apart by comparing the box
 * before and after.
 */
#include "app/support/noten_fixture.h"
#include "models/box_keys.h"
#include "platform/app_clock.h"
#include "screens/noten/mdl_einzelnote.h"
#include "screens/noten/notenblatt_pupil.h"
#include "ui/shell/dialog_runner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>
#include <map>

namespace kobrix {
namespace {

class MdlEinzelnoteTest : public test::MdlDialogFixture {
protected:
    // Each record of the box as grade, tendency and weight.
    static std::map<QString, QString> inhalt()
    {
        std::map<QString, QString> out;
        const auto box = notenbox();
        for (std::int64_t i = 0; i < std::int64_t(box.length()); ++i) {
            const auto e = box.getAt(i);
            out[QString::fromStdString(box.keyAt(i).asString())] =
                QStringLiteral("%1%2 w%3").arg(e->note).arg(e->tendenz.value_or(QString())).arg(e->gewichtung);
        }
        return out;
    }
    // Chips come in threes per grade, with the plain one in the middle: 4 is a 2, 7 a 3 and 10 a
    // 4; 0 is the 1-.
    static QAbstractButton* chip(QDialog& d, int i)
    {
        return d.findChild<QAbstractButton*>(QStringLiteral("chip%1").arg(i));
    }
};

TEST_F(MdlEinzelnoteTest, NewGradeChangedThenTheCrossLeavesTheBoxAsBefore)
{
    muendlich(1, tag(2025, 3, 3), 3, 2);
    const auto vorher = inhalt();
    QString neuKey;
    // New grade "2", then its weight 2, then the chip "1-"; then the cross.
    dann([](QDialog& d) {
        // A new grade has nothing to remove and no chip chosen yet.
        EXPECT_FALSE(d.findChild<QAbstractButton*>(QStringLiteral("entfernen")));
        for (int i = 0; i < 18; ++i)
            EXPECT_FALSE(chip(d, i)->property("gewaehlt").toBool());
        ASSERT_EQ(chip(d, 4)->text(), QStringLiteral("2"));
        chip(d, 4)->click();
    });
    dann([](QDialog& d) {
        EXPECT_TRUE(chip(d, 4)->property("gewaehlt").toBool());
        auto* gewicht = d.findChild<QComboBox*>(QStringLiteral("gewichtung"));
        EXPECT_EQ(gewicht->currentText(), QStringLiteral("1"));
        // Emitted by hand, because Qt sends activated only for a choice by the user, not when the
        // index is set from code.
        emit gewicht->activated(gewicht->findText(QStringLiteral("2")));
    });
    dann([&neuKey](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("gewichtung"))->currentText(), QStringLiteral("2"));
        ASSERT_EQ(chip(d, 0)->text(), QStringLiteral("1-"));
        // The key of the new grade is found by its content; the grade stored at the start is a 3,
        // so "2 w2" fits one record only.
        const auto jetzt = inhalt();
        for (const auto& [k, v] : jetzt)
            if (v == QStringLiteral("2 w2"))
                neuKey = k;
        chip(d, 0)->click();
    });
    dann([&neuKey](QDialog& d) {
        // Changing grade and tendency keeps both the key and the weight chosen before.
        EXPECT_EQ(inhalt()[neuKey], QStringLiteral("1- w2"));
        EXPECT_TRUE(chip(d, 0)->property("gewaehlt").toBool());
        klick(d, QStringLiteral("closeButton"));
    });
    mdlEinzelnoteWidget(nullptr, MdlAufruf{1, 2, std::nullopt, 0, 1, -1, std::nullopt, nullptr});
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_FALSE(neuKey.isEmpty());
    EXPECT_EQ(inhalt(), vorher);
    // One dialog for the start and one after each of the three changes; the cross opens no further
    // one.
    EXPECT_EQ(gezeigt.size(), 4u);
}

TEST_F(MdlEinzelnoteTest, SaveKeepsTheGradeAndNextGoesToTheFollowingPupil)
{
    // The third pupil's grade, kept by "Nächster"; the fourth is the last.
    dann([](QDialog& d) { chip(d, 7)->click(); });
    dann([](QDialog& d) { klick(d, QStringLiteral("naechster")); });
    dann([](QDialog& d) {
        EXPECT_FALSE(d.findChild<QAbstractButton*>(QStringLiteral("naechster"))->isEnabled());
        // The step to the next pupil has already settled the third pupil's grade, so this cross
        // has nothing to take back and the box still holds one record.
        klick(d, QStringLiteral("closeButton"));
    });
    mdlEinzelnoteWidget(nullptr, MdlAufruf{2, 3, std::nullopt, 2, 3, -1, std::nullopt, nullptr});
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(gezeigt, (std::vector<QString>{QStringLiteral("     Ada Cem"), QStringLiteral("     Ada Cem"),
                                             QStringLiteral("     Lea Dorn")}));
    ASSERT_EQ(notenbox().length(), 1u);
    const auto e = notenbox().getAt(0);
    EXPECT_EQ(e->sid, 3);
    EXPECT_EQ(e->note, 3);
    EXPECT_EQ(e->kategorie, 3);
    EXPECT_EQ(e->datum->date(), QDate(2025, 4, 1));
}

TEST_F(MdlEinzelnoteTest, DatePickerBoundsByTheShownHalfYear)
{
    struct Fall {
        qint64 hjZeigen;
        bool starthj2;
        QDate erster;
        QDate letzter;
    };
    // hj2 is 3 February 2025; starthj2, when set, 10 February.
    const Fall faelle[] = {
        {0, false, QDate(2020, 1, 1), QDate(2050, 1, 1)}, {1, false, QDate(2020, 1, 1), QDate(2025, 2, 2)},
        {2, false, QDate(2025, 2, 3), QDate(2050, 1, 1)}, {1, true, QDate(2020, 1, 1), QDate(2025, 2, 9)},
        {2, true, QDate(2025, 2, 10), QDate(2050, 1, 1)}, {3, true, QDate(2020, 1, 1), QDate(2050, 1, 1)},
    };
    for (const Fall& f : faelle) {
        write(settings(), klassekeys::kHjZeigen, f.hjZeigen);
        // Written or removed in each round, since the setting outlasts it.
        if (f.starthj2)
            write(settings(), klassekeys::kStartHj2, tag(2025, 2, 10));
        else
            settings().deleteKey("starthj2");
        const MdlDatumsgrenzen g = mdlDatumsgrenzen();
        EXPECT_EQ(g.erster, f.erster) << f.hjZeigen << f.starthj2;
        EXPECT_EQ(g.letzter, f.letzter) << f.hjZeigen << f.starthj2;
    }
}

TEST_F(MdlEinzelnoteTest, AStoreErrorWhileUndoingKeepsTheDialogOpen)
{
    bool gemeldet = false;
    dann([](QDialog& d) { chip(d, 1)->click(); });
    dann([&gemeldet](QDialog& d) {
        // Closed only now, after the first step has stored a grade, so that the failure hits the
        // undo and not the saving.
        notenbox().impl()->close();
        // Closing the dialog would overwrite its result; a 42 still there after the click shows
        // that it stayed open.
        d.setResult(42);
        klick(d, QStringLiteral("closeButton"));
        EXPECT_EQ(d.result(), 42);
        for (const QLabel* l : d.findChildren<QLabel*>())
            gemeldet |= l->text() == QStringLiteral("Die Änderungen konnten nicht zurückgenommen werden.");
    });
    mdlEinzelnoteWidget(nullptr, MdlAufruf{1, 2, std::nullopt, 0, 1, -1, std::nullopt, nullptr});
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_TRUE(gemeldet);
}

TEST_F(MdlEinzelnoteTest, ATapOnTheSheetLeadsToThatGradesDialogAndTheCrossUndoesTheWholeChain)
{
    muendlich(1, tag(2025, 3, 3), 4, 3);
    const auto vorher = inhalt();
    // A new "UB" grade, then the "Abf" cell of the sheet, then the cross.
    dann([](QDialog& d) { chip(d, 4)->click(); });
    dann([](QDialog& d) {
        auto* blatt = d.findChild<NotenblattPupilWidget*>(QStringLiteral("notenblatt"));
        ASSERT_TRUE(blatt);
        // The column is looked up by its fields, so the test does not depend on its position in
        // the sheet.
        const auto& spalten = blatt->model().tabelle().spalten;
        for (std::size_t c = 0; c < spalten.size(); ++c)
            if (spalten[c].halbjahr == 2 && spalten[c].art == 4 && spalten[c].n == 0)
                blatt->cellTapped(int(c));
    });
    dann([](QDialog& d) {
        EXPECT_TRUE(chip(d, 10)->property("gewaehlt").toBool()) << "the stored 4 of the oral test";
        klick(d, QStringLiteral("closeButton"));
    });
    mdlEinzelnoteWidget(nullptr, MdlAufruf{2, 2, std::nullopt, 0, 1, -1, std::nullopt, nullptr});
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    // The empty dialog, the same one with the new grade, and the one opened from the cell. The
    // cross in the last also removes the grade made in the first.
    EXPECT_EQ(gezeigt.size(), 3u);
    EXPECT_EQ(inhalt(), vorher);
}

TEST_F(MdlEinzelnoteTest, AnImpressionLineOpensTheOralGradingDialogWhoseChangesSurviveTheCross)
{
    const std::string key = muendlich(1, tag(2025, 3, 24), 3, 2, 2)->notenID->toStdString();
    dann([](QDialog& d) {
        QLabel* zeile = d.findChild<QLabel*>(QStringLiteral("linksZeile"));
        ASSERT_TRUE(zeile);
        QTest::mouseClick(zeile, Qt::LeftButton);
    });
    // The oral grading dialog edits the impression and stores a 2.
    int bewertet = 0;
    // Queued between the two dann steps because answers are used in order. It does not go through
    // dann, so this dialog is not counted in gezeigt.
    DialogRunner::setNextAnswer([&bewertet, key](QDialog& f) {
        ++bewertet;
        QStringList texte;
        for (const QLabel* l : f.findChildren<QLabel*>())
            texte << l->text();
        EXPECT_TRUE(texte.contains(QStringLiteral("Einschätzung bearbeiten"))) << texte.join(u'|').toStdString();
        // A changed copy is put under the same key, as the real dialog's saving would leave it.
        auto e = std::make_shared<NotenEintrag>(*notenbox().get(key));
        e->note = 2;
        notenbox().put(key, e);
        return int(QDialog::Accepted);
    });
    dann([](QDialog& d) { klick(d, QStringLiteral("closeButton")); });
    mdlEinzelnoteWidget(nullptr, MdlAufruf{2, 2, std::nullopt, 0, 1, -1, std::nullopt, nullptr});
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(bewertet, 1);
    EXPECT_EQ(gezeigt.size(), 2u) << "built anew on the changed impression";
    // The change was stored by the other dialog and is not in this chain's undo, so the cross
    // leaves it alone.
    EXPECT_EQ(notenbox().get(key)->note, 2);
}

} // namespace
} // namespace kobrix
