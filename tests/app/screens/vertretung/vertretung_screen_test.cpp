/*
 * Checks the form for substitute lessons and the page that lists them with a monthly balance, on
 * boxes the base fixture opens. Hours are stored as one signed number, positive for extra work and
 * negative for cancelled lessons, and both list and balance are computed from it. The page also
 * depends on the app clock, the last settlement date and the settlement window, so the page tests
 * fix the clock before they build the page. Form tests hand a function to form(), which runs it
 * inside the dialog; page tests call nextTurns so that deferred updates happen before they look.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "platform/app_clock.h"
#include "screens/vertretung/edit_vertretung.h"
#include "screens/vertretung/vertretung_screen.h"
#include "ui/swipe_to_dismiss.h"
#include "wisp/io/faulty_file_system.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;
using namespace Qt::StringLiterals;

namespace {

class Vertretungen : public ClassBoxesFixture {
protected:
    // The base class comes first because it opens the boxes that the two settings are written to.
    // Later tests count on the window of 2 set here and replace it where they need another.
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        write(settings(), settingskeys::kMehrarbeitfreibetrag, 2);
        write(settings(), settingskeys::kMehrarbeitfreizeitausgleich, 2);
        window.resize(1280, 800);
        window.show();
    }
    // Unused answers are dropped before the base class closes up, so that none reaches the next
    // test.
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsbox"); }
    // Fetched by name on each call and not kept, so that a test which reopens the boxes does not
    // go on with an old handle.
    static wisp::Box<VertretungData> box() { return wisp::Wisp().box<VertretungData>("vertretungsbox"); }
    // Stores an entry and then writes its key into vID with a second put. The sign of wert tells
    // extra work (above 0) from cancelled lessons (below 0).
    static qint64 add(const QDateTime& datum, qint64 wert, const char* stufe = "7", const char* buchstabe = "b")
    {
        auto e = std::make_shared<VertretungData>();
        e->datum = RecordDateTime(datum);
        e->wert = wert;
        e->stufe = QString::fromUtf8(stufe);
        e->buchstabe = QString::fromUtf8(buchstabe);
        const qint64 key = box().add(e);
        e->vID = key;
        // qint64 and std::int64_t can be different types of the same width, so the cast picks the
        // key type by name.
        box().put(std::int64_t(key), e);
        return key;
    }
    // Runs the form; `act` works on it and returns how it ends.
    void form(const std::shared_ptr<VertretungData>& ve, const std::function<void(EditVertretung*)>& act)
    {
        // The function is captured by reference, which holds because the dialog runs and ends
        // within the createVerteretung call below.
        DialogRunner::setNextAnswer([&](QDialog& dialog) {
            act(dialog.findChild<EditVertretung*>());
            return dialog.result();
        });
        createVerteretung(&window, ve);
    }
    // Empty when no message has been shown, so a test can also check that there was none.
    QString snack() const
    {
        auto* label = window.findChild<QLabel*>(QStringLiteral("SnackBarText"));
        return label ? label->text() : QString();
    }

    QWidget window;
};

TEST_F(Vertretungen, TheFormStoresHoursWithTheirSignUnderOneVID)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(9, 41, 7)));
    // Nothing is chosen between extra work and cancellation here; a new entry counts as extra
    // work, so 5 is stored as +5.
    form(nullptr, [](EditVertretung* f) {
        f->stunden()->setCurrentText(QStringLiteral("5"));
        f->stufe()->setCurrentText(QStringLiteral("7"));
        f->buchstabe()->setCurrentText(QStringLiteral("b"));
        f->saveForm();
    });
    ASSERT_EQ(box().length(), 1u);
    const auto neu = box().getAt(0);
    EXPECT_EQ(neu->wert, 5);
    EXPECT_EQ(neu->vID, box().keyAt(0).asInt());
    EXPECT_EQ(neu->stufe, QStringLiteral("7"));
    EXPECT_EQ(neu->buchstabe, QStringLiteral("b"));
    // Without a picked day the entry takes the app clock's moment, including the seconds.
    EXPECT_EQ(neu->datum->toQDateTime(), QDateTime(QDate(2026, 2, 10), QTime(9, 41, 7)));
    EXPECT_EQ(snack(), QStringLiteral("Vertretungsstunde wurde hinzugefügt"));
    QElapsedTimer shown; // started no earlier than the message's own timer
    shown.start();

    form(neu, [](EditVertretung* f) {
        EXPECT_EQ(f->stunden()->currentText(), QStringLiteral("5"));
        EXPECT_TRUE(f->mehrarbeit()->isChecked());
        // Only the kind is changed, the hours still read 5; saving turns the value into -5 and
        // puts it under the old key, so there is still one entry.
        f->entfall()->setChecked(true);
        f->saveForm();
    });
    ASSERT_EQ(box().length(), 1u);
    EXPECT_EQ(box().getAt(0)->wert, -5);
    EXPECT_EQ(box().getAt(0)->vID, neu->vID);
    // The first message stands for its 2 s (a coarse timer may be 5 % off), then the second shows;
    // measured from the first message on, however long the second form took.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return snack() != QStringLiteral("Vertretungsstunde wurde hinzugefügt"); }, 20000));
    // Two seconds less 5 % are 1900 ms; 1800 leaves a little more room. The 20 s above are only
    // the longest wait.
    EXPECT_GE(shown.elapsed(), 1800);
    EXPECT_EQ(snack(), QStringLiteral("Entfall wurde hinzugefügt"));
}

TEST_F(Vertretungen, ALevelIsNeededALetterIsNot)
{
    bool blieb = false;
    form(nullptr, [&](EditVertretung* f) {
        // No level is chosen, so this save stores nothing; the single entry counted at the end
        // comes from the second one.
        f->saveForm();
        blieb = true;
        f->stufe()->setCurrentText(QStringLiteral("Sonstiges"));
        // A picked day carries no time of day.
        DialogRunner::setNextAnswer([](QDialog& picker) {
            picker.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate(QDate(2026, 1, 20));
            return int(QDialog::Accepted);
        });
        // The picker opens inside the running form, so its answer is set within the form's own
        // function just before this call.
        f->pickDatum();
        EXPECT_EQ(f->datumFeld()->text(), QStringLiteral("Di. 20.01.26"));
        f->saveForm();
    });
    EXPECT_TRUE(blieb);
    ASSERT_EQ(box().length(), 1u);
    EXPECT_EQ(box().getAt(0)->stufe, QStringLiteral("Sonstiges"));
    // The letter was never chosen and is stored as empty text.
    EXPECT_EQ(box().getAt(0)->buchstabe, QString());
    EXPECT_EQ(box().getAt(0)->datum->toQDateTime(), QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
}

TEST_F(Vertretungen, AFailingWriteKeepsTheFormOpenWithTheStoresError)
{
    // The boxes are opened again on the faulty file system first; otherwise the failure set below
    // would not touch their writes.
    reopenOn(faulty);
    bool offen = false;
    QString meldung;
    form(nullptr, [&](EditVertretung* f) {
        f->stufe()->setCurrentText(QStringLiteral("7"));
        QSignalSpy fertig(f, &EditVertretung::finished);
        // Set after the form is filled, so that the very next write, the one of saveForm, is the
        // one that fails.
        faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
        f->saveForm();
        // Read while the form still exists, since form and label are gone once the dialog has
        // ended; the results are carried out in variables.
        offen = fertig.isEmpty();
        auto* fehler = f->findChild<QLabel*>(QStringLiteral("fehler"));
        // isHidden asks about the label alone and so works even if the dialog is not on screen,
        // where isVisible would be false in any case.
        meldung = fehler->isHidden() ? QString() : fehler->text();
    });
    EXPECT_TRUE(offen);
    EXPECT_FALSE(meldung.isEmpty());
    // The new entry must not stay in memory after its write failed, and no success message may
    // appear.
    EXPECT_TRUE(box().isEmpty());
    EXPECT_EQ(snack(), QString());
}

TEST_F(Vertretungen, TheBackArrowAfterChangesLeavesTheEntry)
{
    const qint64 id = add(QDateTime(QDate(2026, 2, 3), QTime(0, 0)), -2);
    form(box().get(std::int64_t(id)), [](EditVertretung* f) {
        // The stored -2 is split for the form into the kind and the plain number 2.
        EXPECT_TRUE(f->entfall()->isChecked());
        EXPECT_EQ(f->stunden()->currentText(), QStringLiteral("2"));
        auto* hinweis = f->findChild<QLabel*>(QStringLiteral("loeschHinweis"));
        EXPECT_NE(hinweis, nullptr);
        if (hinweis) {
            // The whole hint shows, wrapped in the form's width.
            f->window()->show();
            QCoreApplication::processEvents();
            // The height a wrapped label needs depends on its width, which the layout settles only
            // once the window is shown and the events are processed.
            const int noetig = hinweis->heightForWidth(hinweis->width());
            EXPECT_GT(noetig, hinweis->fontMetrics().lineSpacing()) << "on two lines";
            EXPECT_GE(hinweis->height(), noetig);
            EXPECT_LE(hinweis->mapTo(f, QPoint(hinweis->width(), 0)).x(), f->width());
        }
        f->stufe()->setCurrentText(QStringLiteral("Aufsicht"));
        f->mehrarbeit()->setChecked(true);
        // Both the level and the sign were changed before this click; leaving by the arrow drops
        // them without a save.
        f->findChild<QToolButton*>(QStringLiteral("back"))->click();
    });
    const auto e = box().get(std::int64_t(id));
    EXPECT_EQ(e->wert, -2);
    EXPECT_EQ(e->stufe, QStringLiteral("7"));
}

TEST_F(Vertretungen, ThePageListsTheEntriesSinceTheSettlementMonthAndTheBalance)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
    write(settings(), settingskeys::kLastAbrechnung, RecordDateTime::startOfDay(QDate(2025, 11, 15)));
    // The settlement on 15 November counts from the first of its month: 31 October is out, while 1
    // November is in although it lies before the 15th. Of the five entries four are listed.
    add(QDateTime(QDate(2025, 10, 31), QTime(0, 0)), 9);
    add(QDateTime(QDate(2025, 11, 1), QTime(0, 0)), 3);
    const qint64 dez = add(QDateTime(QDate(2025, 12, 5), QTime(8, 0)), -1, "Aufsicht", "");
    add(QDateTime(QDate(2026, 1, 7), QTime(8, 0)), 2);
    add(QDateTime(QDate(2026, 2, 2), QTime(8, 0)), 1);
    VertretungScreen page(appNow());
    page.resize(1200, 700);
    page.show();
    ASSERT_EQ(page.zeilenAnzahl(), 4);
    nextTurns();
    // The painted rows are laid out at their height, one under the other.
    for (int r = 0; r < 4; ++r) {
        SwipeToDismiss* z = page.zeile(r);
        ASSERT_NE(z, nullptr) << r;
        EXPECT_TRUE(z->isVisible());
        EXPECT_EQ(z->height(), 30);
        EXPECT_EQ(z->mapTo(&page, QPoint()).y(), page.zeile(0)->mapTo(&page, QPoint()).y() + 30 * r);
    }
    // Newest first. With enough width the month is written out; below, at 650, the same date
    // shrinks to "2.2".
    EXPECT_EQ(page.zeilenTexte(0),
              (QStringList{QStringLiteral("2. Februar"), QStringLiteral("7b"), QStringLiteral("1")}));
    EXPECT_EQ(page.zeilenTexte(1)[0], QStringLiteral("7. Januar"));
    EXPECT_EQ(page.zeilenTexte(2),
              (QStringList{QStringLiteral("5. Dezember"), QStringLiteral("Aufsicht"), QStringLiteral("-1")}));
    EXPECT_EQ(page.zeilenTexte(3)[0], QStringLiteral("1. November"));
    page.setWindowWidth(650);
    EXPECT_EQ(page.zeilenTexte(0)[0], QStringLiteral("2.2"));

    ASSERT_EQ(page.bilanzZeilen(), 4);
    // Each line gives month, sum and what can be settled. With a window of 2 the two newest months
    // still wait. November's +3 is reduced by December's -1 to +2, and December itself, being
    // negative, gives 0 and not -1.
    const QStringList erwartet[] = {
        {QStringLiteral("Februar '26"), QStringLiteral("+1"), QStringLiteral("noch nicht abrechenbar")},
        {QStringLiteral("Januar '26"), QStringLiteral("+2"), QStringLiteral("noch nicht abrechenbar")},
        {QStringLiteral("Dezember '25"), QStringLiteral("-1"), QStringLiteral("0")},
        {QStringLiteral("November '25"), QStringLiteral("+3"), QStringLiteral("+2")},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(page.bilanzTexte(r), erwartet[r]) << r;
    // November has something to settle and is tinted; December with 0 is not.
    EXPECT_TRUE(page.bilanzGetoent(3));
    EXPECT_FALSE(page.bilanzGetoent(2));
    EXPECT_EQ(page.abrechnungButton()->text(), QStringLiteral("15.11.25"));

    // A swipe deletes the entry; its month's balance follows at once.
    page.loesche(dez);
    nextTurns();
    EXPECT_EQ(page.zeilenAnzahl(), 3);
    // The month keeps its line even without entries. With the -1 gone nothing reduces November any
    // more, so its +3 counts in full.
    EXPECT_EQ(page.bilanzTexte(2)[1], QStringLiteral("+0"));
    EXPECT_EQ(page.bilanzTexte(3)[2], QStringLiteral("+3"));
}

TEST_F(Vertretungen, AStoredWindowOutsideOneToSevenIsComputedWithItsNearestBound)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
    write(settings(), settingskeys::kLastAbrechnung, RecordDateTime::startOfDay(QDate(2025, 11, 15)));
    add(QDateTime(QDate(2025, 11, 1), QTime(0, 0)), 3);
    add(QDateTime(QDate(2025, 12, 5), QTime(8, 0)), -1);
    add(QDateTime(QDate(2026, 1, 7), QTime(8, 0)), 2);
    add(QDateTime(QDate(2026, 2, 2), QTime(8, 0)), 1);
    const QString offen = QStringLiteral("noch nicht abrechenbar");
    // Newest month first: with a window of 1 only the current month waits;
    // with 7 every month of the four does.
    const QStringList fenster1 = {offen, QStringLiteral("+2"), QStringLiteral("0"), QStringLiteral("+3")};
    const QStringList fenster7 = {offen, offen, offen, offen};
    // -1 and 0 are computed as 1, while 8 and two billion are computed as 7. The huge value also
    // shows that the work is limited by the bound and not by the stored number.
    const std::pair<qint64, QStringList> cases[] = {
        {-1, fenster1}, {0, fenster1}, {8, fenster7}, {2'000'000'000, fenster7}};
    for (const auto& [gespeichert, verguetung] : cases) {
        // Written by name straight into the box, past the typed setting, to place values outside
        // the range there.
        settings().put(settingskeys::kMehrarbeitfreizeitausgleich.name, wisp::Value(std::int64_t(gespeichert)));
        VertretungScreen page(appNow());
        page.resize(1200, 700);
        page.show();
        nextTurns();
        ASSERT_EQ(page.bilanzZeilen(), 4) << gespeichert;
        EXPECT_EQ(page.zeilenAnzahl(), 4) << gespeichert;
        for (int r = 0; r < 4; ++r) {
            // The sums per month do not depend on the window; only the third column does. With a
            // window of 1 no later month is set against November, so it stays at +3 where a window
            // of 2 gives +2.
            EXPECT_EQ(page.bilanzTexte(r)[1], (QStringList{u"+1"_s, u"+2"_s, u"-1"_s, u"+3"_s}[r])) << gespeichert;
            EXPECT_EQ(page.bilanzTexte(r)[2], verguetung[r]) << gespeichert << " row " << r;
        }
    }
}

TEST_F(Vertretungen, ASwipedRowIsDeletedAndATapOpensTheForm)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
    const qint64 id = add(QDateTime(QDate(2026, 2, 2), QTime(8, 0)), 4);
    VertretungScreen page(appNow());
    page.resize(1200, 700);
    page.show();
    nextTurns();
    int geoeffnet = 0;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        geoeffnet = int(dialog.findChild<EditVertretung*>()->record().vID.value_or(-1));
        // The form is left without saving, so the entry is still there for the swipe that follows.
        return int(QDialog::Rejected);
    });
    ASSERT_NE(page.zeile(0), nullptr);
    emit page.zeile(0)->tapped();
    nextTurns();
    EXPECT_EQ(geoeffnet, id);
    // The signal is sent directly, as a finished swipe would do. The row is asked for again
    // because the page may have made new row widgets in the meantime.
    emit page.zeile(0)->dismissed();
    nextTurns();
    EXPECT_TRUE(box().isEmpty());
    EXPECT_EQ(page.zeilenAnzahl(), 0);
    // Once there is no entry for an index, the page returns null instead of a leftover widget.
    EXPECT_EQ(page.zeile(0), nullptr);
}

TEST_F(Vertretungen, OnlyTheRowsInSightAreMadeAndScrollingBringsTheOthers)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
    write(settings(), settingskeys::kLastAbrechnung, RecordDateTime::startOfDay(QDate(2026, 1, 1)));
    // Ten minutes apart, the last entry lies at 99 times 600 seconds, which is 16:30. All hundred
    // are thus on 1 January, in the settlement month, and differ in time so that their order is
    // fixed.
    for (int i = 0; i < 100; ++i)
        add(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(600 * i), 1);
    VertretungScreen page(appNow());
    page.resize(1200, 700);
    page.show();
    nextTurns();
    ASSERT_EQ(page.zeilenAnzahl(), 100);
    ASSERT_NE(page.zeile(0), nullptr);
    // A hundred rows of 30 pixels need 3000 in a page 700 high, so the last has no widget yet. Its
    // text is still available, since it comes from the entries and not from widgets.
    EXPECT_EQ(page.zeile(99), nullptr);
    EXPECT_EQ(page.zeilenTexte(99)[0], QStringLiteral("1. Januar"));
    auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("listScroll"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    nextTurns();
    // Rows that leave the view are given up again, so a pointer to a row must not be kept across
    // scrolling.
    EXPECT_EQ(page.zeile(0), nullptr);
    ASSERT_NE(page.zeile(99), nullptr);
    EXPECT_TRUE(page.zeile(99)->isVisible());
    // The last row ends at the bottom of the scroll area's view.
    EXPECT_EQ(page.zeile(99)->mapTo(scroll->viewport(), QPoint(0, 30)).y(), scroll->viewport()->height());
    // The list runs newest first, so its last row is the entry that was added first.
    EXPECT_EQ(page.zeilenID(99), box().keyAt(0).asInt());
}

TEST_F(Vertretungen, AMissingSettlementIsNowLess400DaysAndThePickerMovesIt)
{
    ScopedAppClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
    VertretungScreen page(appNow());
    // Building the page is enough to store the missing date. 400 days before 10 February 2026 is 6
    // January 2025, with the time of day kept.
    EXPECT_EQ(read(settings(), settingskeys::kLastAbrechnung)->toQDateTime(),
              QDateTime(QDate(2025, 1, 6), QTime(12, 0)));
    // January 2025 to February 2026, both included, are 14 months.
    EXPECT_EQ(page.bilanzZeilen(), 14);
    DialogRunner::setNextAnswer([](QDialog&) { return int(QDialog::Rejected); });
    // The picker is rejected here, so the stored date has to stay exactly as it was.
    page.waehleAbrechnung();
    EXPECT_EQ(read(settings(), settingskeys::kLastAbrechnung)->toQDateTime(),
              QDateTime(QDate(2025, 1, 6), QTime(12, 0)));
    DialogRunner::setNextAnswer([](QDialog& picker) {
        auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        // A settlement can be no later than the app clock's today and no earlier than the start of
        // 2020.
        EXPECT_EQ(calendar->maximumDate(), QDate(2026, 2, 10));
        EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
        calendar->setSelectedDate(QDate(2025, 12, 24));
        return int(QDialog::Accepted);
    });
    page.waehleAbrechnung();
    nextTurns();
    // From 24 December the balance starts with the whole of December, which leaves December,
    // January and February.
    EXPECT_EQ(page.bilanzZeilen(), 3);
    EXPECT_EQ(page.abrechnungButton()->text(), QStringLiteral("24.12.25"));
}

} // namespace
