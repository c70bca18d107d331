/*
 * Tests the form that creates, changes and deletes an assessment, directly at first and also
 * through createLNW and the hub's hook. A save writes one LNW to lnwbox and an entry per pupil to
 * schriftlichbox; refused input or a failing store leaves a message and keeps the form open. The
 * proposed number depends on what is already stored, so some tests save one form before opening
 * the next. Answers to the date picker, the delete question and the hint are queued before the
 * call that opens them.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/create_lnw.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/io/faulty_file_system.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class CreateLnwForm : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
        addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    }
    void TearDown() override
    {
        m_form.reset();
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    EditLNW& form(std::optional<QString> id = std::nullopt, bool deletePossible = true)
    {
        m_form = std::make_unique<EditLNW>(std::move(id), deletePossible);
        m_form->resize(611, 470);
        m_form->show();
        return *m_form;
    }
    template <class W = QWidget> W* find(const char* name) const
    {
        return m_form->findChild<W*>(QString::fromLatin1(name));
    }
    // Gives an empty string for a label that is absent or hidden. isHidden looks at the label's
    // own state, so the answer does not depend on the window being on screen.
    QString message(const char* name) const
    {
        auto* l = find<QLabel>(name);
        return l && !l->isHidden() ? l->text() : QString();
    }
    static wisp::Box<LNW> lnws() { return wisp::Wisp().box<LNW>("lnwbox"); }
    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    // Answers the next date picker with `day`.
    static void pick(const QDate& day)
    {
        // Has to be queued before pickDatum is called, as the picker takes its answer from there.
        DialogRunner::setNextAnswer([day](QDialog& d) {
            d.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate(day);
            return int(QDialog::Accepted);
        });
    }

    // Created with the members and so before SetUp: both the fixture and a new form see 1 November
    // 2025 as today.
    ScopedAppClock m_clock{QDateTime(QDate(2025, 11, 1), QTime(9, 30))};
    std::unique_ptr<EditLNW> m_form;
};

TEST_F(CreateLnwForm, TheNumberFollowsKindAndDateUntilOneIsPickedByHand)
{
    form();
    pick(QDate(2025, 12, 1));
    m_form->pickDatum();
    EXPECT_EQ(read(settings(), klassekeys::kLastNotenEintragDatum), RecordDateTime::startOfDay(QDate(2025, 12, 1)));
    m_form->save();
    form();
    EXPECT_EQ(m_form->nummer(), 1); // 1 Nov comes before 1 Dec
    pick(QDate(2025, 12, 2));
    m_form->pickDatum();
    // One assessment of this kind lies before 2 December, the one saved for 1 December, so this is
    // number 2.
    EXPECT_EQ(m_form->nummer(), 2);
    EXPECT_EQ(find<QRadioButton>("art1")->text(), QStringLiteral("2. Schulaufgabe"));
    EXPECT_EQ(find<QPushButton>("datum")->text(), QStringLiteral("Di. 02.12.25"));
    find<QRadioButton>("art6")->click();
    EXPECT_EQ(m_form->art(), 6);
    // No assessment of kind 6 is stored, so the count starts at 1, and the number moves from the
    // label of kind 1 to that of kind 6.
    EXPECT_EQ(m_form->nummer(), 1);
    EXPECT_EQ(find<QRadioButton>("art6")->text(), QStringLiteral("1. Kurzarbeit (KA)"));
    EXPECT_EQ(find<QRadioButton>("art1")->text(), QStringLiteral("Schulaufgabe"));
    EXPECT_EQ(find<QLabel>("gewichtungText")->text(), QStringLiteral("Gewichtung innerhalb der kleinen LNW:"));

    auto* nummer = find<QComboBox>("nummer");
    nummer->setCurrentIndex(6);
    // Index 6 is number 7. From here on 7 stays, although kind 2 on 1 October, with nothing stored
    // before it, would count as 1.
    emit nummer->activated(6);
    EXPECT_EQ(m_form->nummer(), 7);
    find<QRadioButton>("art2")->click();
    pick(QDate(2025, 10, 1));
    m_form->pickDatum();
    EXPECT_EQ(m_form->nummer(), 7);
    // Tapping into the own kind's fields chooses it.
    click(find<QLineEdit>("name8"));
    EXPECT_EQ(m_form->art(), 8);
}

TEST_F(CreateLnwForm, AWeightThatIsNoNumberOfZeroOrMoreStoresNothing)
{
    form();
    // Below zero, beyond the range of a double, and a separator without a digit.
    for (const char* falsch : {"-1", "1e999", ","}) {
        find<QLineEdit>("gewichtung")->setText(QString::fromLatin1(falsch));
        m_form->save();
        EXPECT_EQ(message("gewichtungFehler"), QStringLiteral("Bitte eine gültige Gewichtung eingeben.")) << falsch;
    }
    // A refused save leaves no trace: no assessment, no pupil entries and no schluessel in the
    // settings.
    EXPECT_TRUE(lnws().isEmpty());
    EXPECT_TRUE(eintraege().isEmpty());
    EXPECT_TRUE(settings().get("schluessel").isNull());
    QSignalSpy closed(m_form.get(), &EditLNW::closeRequested);
    // The comma works as decimal separator. A valid save also takes the earlier message away.
    find<QLineEdit>("gewichtung")->setText(QStringLiteral("2,25"));
    m_form->save();
    EXPECT_EQ(message("gewichtungFehler"), QString());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(lnws().getAt(0)->gewichtung, 2.25);
    EXPECT_EQ(eintraege().length(), 2u);
}

TEST_F(CreateLnwForm, TheHintFollowsASaveUntilItIsTickedAway)
{
    QDateTime jetzt(QDate(2025, 11, 1), QTime(9, 30));
    // Moves on a minute at each reading, so the two saves never get the same time. It holds jetzt
    // by reference, which therefore has to be declared first.
    ScopedAppClock tickt([&jetzt] {
        jetzt = jetzt.addSecs(60);
        return jetzt;
    });
    for (int i = 0; i < 2; ++i) {
        DialogRunner::setNextAnswer([](QDialog& d) {
            auto* form = d.findChild<EditLNW*>();
            form->findChild<QRadioButton*>(QStringLiteral("art7"))->click();
            form->save();
            return int(QDialog::Accepted);
        });
        if (i == 0) {
            // The hint follows the first save, so a second answer is queued for that round alone.
            // Its tick is stored, and round two must get by with the form's answer.
            DialogRunner::setNextAnswer([](QDialog& d) {
                EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("text"))->text().contains(u"(\"Test\"), um"));
                d.findChild<QCheckBox*>(QStringLiteral("nichtMehrAnzeigen"))->setChecked(true);
                return int(QDialog::Accepted);
            });
        }
        createLNW(nullptr);
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0) << i;
    }
    EXPECT_EQ(read(settings(), klassekeys::kLnwCheckbox), true);
    EXPECT_EQ(lnws().length(), 2u);
    // Same kind and same day: the earlier save already counts, so the second one becomes number 2.
    EXPECT_EQ(lnws().getAt(1)->nummer, 2);
}

TEST_F(CreateLnwForm, AnOwnKindReopensWithItsTextsAndTheStoredNumber)
{
    form();
    find<QLineEdit>("name4")->setText(QStringLiteral("Portfolio"));
    find<QLineEdit>("kurz4")->setText(QStringLiteral("Pf"));
    m_form->setArt(4);
    m_form->setNummer(9);
    find<QLineEdit>("gewichtung")->setText(QStringLiteral("3"));
    m_form->save();
    const QString id = *lnws().getAt(0)->lnwID;
    EXPECT_EQ(lnws().getAt(0)->bezeichnung, QStringLiteral("Portfolio"));

    form(id, false);
    EXPECT_EQ(m_form->art(), 4);
    EXPECT_EQ(m_form->nummer(), 9);
    EXPECT_EQ(find<QLineEdit>("name4")->text(), QStringLiteral("Portfolio"));
    EXPECT_EQ(find<QLineEdit>("kurz4")->text(), QStringLiteral("Pf"));
    EXPECT_EQ(find<QLineEdit>("gewichtung")->text(), QStringLiteral("3.0"));
    EXPECT_FALSE(find("delete"));
    find<QRadioButton>("art5")->click();
    // A stored number is treated like one picked by hand: changing the kind does not count again,
    // which would give 1 here.
    EXPECT_EQ(m_form->nummer(), 9);
    m_form->save();
    EXPECT_EQ(lnws().getAt(0)->kurzbezeichnung, QStringLiteral("Ex"));
    // Pupil entries have codes of their own: kind 5 in the form is art 2 there.
    EXPECT_EQ(eintraege().getAt(0)->art, 2);
}

TEST_F(CreateLnwForm, DeletingAsksAndAFailingStoreKeepsTheFormWithItsMessage)
{
    form();
    m_form->save();
    const QString id = *lnws().getAt(0)->lnwID;

    // From here on the boxes lie on the faulty file system, so the form is opened again to work on
    // them.
    reopenOn(faulty);
    form(id);
    QSignalSpy closed(m_form.get(), &EditLNW::closeRequested);
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    DialogRunner::setNextAnswer(QDialog::Accepted);
    m_form->askDelete();
    // The question was answered with yes, but the first write fails: the form stays open, and the
    // assessment and both entries are still there.
    EXPECT_EQ(message("speicherFehler"), QStringLiteral("Der Leistungsnachweis konnte nicht gelöscht werden."));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(lnws().containsKey(id.toStdString()));
    EXPECT_EQ(eintraege().length(), 2u);

    // A failing save likewise.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    m_form->save();
    EXPECT_EQ(message("speicherFehler"), QStringLiteral("Der Leistungsnachweis konnte nicht gespeichert werden."));
    EXPECT_EQ(closed.count(), 0);

    faulty.heal();
    DialogRunner::setNextAnswer(QDialog::Rejected);
    m_form->askDelete();
    EXPECT_EQ(closed.count(), 1); // "Nein" closes the form too
    EXPECT_TRUE(lnws().containsKey(id.toStdString()));
    form(id);
    DialogRunner::setNextAnswer(QDialog::Accepted);
    m_form->askDelete();
    EXPECT_TRUE(lnws().isEmpty());
    EXPECT_TRUE(eintraege().isEmpty());
    m_form.reset();
}

TEST_F(CreateLnwForm, TheHubOpensANewForm)
{
    installLnwHooks();
    ASSERT_TRUE(hubHooks().createLNW);
    DialogRunner::setNextAnswer([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("title"))->text(),
                  QStringLiteral("Neuen Leistungsnachweis hinzufügen"));
        EXPECT_TRUE(d.findChild<EditLNW*>());
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("delete")));
        return int(QDialog::Rejected);
    });
    hubHooks().createLNW(nullptr);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_TRUE(lnws().isEmpty());
    // The hooks outlive this test, so the entry is cleared for the ones that follow.
    hubHooks().createLNW = nullptr;
}

} // namespace
