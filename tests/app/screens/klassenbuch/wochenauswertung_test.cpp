/*
 * Checks the weekly class-book report, from its date window to taps on the finished screen. Most
 * tests store entries, have wochenBloecke sort them into an open and a done block and compare the
 * display texts; the last two drive WochenauswertungScreen through cellTapped and read its model.
 * Entries, options and the marked row live in boxes shared by fixture, blocks and screens, so a
 * new screen picks up what an earlier one wrote. A dialog's answer has to be queued before the tap
 * that opens it.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "app/support/screen_test_helpers.h"
#include "app/support/time_zone.h"
#include "models/box_keys.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/wochenauswertung_screen.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"

#include <QCalendarWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// One pupil in each of two classes: Zander in the class shown as 7b, Adler in kAndere, shown as
// 8a. Names and classes sort in opposite directions, so a sort by class cannot pass for one by
// name.
class WochenTest : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        // Queued answers belong to no single test, so they are dropped here and again in TearDown;
        // a leftover would answer the next test's first dialog.
        DialogRunner::clearAnswers();
        addPupil(1, QStringLiteral("Zander"), QStringLiteral("Paul"));
        addPupil(2, QStringLiteral("Adler"), QStringLiteral("Mia"), kAndere);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    static wisp::Box<wisp::Value> year() { return wisp::Wisp().box("settingsbox"); }
    // Returns the same object it stored. Fields changed afterwards, as in the remarks test, reach
    // the next call of bloecke without another put.
    static std::shared_ptr<KlassenbuchEintrag> eintrag(qint64 sid, qint64 art, const QDateTime& datum,
                                                       const char* titel = nullptr)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime(datum), art);
        if (titel)
            e->bezeichnung = QString::fromUtf8(titel);
        StoreBoxAccess access(klassenbuchBox());
        EXPECT_TRUE(putKlassenbuchEintrag(access, e).ok);
        return e;
    }
    static QDateTime tag(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime); }
    // Runs wochenauswertungStart before each build. Options already written survive it: the kinds
    // test switches two and the next call obeys them.
    WochenBloecke bloecke(const QDateTime& weekStart, const QString& sort = QStringLiteral("Klasse"))
    {
        wochenauswertungStart(year());
        return wochenBloecke(klassenbuchBox(), pupils(), year(), weekStart, sort);
    }
    static QStringList spalte(const std::vector<WochenZeile>& block, QString WochenZeile::*feld)
    {
        QStringList out;
        for (const auto& z : block)
            out << z.*feld;
        return out;
    }
};

} // namespace

// The week of Monday 1 April 2024 in Berlin, across the change to summer time.
TEST_F(WochenTest, TheWeekWindowByCalendarDays)
{
    ScopedTimeZone berlin("Europe/Berlin");
    const QDateTime montag = tag(2024, 4, 1);
    // With a midnight start, six calendar days after Monday 1 April is Sunday 7 April 00:00, which
    // is already out. A start at 10:00 moves that end to 10:00 on the Sunday, so its midnight
    // falls inside. At the other end 31 March is in, although that day has only 23 hours.
    const struct {
        QDate day;
        bool mitternacht; // listed with weekStart at midnight
        bool zehn;        // listed with weekStart at 10:00
    } faelle[] = {
        {QDate(2024, 3, 30), false, false}, // the Saturday before
        {QDate(2024, 3, 31), true, true},   // the Sunday before
        {QDate(2024, 4, 6), true, true},    // Saturday
        {QDate(2024, 4, 7), false, true},   // the Sunday after
    };
    for (const auto& f : faelle) {
        const QDateTime d(f.day, QTime(0, 0), Qt::LocalTime);
        EXPECT_EQ(inWoche(d, montag), f.mitternacht) << f.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(inWoche(d, montag.addSecs(10 * 3600)), f.zehn) << f.day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(WochenTest, KindsListedSortingTextsAndBlocks)
{
    const QDateTime montag = tag(2024, 9, 30);
    eintrag(1, 6, tag(2024, 10, 1), "Referat");
    eintrag(1, 4, tag(2024, 10, 2));
    eintrag(2, 7, tag(2024, 10, 3), "Nacharbeit");
    eintrag(2, 1, tag(2024, 10, 3)); // absences are off by default
    // Dated on the Sunday before, which the window still takes in, so the date is not what keeps
    // it out of the list.
    auto carry = std::make_shared<KlassenbuchEintrag>(1, RecordDateTime(tag(2024, 9, 29)), 6);
    carry->anzahl = -2;
    StoreBoxAccess access(klassenbuchBox());
    putKlassenbuchEintrag(access, carry, false); // carries never listed
    settings().put("text4", "HA vergessen");     // the class's own label never shows

    WochenBloecke b = bloecke(montag);
    EXPECT_EQ(spalte(b.offen, &WochenZeile::klasse),
              (QStringList{QStringLiteral("7b"), QStringLiteral("7b"), QStringLiteral("8a")}));
    EXPECT_EQ(spalte(b.offen, &WochenZeile::label),
              (QStringList{QStringLiteral("Referat"), QStringLiteral("Hausaufgabe"), QStringLiteral("Nacharbeit")}));
    EXPECT_EQ(b.offen[0].tag, QStringLiteral("Di."));
    EXPECT_EQ(b.offen[0].datum, QStringLiteral("01.10."));
    EXPECT_EQ(spalte(bloecke(montag, QStringLiteral("Name")).offen, &WochenZeile::name),
              (QStringList{QStringLiteral("Adler"), QStringLiteral("Zander"), QStringLiteral("Zander")}));
    EXPECT_EQ(spalte(bloecke(montag, QStringLiteral("Art des Eintrags")).offen, &WochenZeile::label),
              (QStringList{QStringLiteral("Hausaufgabe"), QStringLiteral("Nacharbeit"), QStringLiteral("Referat")}));

    // Kind 4 drops out and kind 1 appears. The absence was stored from the start; the option alone
    // had hidden it.
    year().put("haZeigen", false);
    year().put("abwesenheitZeigen", true);
    b = bloecke(montag);
    EXPECT_EQ(spalte(b.offen, &WochenZeile::label),
              (QStringList{QStringLiteral("Referat"), QStringLiteral("abwesend"), QStringLiteral("Nacharbeit")}));
}

TEST_F(WochenTest, RemarksAppointmentsAndTheLinkOfAFollowUp)
{
    ScopedTimeZone berlin("Europe/Berlin");
    const auto a = eintrag(1, 7, tag(2024, 4, 2), "Nacharbeit");
    a->bemerkung = QStringLiteral("abcd");
    a->termin = RecordDateTime(QDateTime(QDate(2024, 4, 4), QTime(16, 40), Qt::LocalTime));
    const auto b = eintrag(1, 6, tag(2024, 4, 3), "Referat");
    b->bemerkung = QStringLiteral("abc");
    // At 00:30 the expected text has the date without a time, while 16:40 above is printed in
    // full.
    b->termin = RecordDateTime(QDateTime(QDate(2024, 4, 5), QTime(0, 30), Qt::LocalTime));
    b->folge = true;
    // The link runs from the origin to its follow-up. b is given nothing but the flag folge, so
    // its origin has to be found as the entry whose folgeID names b.
    a->folgeID = b->eintragID;
    const QDateTime montag = tag(2024, 4, 1);
    WochenBloecke w = bloecke(montag);
    ASSERT_EQ(w.offen.size(), 2u);
    EXPECT_EQ(w.offen[0].termin, QStringLiteral("Termin:   Do. 04.04. um 16:40 Uhr"));
    EXPECT_EQ(w.offen[0].details, QStringLiteral("Termin:   Do. 04.04. um 16:40 Uhr - abcd; "));
    EXPECT_EQ(w.offen[1].details, QStringLiteral("Termin:   Fr. 05.04. - abc;   Folgekonsequenz aus "));
    EXPECT_EQ(w.offen[1].link, QStringLiteral("Maßnahme"));
    // Ticked off: the 4-character remark stays, the 3-character one goes.
    a->erledigt = true;
    b->erledigt = true;
    // The blocks are a snapshot and must be built again after ticking off. In the done block the
    // dash before the remark is gone and the link word changes from Maßnahme to Link.
    w = bloecke(montag);
    ASSERT_EQ(w.erledigt.size(), 2u);
    EXPECT_EQ(w.erledigt[0].details, QStringLiteral("Termin:   Do. 04.04. um 16:40 Uhr  abcd; "));
    EXPECT_EQ(w.erledigt[1].details, QStringLiteral("Termin:   Fr. 05.04.  Folgekonsequenz aus"));
    EXPECT_EQ(w.erledigt[1].link, QStringLiteral("Link"));
}

TEST(WochenGroessen, FromTheWindowAndTheOptions)
{
    const WochenGroessen g = wochenGroessen(QSize(1000, 500), 35, true);
    // For this window 875 is seven eighths of the width, and a row is one and a half font units
    // high: 10.9375 * 1.5 = 16.40625.
    EXPECT_DOUBLE_EQ(g.fontUnit, 10.9375);
    EXPECT_DOUBLE_EQ(g.rightSideWidth, 875);
    EXPECT_DOUBLE_EQ(g.rowHeight, 16.40625);
    EXPECT_DOUBLE_EQ(wochenGroessen(QSize(1920, 1080), 35, false).fontUnit, 12.140625);
}

TEST_F(WochenTest, TickingOffMovesTheRowAndTheHighlightedPositionStays)
{
    eintrag(1, 6, tag(2024, 10, 1), "Referat");
    eintrag(1, 7, tag(2024, 10, 2), "Hinweis");
    WochenauswertungScreen screen(tag(2024, 9, 30), {});
    WochenauswertungModel& m = screen.model();
    ASSERT_EQ(m.rowCount(), 2);
    screen.cellTapped(1, WochenauswertungModel::Name);
    EXPECT_EQ(m.highlightedRow(), 1);
    // Referat moves behind the open rows, so Referat, Hinweis becomes Hinweis, Referat. The
    // highlight belongs to the position: it stays on row 1, which now shows Referat.
    screen.cellTapped(0, WochenauswertungModel::Ok);
    EXPECT_EQ(m.bloecke().offen.size(), 1u);
    EXPECT_EQ(m.bloecke().erledigt.size(), 1u);
    EXPECT_EQ(m.zeile(1).label, QStringLiteral("Referat"));
    EXPECT_EQ(m.highlightedRow(), 1);
    // Written back under its own key, once.
    EXPECT_EQ(klassenbuchBox().length(), 2u);
    screen.cellTapped(1, WochenauswertungModel::Ok);
    EXPECT_EQ(m.bloecke().offen.size(), 2u);
}

// A follow-up made from the report, the jump to its week and back; the mark
// outlives the page until a cell gesture clears it.
TEST_F(WochenTest, FollowUpJumpsBothWaysWithTheMark)
{
    ScopedAppClock clock(QDateTime(QDate(2024, 10, 1), QTime(9, 0), Qt::LocalTime));
    const auto origin = eintrag(1, 6, tag(2024, 10, 1), "Referat");
    // Declared ahead of the screen because the jump callback writes to it by reference. The
    // callback just notes the date, so the test itself moves the screen with setWeekStart.
    QDateTime gesprungen;
    WochenauswertungScreen screen(tag(2024, 9, 30), [&](const QDateTime& d) { gesprungen = d; });
    WochenauswertungModel& m = screen.model();
    // The follow-up's entry date picked a week on: it lands in the next week.
    DialogRunner::setNextAnswer([](QDialog& d) {
        auto* frame = d.findChild<EintragDialogRahmen*>();
        frame->waehle(1);
        // Queued from inside the outer answer because the date picker opens while that one is
        // still running; it must be in place before the click below.
        DialogRunner::setNextAnswer([](QDialog& picker) {
            picker.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 10, 8));
            return int(QDialog::Accepted);
        });
        d.findChild<QPushButton*>(QStringLiteral("eintragsdatum"))->click();
        frame->saveButton()->click();
        return d.result();
    });
    screen.cellTapped(0, WochenauswertungModel::Folge);
    ASSERT_TRUE(origin->folgeID);
    const auto folge = klassenbuchBox().get(origin->folgeID->toStdString());
    ASSERT_TRUE(folge);
    EXPECT_EQ(folge->folge, true);

    // The same column now jumps instead of asking, since the row has a folgeID by this time.
    screen.cellTapped(0, WochenauswertungModel::Folge); // the play button
    EXPECT_EQ(gesprungen.date(), QDate(2024, 10, 8));
    // The mark is an entry id, not a row number. It shows as a highlight once the week holding
    // that entry is on screen: 8 October lies in the week of Monday 7 October, as row 0.
    EXPECT_EQ(read(year(), wochenkeys::kMarked), *origin->folgeID);
    screen.setWeekStart(tag(2024, 10, 7));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.highlightedRow(), 0);
    EXPECT_EQ(m.zeile(0).link, QStringLiteral("Konsequenz"));

    // A restart keeps the mark.
    {
        WochenauswertungScreen again(tag(2024, 10, 7), {});
        EXPECT_EQ(again.model().highlightedRow(), 0);
    }
    // "Details" leads back to the origin, which is then marked.
    screen.cellTapped(0, WochenauswertungModel::Details);
    EXPECT_EQ(gesprungen.date(), QDate(2024, 10, 1));
    EXPECT_EQ(read(year(), wochenkeys::kMarked), *origin->eintragID);
    screen.setWeekStart(tag(2024, 9, 30));
    EXPECT_EQ(m.highlightedRow(), 0);
    // A tap on a name clears the mark.
    screen.cellTapped(0, WochenauswertungModel::Name);
    EXPECT_EQ(read(year(), wochenkeys::kMarked), QString());
}
