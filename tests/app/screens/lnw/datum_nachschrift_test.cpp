/*
 * Drives the make-up date dialog of one assessment through scripted answers and reads back what
 * landed in the boxes. The fixture stores an assessment with three entries, two of them marked,
 * and a second assessment whose marked entry must keep its date. The rounds build on one another:
 * cancel while no make-up date exists, save with one stored, then leave by the back button.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "screens/lnw/datum_nachschrift.h"
#include "ui/backdrop_dialog.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class DatumNachschriftTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        DialogRunner::clearAnswers();
        l = lnw(kId, tag(2024, 12, 2), 2, QStringLiteral("KA"));
        for (int sid = 1; sid <= 3; ++sid) {
            auto e = ergebnis(*l, sid, -1);
            // Entries 1 and 3 are marked and 2 is not, so a save that dated every entry would show
            // at pupil 2.
            e->nachschrift = sid != 2;
            speichere(e);
        }
        andere = lnw(QStringLiteral("anders"), tag(2024, 12, 3), 2, QStringLiteral("KA"));
        auto fremd = ergebnis(*andere, 1, -1);
        fremd->nachschrift = true;
        speichere(fremd);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        NotenFixture::TearDown();
    }

    // Opens the dialog; `handeln` acts on it and gives its result.
    void oeffnen(std::function<int(QDialog&)> handeln)
    {
        // The handler must be queued before the dialog opens, because it acts in the user's place.
        // The zero count afterwards shows that the dialog, and a picker opened from it, took their
        // answers.
        DialogRunner::setNextAnswer(std::move(handeln));
        datumNachschriftWidget(nullptr, kId);
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    }
    static RecordDateTime datumVon(const QString& id, qint64 sid)
    {
        return *schriftlichbox().get(schriftlichKey(id, sid).toStdString())->datum;
    }

    static inline const QString kId = QStringLiteral("2024-11-20 10:00:00.0002_2");
    std::shared_ptr<LNW> l;
    std::shared_ptr<LNW> andere;
};

TEST_F(DatumNachschriftTest, SavingDatesTheAssessmentAndItsMarkedEntriesOnly)
{
    oeffnen([](QDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("datumBox"))->text(), QStringLiteral("Mo. 02.12.24"))
            << "no make-up date yet: the assessment's";
        // Queued from inside the running handler, so it goes to the picker that the click opens.
        DialogRunner::setNextAnswer([](QDialog&) { return QDialog::Rejected; }); // the picker, cancelled
        d.findChild<QPushButton*>(QStringLiteral("datumBox"))->click();
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("datumBox"))->text(), QStringLiteral("Mo. 02.12.24"));
        return QDialog::Rejected;
    });
    EXPECT_FALSE(lnwbox().get(kId.toStdString())->datumNT) << "closed beside: nothing written";

    // The date is set on a copy, so `l` itself stays without a make-up date.
    auto mitNT = std::make_shared<LNW>(*l);
    mitNT->datumNT = tag(2024, 12, 9);
    lnwbox().put(kId.toStdString(), mitNT);
    oeffnen([](QDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("datumBox"))->text(), QStringLiteral("Mo. 09.12.24"));
        d.findChild<SaveButton*>(QStringLiteral("saveButton"))->click();
        return d.result();
    });
    EXPECT_EQ(lnwbox().get(kId.toStdString())->datumNT, tag(2024, 12, 9));
    EXPECT_EQ(datumVon(kId, 1), tag(2024, 12, 9));
    EXPECT_EQ(datumVon(kId, 3), tag(2024, 12, 9));
    EXPECT_EQ(datumVon(kId, 2), tag(2024, 12, 2)) << "not marked";
    EXPECT_EQ(datumVon(QStringLiteral("anders"), 1), tag(2024, 12, 3)) << "another assessment";

    oeffnen([](QDialog& d) {
        d.findChild<QToolButton*>(QStringLiteral("back"))->click();
        return d.result();
    });
    EXPECT_EQ(lnwbox().get(kId.toStdString())->datumNT, tag(2024, 12, 9));
}

} // namespace
} // namespace kobrix
