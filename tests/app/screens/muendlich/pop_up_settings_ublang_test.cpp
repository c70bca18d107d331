/*
 * Tests the forms that edit the percent key and the maxima of the oral grades, and the way the
 * dialogs lead from one to the next. A form reads the class settings when it is built, checks all
 * its fields on saving and writes either its whole group of keys or nothing. The fixture watches
 * the settings box and logs the written keys, so the tests can compare their order as well as
 * their values. The last test queues one answer per dialog in DialogRunner and follows the chain
 * as a user would click through it.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/is_numeric.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "screens/muendlich/pop_up_settings_ublang.h"
#include "ui/form_text_field.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

// Holds a hub widget that stands in for the lesson screen, and the log of settings writes. The log
// also takes in what a test itself puts, so a test clears it before the part it wants to compare.
class SchluesselTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        hub.resize(1280, 800);
        // The dialogs find their screen through this global key. TearDown detaches the hub again,
        // or the key would point to a widget that dies with the fixture.
        myGlobals().startUnterrichtScreenKey.attach(&hub);
        const auto s = settings();
        // Tests read the log straight after a save without a turn of the event loop, so they count
        // on the watch being called during the put.
        s.watch([this](const wisp::BoxEvent& e) { geschrieben.push_back(QString::fromStdString(e.key.asString())); });
    }
    void TearDown() override
    {
        myGlobals().startUnterrichtScreenKey.detach(&hub);
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    static void tippe(FormTextField* feld, const QString& text) { feld->setText(text); }
    // The keys a percent form writes, in order: the grade keys come first in both modes, and the
    // points keys follow in points mode. Grade keys are thus rewritten even when the form shows
    // points.
    QStringList prozentKeys(bool punkte) const
    {
        QStringList keys;
        for (const DoubleKey& k : klassekeys::kProzentKatVal)
            keys << QString::fromLatin1(k.name);
        if (punkte)
            for (const DoubleKey& k : klassekeys::kProzentKatValOS)
                keys << QString::fromLatin1(k.name);
        return keys;
    }
    static void loescheMaxima()
    {
        // Collects first and deletes afterwards, so the box does not change while its keys are
        // being walked. The pattern also matches the percent keys, as in "Prozent_katVal1".
        std::vector<wisp::Key> weg;
        for (const auto& key : settings().keys())
            if (key.asString().find("_katVal") != std::string::npos)
                weg.push_back(key);
        settings().deleteAll(weg);
    }
    QWidget hub;
    QStringList geschrieben;
};

TEST(SchluesselFeld, CheckOfEveryField)
{
    // Decimals need a dot, so "6,5" is refused. "1e999" has the form of a number but is too large
    // for a double. There is no check of the range: 0 and -1 pass, and an empty field has its own
    // message.
    const std::pair<const char*, const char*> faelle[] = {{"6,5", "keine Zahl"},
                                                          {"1e999", "keine Zahl"},
                                                          {"", "fehlt"},
                                                          {"8o", "keine Zahl"},
                                                          {"1,5", "keine Zahl"},
                                                          {"62.5", ""},
                                                          {"0", ""},
                                                          {"-1", ""},
                                                          {"100", ""},
                                                          {"2.5", ""}};
    for (const auto& [text, fehler] : faelle)
        EXPECT_EQ(schluessel::feldFehler(QString::fromLatin1(text)), QString::fromLatin1(fehler)) << text;
}

TEST_F(SchluesselTest, PercentFormChecksAllAtOnceAndWritesInOrder)
{
    for (bool punkte : {false, true}) {
        settings().put("oberstufe", punkte);
        // Put back in each round, because the first one saves 60 under this key and the points
        // round needs to find 100.
        settings().put("Prozent_katVal1", 100.0);
        geschrieben.clear();
        EditProzent form(&hub);
        // The points form has a field for 15 down to 1 and none for 0, so its first field belongs
        // to Prozent_katValOS15 and its second to Prozent_katValOS14.
        ASSERT_EQ(form.felder().size(), punkte ? 15u : 5u);
        EXPECT_EQ(form.felder()[0]->text(), punkte ? QStringLiteral("95.0") : QStringLiteral("100.0"));
        tippe(form.felder()[0], QStringLiteral("6,5"));
        tippe(form.felder()[1], QStringLiteral("1e999"));
        tippe(form.felder()[2], QString());
        form.speichern();
        EXPECT_EQ(form.felder()[0]->error(), QStringLiteral("keine Zahl"));
        EXPECT_EQ(form.felder()[1]->error(), QStringLiteral("keine Zahl"));
        EXPECT_EQ(form.felder()[2]->error(), QStringLiteral("fehlt"));
        EXPECT_TRUE(form.felder()[3]->error().isEmpty());
        // The fourth field is valid, yet nothing is written: one wrong field holds back the whole
        // form.
        EXPECT_TRUE(geschrieben.isEmpty());
        tippe(form.felder()[0], QStringLiteral("60"));
        // 62.5 in the second field is more than the 60 above it and is still saved, since the form
        // does not compare fields with one another.
        tippe(form.felder()[1], QStringLiteral("62.5"));
        tippe(form.felder()[2], QStringLiteral("50"));
        form.speichern();
        EXPECT_EQ(geschrieben, prozentKeys(punkte));
        if (!punkte) {
            EXPECT_EQ(settings().get("Prozent_katVal1").asDouble(), 60.0);
            EXPECT_EQ(settings().get("Prozent_katVal2").asDouble(), 62.5);
        } else {
            EXPECT_EQ(settings().get("Prozent_katValOS15").asDouble(), 60.0);
            EXPECT_EQ(settings().get("Prozent_katValOS14").asDouble(), 62.5);
            EXPECT_EQ(settings().get("Prozent_katVal1").asDouble(), 100.0) << "carried as read";
            // The default belongs to this form. The grade dialog fills the same key with 25.0 when
            // it opens, so the value depends on which of the two runs first.
            EXPECT_EQ(settings().get("Prozent_katValOS2").asDouble(), 26.0) << "the form's own value for a missing key";
            EXPECT_EQ(settings().get("Prozent_katValOS0").asDouble(), 0.0);
        }
    }
    // The loop ended in points mode, so the first field now shows the saved points value, printed
    // with one decimal.
    EditProzent wieder(&hub);
    EXPECT_EQ(wieder.felder()[0]->text(), QStringLiteral("60.0"));
}

TEST_F(SchluesselTest, PercentFormShowsEveryMessageOnOneLineWithTheSaveButtonInSight)
{
    // Layout and isVisible() need a window that is really shown, so the hub is opened before the
    // forms.
    hub.show();
    for (bool punkte : {false, true}) {
        SCOPED_TRACE(punkte);
        settings().put("oberstufe", punkte);
        EditProzent form(&hub);
        form.show();
        test::nextTurns();
        // All fields get an error at once, which makes the form as tall as it can become through
        // messages.
        for (FormTextField* feld : form.felder())
            tippe(feld, QStringLiteral("6,5"));
        auto* save = form.findChild<QWidget*>(QStringLiteral("saveButton"));
        ASSERT_TRUE(save);
        test::click(save);
        test::nextTurns();
        for (FormTextField* feld : form.felder()) {
            ASSERT_EQ(feld->error(), QStringLiteral("keine Zahl"));
            QLabel* text = feld->errorLabel();
            // A message that wraps would need at least two line spacings, so a height of one, with
            // a pixel to spare, proves a single line.
            EXPECT_LE(text->heightForWidth(text->width()), text->fontMetrics().lineSpacing() + 1);
        }
        auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("formScroll"));
        ASSERT_TRUE(scroll);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        // The button's place is converted to coordinates of the viewport, because only there can
        // it be compared with the part of the form that is in sight.
        const QRect shown(save->mapTo(scroll->viewport(), QPoint(0, 0)), save->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    }
}

TEST_F(SchluesselTest, TypingStopsAtTheLimitButALongerValueShowsWhole)
{
    settings().put("oberstufe", false);
    settings().put("Prozent_katVal1", 100.0);
    EditProzent form(&hub);
    QLineEdit* voll = form.felder()[0]->lineEdit();
    EXPECT_EQ(voll->text(), QStringLiteral("100.0"));
    // The loaded "100.0" has five characters, one more than may be typed. At its end another digit
    // is refused, while Backspace works and leaves the four characters "100.".
    voll->setCursorPosition(5);
    QTest::keyClick(voll, Qt::Key_5);
    EXPECT_EQ(voll->text(), QStringLiteral("100.0"));
    QTest::keyClick(voll, Qt::Key_Backspace);
    EXPECT_EQ(voll->text(), QStringLiteral("100."));
    QLineEdit* leer = form.felder()[1]->lineEdit();
    leer->clear();
    QTest::keyClicks(leer, QStringLiteral("12345"));
    EXPECT_EQ(leer->text(), QStringLiteral("1234"));
    EditSettingsMaxima max(schluessel::kEditSettingsReferat, &hub);
    QLineEdit* feld = max.felder()[0]->lineEdit();
    feld->clear();
    // The maximum forms allow 30 characters, so the last of these 31 is dropped.
    QTest::keyClicks(feld, QString(31, QLatin1Char('1')));
    EXPECT_EQ(feld->text().size(), 30);
}

TEST_F(SchluesselTest, MaximumFormsWriteTheirGroup)
{
    // The second row belongs to a different key from form to form: with a language it is
    // UBlang_katVal6, without one UBlang_katVal2, and in the Abfrage form Abfrage_katVal3. The
    // group lists what a save writes, in order, and is longer than the one row changed here.
    const struct {
        const schluessel::MaxFormular* formular;
        const char* zeilenText;
        const char* erwartet; // the key written from the second row
        std::vector<const char*> gruppe;
    } faelle[] = {
        {&schluessel::kEditSettingsSprache,
         "7",
         "UBlang_katVal6",
         {"UBlang_katVal1", "UBlang_katVal2", "UBlang_katVal3", "UBlang_katVal4", "UBlang_katVal5", "UBlang_katVal6"}},
        {&schluessel::kEditSettings,
         "7",
         "UBlang_katVal2",
         {"UBlang_katVal1", "UBlang_katVal2", "UBlang_katVal3", "UBlang_katVal4", "UBlang_katVal5", "UBlang_katVal6"}},
        {&schluessel::kEditSettingsReferat,
         "-1",
         "Referat_katVal2",
         {"Referat_katVal1", "Referat_katVal2", "Referat_katVal3", "Referat_katVal4", "Referat_katVal5"}},
        {&schluessel::kEditSettingsAbfrage,
         "0",
         "Abfrage_katVal3",
         {"Abfrage_katVal1", "Abfrage_katVal2", "Abfrage_katVal3", "Abfrage_katVal4", "Abfrage_katVal5"}},
        {&schluessel::kEditSettingsProdukt,
         "2.5",
         "Produkt_katVal2",
         {"Produkt_katVal1", "Produkt_katVal2", "Produkt_katVal3", "Produkt_katVal4", "Produkt_katVal5"}},
    };
    for (const auto& f : faelle) {
        // Without this, a round would read what an earlier one saved; both observation forms share
        // the UBlang keys. The log is cleared after it, since the deletion may be logged too.
        loescheMaxima();
        geschrieben.clear();
        EditSettingsMaxima form(*f.formular, &hub);
        tippe(form.felder()[1], QStringLiteral("1,5"));
        form.speichern();
        EXPECT_EQ(form.felder()[1]->error(), QStringLiteral("keine Zahl"));
        EXPECT_TRUE(geschrieben.isEmpty());
        tippe(form.felder()[1], QString::fromLatin1(f.zeilenText));
        // The same form is saved again after the wrong entry, so the values it read on opening
        // must have survived the refusal.
        form.speichern();
        QStringList gruppe;
        for (const char* k : f.gruppe)
            gruppe << QString::fromLatin1(k);
        EXPECT_EQ(geschrieben, gruppe) << f.formular->name;
        EXPECT_EQ(settings().get(f.erwartet).asDouble(), parseNumber(QString::fromLatin1(f.zeilenText)).value())
            << f.formular->name;
    }
    // The keys without a row carry what was read, or the form's value for a missing one.
    EXPECT_EQ(settings().get("Produkt_katVal1").asDouble(), 10.0);
    // With no stored maxima the forms show and save their own defaults, although nobody has typed
    // anything.
    loescheMaxima();
    EditSettingsMaxima beobachtung(schluessel::kEditSettings, &hub);
    beobachtung.speichern();
    EXPECT_EQ(settings().get("UBlang_katVal6").asDouble(), 8.0);
    EditSettingsMaxima abfrage(schluessel::kEditSettingsAbfrage, &hub);
    abfrage.speichern();
    EXPECT_EQ(settings().get("Abfrage_katVal1").asDouble(), 10.0);
    EXPECT_EQ(beobachtung.felder()[0]->text(), QStringLiteral("8.0"));
}

TEST_F(SchluesselTest, FormChoice)
{
    // Only the language value 1 picks a language form; 0, 2 and a missing value do not. Categories
    // 4 and 5 ignore the language, and an unknown category such as 9 ends at the Produkt form.
    const struct {
        qint64 radio;
        std::optional<int> sprache;
        const char* name;
    } faelle[] = {{2, 1, "EditSettingsSprache"},     {2, 0, "EditSettings"},
                  {2, std::nullopt, "EditSettings"}, {3, 1, "EditSettingsAbfrageSprache"},
                  {3, 2, "EditSettingsAbfrage"},     {4, 1, "EditSettingsReferat"},
                  {5, 0, "EditSettingsProdukt"},     {9, 1, "EditSettingsProdukt"}};
    for (const auto& f : faelle)
        EXPECT_STREQ(schluessel::maxFormularFuer(f.radio, f.sprache).name, f.name);
}

// Clicks a button of the shown dialog and gives the dialog's answer.
int klicke(QDialog& dialog, const char* name)
{
    QAbstractButton* knopf = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    // -1 is neither Rejected (0) nor Accepted (1), so a missing button is not mistaken for a
    // normal close.
    if (!knopf)
        return -1;
    // click() runs the connected slots before it returns, so result() already holds what the
    // button caused.
    knopf->click();
    return dialog.result();
}

// Answers are used up in the order in which they were queued, one per dialog. The five below
// therefore have to follow the path exactly, and a dialog too few would leave some pending.
TEST_F(SchluesselTest, TheChainOfDialogs)
{
    addPupil(3, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
    settings().put("radioNote", 2);
    settings().put("gedrueckt", 13);
    QStringList gesehen;
    // Names the dialog by the widget found inside it, which records the path without relying on
    // titles.
    const auto form = [&gesehen](QDialog& d) {
        for (const char* name : {"EditSettings", "EditProzent", "FixeNoteEintragen"})
            if (d.findChild<QWidget*>(QString::fromLatin1(name)))
                gesehen << QString::fromLatin1(name);
    };
    // 1. The grade dialog: "Einstellungen".
    DialogRunner::setNextAnswer([&](QDialog& d) {
        form(d);
        return klicke(d, "einstellungen");
    });
    // 2. EditSettings: the key button.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        form(d);
        return klicke(d, "schluesselButton");
    });
    // 3. The percent form: ×.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        form(d);
        return klicke(d, "schliessen");
    });
    // 4. EditSettings again, read anew: the back arrow.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        form(d);
        return klicke(d, "back");
    });
    // 5. One new grade dialog: an impression, a new entry.
    QString titel;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        form(d);
        titel = d.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Rejected);
    });
    popUpFixeNoteEintragen(&hub, 3, 1);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("FixeNoteEintragen"), QStringLiteral("EditSettings"),
                                    QStringLiteral("EditProzent"), QStringLiteral("EditSettings"),
                                    QStringLiteral("FixeNoteEintragen")}));
    // The first dialog was opened with kind 1, but the one at the end of the chain is an
    // impression and a new entry, so the kind is not simply carried through.
    EXPECT_EQ(titel, QStringLiteral("Einschätzung eintragen"));
    EXPECT_EQ(myGlobals().startUnterrichtScreenKey.currentWidget(), &hub);

    // A click beside the key dialog leaves the grade dialog as it was.
    settings().put("radioNote", 1);
    int gradeDialoge = 0;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        ++gradeDialoge;
        // The percent form opens while the grade dialog is still there and takes the second
        // answer, so both answers must be queued before the first dialog starts.
        d.findChild<QAbstractButton*>(QStringLiteral("einstellungen"))->click();
        return d.result() == 0 ? int(QDialog::Rejected) : d.result();
    });
    DialogRunner::setNextAnswer([](QDialog& d) {
        EXPECT_TRUE(d.findChild<EditProzent*>());
        return int(QDialog::Rejected);
    });
    popUpFixeNoteEintragen(&hub, 3, 1);
    // A count of 2 would mean that closing the percent form had opened the grade dialog anew, and
    // input already made would be lost.
    EXPECT_EQ(gradeDialoge, 1);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

} // namespace
} // namespace kobrix
