/*
 * Gives the tests of the pupil pages a common start: a fixture that opens a class before each test
 * and checks afterwards that the prepared dialog answers were used up. A test reads and changes
 * pupils and settings through their boxes, lets pending events run with turns(), and drives the
 * table with mouse clicks. Forms that open on the way are met by answers queued beforehand, so
 * answerWalk() has to run before the click that opens the first form.
 */
#pragma once

// A class of the school-year fixture opened, the pupil pages shown in a
// window of a given size, and pictures of them for a person to look at.

#include "app/support/year_fixture.h"
#include "app/ui/mouse.h"
#include "models/box_keys.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "ui/fixed_column_table.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTableView>

namespace kobrix::test {

class PupilListFixture : public YearFixture {
protected:
    void SetUp() override
    {
        YearFixture::SetUp();
        // An answer left by an earlier test would be given to the first dialog of this one.
        DialogRunner::clearAnswers();
        openClass(1); // 7b: Ünal, Ostermann, Müller, Adler (sids 1003 to 1006)
    }
    void TearDown() override
    {
        // An answer still waiting here means that an expected dialog did not open, and the test
        // fails. The queue is emptied all the same, so the next test does not inherit it.
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
        DialogRunner::clearAnswers();
        YearFixture::TearDown();
    }

    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>(boxnames::kPupilbox); }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box(boxnames::kSettingsboxKlasse); }
    static std::shared_ptr<Pupil> pupil(qint64 sid) { return pupils().get(static_cast<std::int64_t>(sid)); }

    // Thirty pupils of 7b, one change each, so the table shows every kind of row.
    void addThirty()
    {
        static const char* const kNamen[][2] = {{"Albrecht", "Jonas"},
                                                {"Bauer", "Mia"},
                                                {"Çelik", "Emir"},
                                                {"Dietrich", "Hanna"},
                                                {"Engel", "Paul"},
                                                {"Fischer", "Lina"},
                                                {"Graf", "Noah"},
                                                {"Hoffmann", "Emma"},
                                                {"Ivanova", "Sofia"},
                                                {"Jäger", "Luis"},
                                                {"Krüger", "Lea"},
                                                {"Lange", "Ben"},
                                                {"Meier-Westerhold", "Clara"},
                                                {"Neumann", "Finn"},
                                                {"Öztürk", "Lena"},
                                                {"Peters", "Elias"},
                                                {"Quast", "Ida"},
                                                {"Richter", "Felix"},
                                                {"Schulz", "Marie"},
                                                {"Thomas", "Leon"},
                                                {"Ulrich", "Nele"},
                                                {"Vogel", "Anton"},
                                                {"Wagner", "Lotta"},
                                                {"Xu", "Chen"},
                                                {"Yilmaz", "Deniz"},
                                                {"Zimmermann", "Ella"},
                                                {"von Arnim", "Karl"},
                                                {"Schmidt", "Greta"},
                                                {"Wolf", "Theo"},
                                                {"Becker", "Frieda"}};
        // The remainders of i choose the variations, so the data is the same on each run. With i =
        // 16 a pupil gets zeitzuschlag, lrs, dys, a remark and both dates, but no mail.
        int i = 0;
        for (const auto& n : kNamen) {
            auto p = std::make_shared<Pupil>(*classes[1]->klassenID, QString::fromUtf8(n[0]), QString::fromUtf8(n[1]));
            p->sid = 2000 + i;
            // Month and day stay valid together: i = 29 gives 30.06.2012, and February gets the
            // days 2, 14 and 26.
            p->geburt = RecordDateTime::startOfDay(QDate(2012, 1 + i % 12, 1 + i));
            if (i % 3 == 0)
                p->mail = QString::fromUtf8(n[1]).toLower() + QStringLiteral("@gymnasium-nord.de");
            if (i % 5 == 1)
                p->zeitzuschlag = 25.0;
            p->lrs = i % 7 == 2;
            p->dys = i % 5 == 1;
            p->ads = i % 4 == 3;
            if (i % 6 == 4)
                p->besonderheit = QStringLiteral("Sitzplatz vorne");
            // Only sid 2017 is deactivated, so 29 of the thirty show while deactivated pupils are
            // hidden.
            if (i == 17)
                p->aktiv = false;
            if (i % 4 == 0)
                p->sa = RecordDateTime::startOfDay(QDate(2024, 3, 7));
            if (i % 3 == 1)
                p->check1 = RecordDateTime::startOfDay(QDate(2024, 3, 8));
            // The puts follow each other without events being processed in between, which lets a
            // test count the refreshes they cause.
            pupils().put(static_cast<std::int64_t>(p->sid), p);
            ++i;
        }
    }

    // Saves a picture of `w` when KOBRIX_SHOTS names a folder.
    static void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("KOBRIX_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        w.grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }

    // Handling one event can post others, so one pass may not be enough. Objects waiting for
    // deleteLater() are not freed here when no event loop is running; a test that needs this sends
    // the DeferredDelete events itself.
    static void turns(int n = 4)
    {
        for (int i = 0; i < n; ++i)
            QCoreApplication::processEvents();
    }

    // Answers the next `forms` pupil forms: each records the surname it
    // shows; all but the last run "Speichern und nächster", the last is closed.
    static void answerWalk(QStringList& walked, int forms)
    {
        for (int i = 0; i < forms; ++i) {
            const bool last = i == forms - 1;
            // The answer runs later, when its dialog opens: `walked` is held by reference and must
            // outlive it, while `last` is copied for this form.
            DialogRunner::setNextAnswer([&walked, last](QDialog& dialog) {
                auto* form = dialog.findChild<EditPupilWidget*>();
                walked << form->findChild<FormTextField*>(QStringLiteral("nachnameField"))->text();
                if (last)
                    return int(QDialog::Rejected);
                form->saveFormNext();
                return dialog.result();
            });
        }
    }

    // A real click in the middle of a cell (row -1: the header).
    static void clickCell(FixedColumnTable* table, int row, int column, bool twice = false)
    {
        // Target and rectangle must be chosen by the same row and column, because the point is
        // taken in the coordinates of that viewport.
        QWidget* target = row < 0 ? table->headerViewportFor(column) : table->partFor(column)->viewport();
        const QPoint at = (row < 0 ? table->headerRect(column) : table->cellRect(row, column)).center();
        if (twice)
            mouse::doubleClick(target, at);
        else
            mouse::click(target, at);
        // Waits out the double-click interval with 60 ms to spare, so the next click counts as a
        // new one and not as the second half of a double click.
        QTest::qWait(mouse::doubleClickInterval() + 60);
    }
};

} // namespace kobrix::test
