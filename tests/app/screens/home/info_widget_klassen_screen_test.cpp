/*
 * Tests the home screen's info panel, its quote box and the text widget that shrinks to fit, using
 * real widgets and a temporary store. The panel tests share a fixture: they write a mode, slots or
 * a theme into the boxes, fix the clock, and then build the panel through show(). They read the
 * outcome from shown(), from child widgets looked up by object name, and from the mode a tap wrote
 * back. The last two tests do without the fixture and check layout weights and shared font sizes
 * directly.
 */
#include "app/support/screen_test_helpers.h"
#include "app/support/stundentafel_fixture.h"
#include "models/kalender.h"
#include "models/quote_list.h"
#include "models/records/stundenplan_data.h"
#include "platform/app_clock.h"
#include "screens/home/info_quote_box.h"
#include "screens/home/info_widget_klassen_screen.h"
#include "styles/adaptive_rich_text.h"
#include "ui/fitted_picture.h"
#include "ui/shrink_to_fit_text.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <memory>

using namespace kobrix;
using Shown = InfoWidgetKlassenScreen::Shown;

namespace {

// 7 October 2024 is a Monday.
QDateTime monday(int hour, int minute)
{
    return QDateTime(QDate(2024, 10, 7), QTime(hour, minute));
}

// The year's boxes in a temporary folder, a bell schedule with two breaks,
// and the panel in a window of the given size, placed as the home screen
// places it (27 % of the width, 20 % of the height, top right).
class InfoPanelTest : public ::testing::Test {
protected:
    InfoPanelTest()
    {
        // The rows run without a gap from 08:00 to 11:15, so the clock alone picks the situation:
        // 09:10 is in lesson row 2, 10:00 in break row 3, and 12:00 is after the last row.
        s.addRows({
            eintrag(1, "Stunde", "08:00", "08:45"),        // 0
            eintrag(-1, "Pause", "08:45", "09:00"),        // 1
            eintrag(2, "Stunde", "09:00", "09:45"),        // 2
            eintrag(-1, "Mittagspause", "09:45", "10:30"), // 3
            eintrag(3, "Stunde", "10:30", "11:15"),        // 4
        });
        // Both boxes come from the store that show() hands to the panel, so both sides work on the
        // same data.
        settings = s.store.openBox<wisp::Value>("settingsbox");
        plan = s.store.openBox<StundenplanData>("stundenplanbox");
    }

    void setMode(const char* mode) { settings.put(wisp::Key(std::string("infobox")), wisp::Value(mode)); }
    QString mode() const
    {
        // A missing key gives a value that is not a string; the marker keeps that apart from an
        // empty stored mode.
        const wisp::Value v = settings.get(wisp::Key(std::string("infobox")));
        return v.isString() ? QString::fromStdString(v.asString()) : QStringLiteral("<none>");
    }

    void slot(int key, const char* label, const char* room)
    {
        auto data = std::make_shared<StundenplanData>();
        data->inhalt = QString::fromUtf8(label);
        data->raum = QString::fromUtf8(room);
        plan.put(key, data);
    }

    InfoWidgetKlassenScreen& show(QSize window = {1280, 800})
    {
        // A second call replaces the window, and the old one deletes its child panel. Pointers and
        // references from before that call are then dangling.
        host = std::make_unique<QWidget>();
        host->resize(window);
        panel = new InfoWidgetKlassenScreen(host.get(), s.store);
        // Both sizes are truncated: 1280 x 800 gives a panel of 345 x 160 at x = 934, leaving one
        // pixel free at the right and at the top.
        const int w = int(window.width() * 0.27), h = int(window.height() * 0.2);
        panel->setGeometry(window.width() - 1 - w, 1, w, h);
        host->show();
        // Qt delivers layout requests as posted events, so the event loop has to run before a test
        // reads sizes.
        test::nextTurns();
        return *panel;
    }

    // Returns null if no descendant has both this name and this type, which lets tests ask whether
    // a part exists. Needs show() first, as panel is null until then.
    template <class T> T* child(const char* name) const { return panel->findChild<T*>(QString::fromLatin1(name)); }

    // Members are destroyed from last to first: the window with its panel, then the boxes, then
    // the store. Keep the store declared first, so that it outlives its users.
    StundentafelStore s;
    wisp::Box<wisp::Value> settings;
    wisp::Box<StundenplanData> plan;
    std::unique_ptr<QWidget> host;
    InfoWidgetKlassenScreen* panel = nullptr;
};

} // namespace

TEST_F(InfoPanelTest, TapsCycleThroughTheModesAndStoreEach)
{
    ScopedAppClock clock(monday(12, 0));
    setMode("analog");
    show();
    ASSERT_EQ(panel->shown(), Shown::Analog);
    ASSERT_NE(child<QWidget>("analogClock"), nullptr);

    const struct {
        const char* stored;
        Shown shown;
        const char* part;
    } steps[] = {
        {"digital", Shown::Digital, "timeBox"},
        {"quotes", Shown::Quotes, "quoteBox"},
        {"leer", Shown::Leer, "leer"},
        {"analog", Shown::Analog, "analogClock"},
    };
    // Each pass starts from the mode the previous tap left, so the order of the rows is itself the
    // expected cycle.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stored);
        // A tap on a text inside the panel counts as a tap on the panel.
        QWidget* target = child<QWidget>("dateLine");
        // Looked up anew in each pass, because a tap changes the content; without a date line the
        // panel itself is tapped.
        test::click(target ? target : panel);
        EXPECT_EQ(mode(), QString::fromLatin1(step.stored));
        EXPECT_EQ(panel->shown(), step.shown);
        test::nextTurns();
        EXPECT_NE(child<QWidget>(step.part), nullptr);
    }
}

TEST_F(InfoPanelTest, FactsLeadToQuotesAndAnUnknownModeIgnoresTaps)
{
    ScopedAppClock clock(monday(12, 0));
    setMode("facts");
    show();
    EXPECT_EQ(panel->shown(), Shown::Facts);
    test::click(panel);
    EXPECT_EQ(mode(), u"quotes");

    // With no stored mode, a tap must not write a first one.
    settings.deleteKey(wisp::Key(std::string("infobox")));
    panel->rebuild();
    EXPECT_EQ(panel->shown(), Shown::Nothing);
    test::click(panel);
    EXPECT_EQ(mode(), u"<none>");

    // Unlike the missing key this is a string, but no known mode; the tap must leave it unchanged.
    setMode("uhr");
    panel->rebuild();
    test::click(panel);
    EXPECT_EQ(mode(), u"uhr");
    EXPECT_EQ(panel->shown(), Shown::Nothing);
}

TEST_F(InfoPanelTest, FactBoxShowsTodaysSpecialDay)
{
    setMode("facts");
    const QStringList days = setKalender();
    const struct {
        QDate date;
        const char* prefix;
    } cases[] = {
        {QDate(2024, 9, 3), "3.9.;"},     // one special day
        {QDate(2024, 10, 7), "7.10.;"},   // several: any of them
        {QDate(2024, 12, 24), "24.12.;"}, // none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        ScopedAppClock clock(QDateTime(c.date, QTime(12, 0)));
        show();
        ASSERT_EQ(panel->shown(), Shown::Facts);
        // Collects what follows the first semicolon, so "7.10.;X" gives "X". An entry for 17.10.
        // does not match, as the comparison starts at its first character.
        QStringList names;
        for (const QString& day : days)
            if (day.startsWith(QLatin1String(c.prefix)))
                names << day.section(QLatin1Char(';'), 1);
        auto* title = child<ShrinkToFitText>("factTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), u"Heute ist...");
        const QString fact = child<QLabel>("factText")->text();
        // Without a special day the label still exists, but is empty.
        if (names.isEmpty()) {
            EXPECT_EQ(fact, QString());
        } else {
            EXPECT_TRUE(names.contains(fact)) << fact.toStdString();
        }
        EXPECT_TRUE(child<AdaptiveRichText>("dateLine")->text().contains(QString::number(c.date.year())));
    }
}

TEST_F(InfoPanelTest, BreakShowsTheDutyOrTheBreakNotice)
{
    // The keys end in the row indexes 1 and 3. The second slot has a room but an empty label,
    // which must not count as a duty.
    slot(101, "Aufsicht Hof", "H1"); // Monday, first break
    slot(103, "", "Mensa");          // Monday, lunch break without a label
    setMode("analog");
    // A duty looks the same in both themes; without one, "hell" shows a picture and "dark" a text.
    const struct {
        QDateTime now;
        const char* theme;
        Shown shown;
        const char* part;
    } cases[] = {
        {monday(8, 50), "hell", Shown::Duty, "dutyText"},
        {monday(8, 50), "dark", Shown::Duty, "dutyText"},
        {monday(10, 0), "hell", Shown::Pause, "pausePicture"},
        {monday(10, 0), "dark", Shown::Pause, "pauseText"},
        // Tuesday: the same break with no slot at all.
        {monday(8, 50).addDays(1), "hell", Shown::Pause, "pausePicture"},
        // A lesson: the chosen mode.
        {monday(9, 10), "hell", Shown::Analog, "analogClock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString() + " " + c.theme);
        settings.put(wisp::Key(std::string("theme")), wisp::Value(c.theme));
        ScopedAppClock clock(c.now);
        show();
        EXPECT_EQ(panel->shown(), c.shown);
        EXPECT_NE(child<QWidget>(c.part), nullptr);
        if (c.shown == Shown::Duty) {
            EXPECT_EQ(child<QLabel>("dutyText")->text(), u"Aufsicht Hof \nH1");
            EXPECT_EQ(child<FittedPicture>("dutyPicture")->path(), u":/images/aufsicht.png");
        }
        if (auto* text = child<AdaptiveRichText>("pauseText")) {
            EXPECT_EQ(text->text(), u"Pause :)");
        }
        if (auto* picture = child<FittedPicture>("pausePicture")) {
            EXPECT_FALSE(picture->pixmap().isNull());
        }
        // No tap action during a break.
        test::click(panel);
        EXPECT_EQ(mode(), c.shown == Shown::Analog ? u"digital" : u"analog");
        // The tap in the lesson case moves the stored mode on, so it is reset for whatever case
        // follows.
        setMode("analog");
    }
}

TEST_F(InfoPanelTest, DateLineAndTimeFollowTheWindow)
{
    // 09:05 lies in a lesson, so no break hides the mode, and it shows that hour and minute are
    // padded with zeros.
    ScopedAppClock clock(monday(9, 5));
    const struct {
        const char* mode;
        QSize window;
        const char* date;
    } cases[] = {
        {"analog", {1280, 800}, "Montag, 7. Oktober 2024"},    {"analog", {500, 600}, "7.10.2024"},
        {"digital", {1280, 800}, "Montag, 7. Oktober 2024  "}, {"digital", {500, 600}, "7.10.2024"},
        {"quotes", {500, 600}, "Montag, 7. Oktober 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.window.width()));
        setMode(c.mode);
        show(c.window);
        // The date line's widget type can differ between modes, so both are tried.
        auto* rich = child<AdaptiveRichText>("dateLine");
        auto* plain = child<QLabel>("dateLine");
        ASSERT_TRUE(rich || plain);
        EXPECT_EQ(rich ? rich->text() : plain->text(), QString::fromUtf8(c.date));
        if (QString::fromLatin1(c.mode) == u"digital") {
            EXPECT_EQ(child<AdaptiveRichText>("timeText")->text(), u"   09:05 Uhr");
            // The width follows the window, not the panel: 243 pixels for 1280 and 95 for 500.
            EXPECT_EQ(child<QWidget>("timeBox")->width(), qRound(0.19 * c.window.width()));
        }
    }
}

TEST_F(InfoPanelTest, QuoteModeShowsTheDrawnQuote)
{
    ScopedAppClock clock(monday(12, 0));
    setMode("quotes");
    show();
    // The expected quote is found through the panel's own index, so the test holds whichever one
    // was drawn.
    const Quote& q = quoteList().at(panel->quoteIndex());
    EXPECT_EQ(panel->quoteText(), q.text);
    EXPECT_EQ(child<ShrinkToFitText>("quoteText")->text(), QLatin1Char('"') + q.text + QLatin1Char('"'));
    EXPECT_EQ(child<ShrinkToFitText>("quoteAuthor")->text(), QStringLiteral("       -- ") + q.author);
    // The quote stays across rebuilds of the same panel.
    const int index = panel->quoteIndex();
    panel->rebuild();
    EXPECT_EQ(panel->quoteIndex(), index);
}

TEST(InfoQuoteBox, LayoutFollowsTheQuotesLength)
{
    // 39/40 and 199/200 sit on either side of the limits for the two spaces. The author's weight
    // drops somewhere between 40 and 80; no case pins the exact length.
    const struct {
        int length;
        bool spaceAbove, spaceBelow;
        int authorWeight;
    } cases[] = {
        {39, true, true, 12},  {40, true, false, 12},  {80, true, false, 7},
        {199, true, false, 7}, {200, false, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Declared before the box so that it outlives the texts that use it.
        ShrinkToFitGroup group;
        InfoQuoteBox box({QString(c.length, QLatin1Char('x')), QStringLiteral("Autor")}, &group);
        box.resize(300, 320);
        box.show();
        test::nextTurns();
        auto* above = box.findChild<QWidget*>(QStringLiteral("quoteSpaceAbove"));
        auto* below = box.findChild<QWidget*>(QStringLiteral("quoteSpaceBelow"));
        EXPECT_EQ(above != nullptr, c.spaceAbove);
        EXPECT_EQ(below != nullptr, c.spaceBelow);
        // The height is shared out by weight: for 39 characters 320 / (12 + 12 + 4 + 4) = 10, for
        // 200 characters 320 / (12 + 7) = 16, rounded down.
        const int unit = 320 / (12 + c.authorWeight + (c.spaceAbove ? 4 : 0) + (c.spaceBelow ? 4 : 0));
        // Rounding down loses less than one pixel per unit, so 12 units may be off by nearly 12
        // pixels and the 4 units of a space by nearly 4.
        EXPECT_NEAR(box.quoteText()->height(), 12 * unit, 12);
        EXPECT_NEAR(box.authorText()->height(), c.authorWeight * unit, 12);
        if (above) {
            EXPECT_NEAR(above->height(), 4 * unit, 4);
        }
        if (below) {
            EXPECT_NEAR(below->height(), 4 * unit, 4);
        }
        // Quote and author share one size.
        EXPECT_EQ(box.quoteText()->fontPixelSize(), box.authorText()->fontPixelSize());
    }
}

TEST(ShrinkToFitText, GroupSharesTheSizeAtWhichAllFit)
{
    ShrinkToFitGroup group;
    QWidget host;
    // These children live on the stack and must be declared after their parent: they are destroyed
    // first and detach, so the parent does not delete them.
    ShrinkToFitText small(QStringLiteral("kurz"), {.maxSize = 14, .minSize = 9}, &host);
    // Each of the 400 letters becomes "wort ", giving 2000 characters, too many for 200 x 60
    // pixels at size 14.
    ShrinkToFitText large(QString(400, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("wort ")),
                          {.maxSize = 14, .minSize = 4}, &host);
    small.setGroup(&group);
    large.setGroup(&group);
    small.setGeometry(0, 0, 200, 40);
    large.setGeometry(0, 40, 200, 60);
    EXPECT_EQ(small.fittingPixelSize(), 14);
    EXPECT_LT(large.fittingPixelSize(), 14);
    // The smallest fitting size in the group applies to both texts, though the short one would fit
    // at 14.
    EXPECT_EQ(small.fontPixelSize(), large.fittingPixelSize());
    // What no size makes fit is drawn at the smallest.
    large.setGeometry(0, 40, 20, 10);
    EXPECT_EQ(large.fittingPixelSize(), 4);
    // The group's size even goes below this text's own minimum of 9.
    EXPECT_EQ(small.fontPixelSize(), 4);
    // Once the long text leaves, the short one returns to its own fitting size without further
    // calls.
    large.setGroup(nullptr);
    EXPECT_EQ(small.fontPixelSize(), 14);
}
