/*
 * Checks the pupil table screen as a user meets it: settings and pupils go into the boxes, the
 * screen is built in a window of known size, and the tests read its model or click its table and
 * menu. show() builds the screen, so whatever has to be there from the start is stored before it.
 * Later changes go through the same boxes, mostly followed by turns() so that the screen can
 * refresh before the result is read.
 */
#include "app/screens/klasse/pupil_list_test_helpers.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "screens/klasse/pupil_screen_neu.h"
#include "styles/pupil_list_colors.h"
#include "ui/form_text_field.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <cmath>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class PupilScreenNeuTest : public PupilListFixture {
protected:
    // Call it once per test, before text() or any use of `screen`. Nothing here lays the screen
    // out in the window, so both get the size explicitly; the expected widths depend on it.
    void show(QSize size)
    {
        window.resize(size);
        screen = new PupilScreenNeu(&window);
        screen->resize(size);
        window.show();
        turns();
    }
    QString text(int row, int column) const
    {
        TableCell cell;
        screen->model().cell(row, column, cell);
        return cell.plainText();
    }

    QWidget window;
    // Null until show() has run. The window is its parent and deletes it.
    PupilScreenNeu* screen = nullptr;
};

// The sids 1003 to 1006 run in the opposite order of the surnames, so a table listed by key would
// start with Ünal and fail. The two settings are deleted first because the defaults can be seen
// being written only where no value is stored.
TEST_F(PupilScreenNeuTest, WritesItsDefaultsAndListsTheClassInOrder)
{
    settings().deleteKey("schuelerFontSize");
    settings().deleteKey("mailZeigen");
    show({900, 600});
    EXPECT_EQ(settings().get("schuelerFontSize"), wisp::Value(35.0));
    EXPECT_EQ(settings().get("mailZeigen"), wisp::Value(true));
    EXPECT_EQ(settings().get("schuelerMenu"), wisp::Value(true));
    PupilTableModel& m = screen->model();
    ASSERT_EQ(m.rowCount(), 4);
    QStringList names;
    for (int r = 0; r < 4; ++r)
        names << text(r, PupilTableModel::Name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Adler"), QStringLiteral("Müller"), QStringLiteral("Ostermann"),
                                  QStringLiteral("Ünal")}));
    EXPECT_EQ(text(0, PupilTableModel::Nr), QStringLiteral("1"));
    EXPECT_EQ(text(0, PupilTableModel::Klasse), QStringLiteral("7b"));
    TableCell header;
    m.headerCell(PupilTableModel::Besonderheit, header);
    EXPECT_EQ(header.plainText(), QStringLiteral("Besonderheit"));
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("emptyHint"))->isVisible());
}

// The expected numbers follow from the unit: 600 * 36 / 1800 = 12. A row is 1.9 units (22.8), a
// name 11 (132), the class 6 (72), the birth date 8 (96) and the mail 16 (192).
TEST_F(PupilScreenNeuTest, SizesTextsAndLineFactorsAtFontSize36)
{
    settings().put("schuelerFontSize", 36.0);
    auto p = pupil(1004); // Ostermann
    p->zeitzuschlag = 25.0;
    p->dys = true;
    p->ads = true;
    p->besonderheit = QStringLiteral("Sitzplatz vorne");
    p->geburt = RecordDateTime::startOfDay(QDate(2012, 2, 29));
    pupils().put(1004, p);
    auto m2 = pupil(1005); // Müller, deactivated and shown
    m2->aktiv = false;
    pupils().put(1005, m2);
    settings().put("zeigeDeaktivierte", true);
    auto a = pupil(1006); // Adler: a surname of two lines
    a->nachname = QStringLiteral("Adler Schnarrenberger");
    pupils().put(1006, a);
    show({900, 600});

    PupilTableModel& m = screen->model();
    const PupilTableSizes& s = m.sizes();
    EXPECT_DOUBLE_EQ(s.unit, 12);
    EXPECT_DOUBLE_EQ(s.row, 22.8);
    EXPECT_EQ(m.columnWidth(PupilTableModel::Nr), 33);
    EXPECT_EQ(m.columnWidth(PupilTableModel::Name), 132);
    EXPECT_EQ(m.columnWidth(PupilTableModel::Klasse), 72);
    EXPECT_EQ(m.columnWidth(PupilTableModel::Geburt), 96);
    EXPECT_EQ(m.columnWidth(PupilTableModel::Mail), 192);
    // The remark asks for 200 + 5 * 15 = 275, but the window leaves 900 - 624 - 78 = 198, so the
    // lower bound of 20 units decides: 240.
    EXPECT_EQ(m.columnWidth(PupilTableModel::Besonderheit), 240); // a remark of 15 characters
    EXPECT_EQ(text(2, PupilTableModel::Besonderheit), QStringLiteral("ZZ 25.0%  DYS  ADS  - Sitzplatz vorne"));
    EXPECT_EQ(text(2, PupilTableModel::Geburt), QStringLiteral("29.02.2012"));
    EXPECT_EQ(text(1, PupilTableModel::Besonderheit), QStringLiteral("deaktiviert"));
    EXPECT_EQ(m.lineFactors()[0], 2);
    // A second line adds 0.7 of a row: 22.8 * 1.7 = 38.76, rounded to 39. The single-line row
    // below it rounds from 22.8 to 23.
    EXPECT_EQ(m.rowHeight(0), int(std::lround(22.8 * 1.7)));
    EXPECT_EQ(m.rowHeight(1), 23);

    // The compact setting reaches the model already shown, without a new screen: 1.5 units per
    // row, 18.
    settings().put("schuelerKompakt", true);
    turns();
    EXPECT_DOUBLE_EQ(m.sizes().row, 18);
}

TEST_F(PupilScreenNeuTest, TapsSelectCopyAndOpenTheForm)
{
    show({1280, 800});
    PupilTableModel& m = screen->model();
    FixedColumnTable* table = screen->table();

    clickCell(table, 1, PupilTableModel::Name);
    EXPECT_EQ(m.selected(), 1);
    TableCell nr;
    m.cell(1, PupilTableModel::Nr, nr);
    EXPECT_FALSE(nr.icon.isNull()); // the edit icon
    EXPECT_EQ(nr.background, pupilcolors::selection);
    // A second tap on the selected row takes the selection back; -1 stands for no selection.
    clickCell(table, 1, PupilTableModel::Name);
    EXPECT_EQ(m.selected(), -1);
    clickCell(table, 2, PupilTableModel::Geburt);
    EXPECT_EQ(m.selected(), 2);
    // A tap on the header clears the selection too. The stripe check below needs this, as a
    // selected row has the selection colour as its background.
    clickCell(table, -1, PupilTableModel::Mail);
    EXPECT_EQ(m.selected(), -1);

    // Row colours: stripes on even positions.
    TableCell even, odd;
    m.cell(0, PupilTableModel::Name, even);
    m.cell(1, PupilTableModel::Name, odd);
    EXPECT_EQ(even.background, pupilcolors::stripe);
    EXPECT_FALSE(odd.background.isValid());

    auto p = pupil(1006);
    p->mail = QStringLiteral("mia.adler@schule.de");
    pupils().put(1006, p);
    // The new address has to reach the model before the tap, or the old content of the cell would
    // be copied.
    turns();
    clickCell(table, 0, PupilTableModel::Mail);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mia.adler@schule.de"));
    auto* message = window.findChild<QLabel*>(QStringLiteral("SnackBarText"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("In Zwischenablage kopiert"));
    clickCell(table, 1, PupilTableModel::Mail);
    // The clipboard must not keep the address of the row tapped before, so this tap leaves it
    // empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    // A double tap on the last row opens its form; save-and-next then closes.
    QString opened;
    // One answer is enough: after the last row there is no next pupil, so saving closes the form
    // and no second dialog follows.
    DialogRunner::setNextAnswer([&opened](QDialog& dialog) {
        auto* form = dialog.findChild<EditPupilWidget*>();
        opened = form->findChild<FormTextField*>(QStringLiteral("nachnameField"))->text();
        form->saveFormNext();
        return dialog.result();
    });
    clickCell(table, 3, PupilTableModel::Vorname, true);
    EXPECT_EQ(opened, QStringLiteral("Ünal"));

    // On another row it walks on to the next row.
    QStringList walked;
    answerWalk(walked, 2);
    clickCell(table, 1, PupilTableModel::Klasse, true);
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Müller"), QStringLiteral("Ostermann")}));
}

// All four pupils are deactivated before the screen is built, so the class has pupils but no rows.
// Showing deactivated pupils later must bring back the four rows and hide the hint in the same
// screen.
TEST_F(PupilScreenNeuTest, AClassWithoutShownPupilsShowsTheHint)
{
    for (qint64 sid = 1003; sid <= 1006; ++sid) {
        auto p = pupil(sid);
        p->aktiv = false;
        pupils().put(static_cast<std::int64_t>(sid), p);
    }
    show({1280, 800});
    EXPECT_EQ(screen->model().rowCount(), 0);
    auto* hint = window.findChild<QWidget*>(QStringLiteral("emptyHint"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->size(), QSize(450, 300));
    auto* text = hint->findChild<QLabel*>(QStringLiteral("hintText"));
    EXPECT_EQ(text->textFormat(), Qt::MarkdownText);
    const QStringList lines = PupilScreenNeu::hintMarkdown().split(u'\n');
    ASSERT_EQ(lines.size(), 15);
    // The backslash at the end of a line is a hard line break in Markdown. The spaces are compared
    // exactly too, so trimming the text breaks this test.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("an. \\")));
    EXPECT_EQ(lines[6], QString(6, u' ') + QStringLiteral("*oder*") + QString(27, u' '));
    EXPECT_EQ(lines[12], QStringLiteral("\\"));
    EXPECT_EQ(lines[14], QString(4, u' '));
    shot(window, QStringLiteral("pupil_table_empty"));

    settings().put("zeigeDeaktivierte", true);
    turns();
    EXPECT_EQ(screen->model().rowCount(), 4);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(PupilScreenNeuTest, ThirtyNewPupilsGiveOneRefreshAndKeepScrollAndSelection)
{
    show({1280, 800});
    screen->model().setSelected(2);
    const int before = screen->buildCount();
    addThirty();
    turns();
    // The thirty puts came before any event was processed and must be gathered into one rebuild.
    // The row count is 4 + 30 - 1.
    EXPECT_EQ(screen->buildCount(), before + 1);
    EXPECT_EQ(screen->model().rowCount(), 33); // one of them is deactivated
    // The selection is kept as a row number: row 2 stays selected although new pupils were sorted
    // in before the one it showed.
    EXPECT_EQ(screen->model().selected(), 2);

    screen->table()->setScrollPosition({0, 200});
    // Read back because the table may allow less than the 200 asked for. If it could not scroll at
    // all, the comparison after the refresh would prove nothing, hence the check for more than 0.
    const QPoint scrolled = screen->table()->scrollPosition();
    ASSERT_GT(scrolled.y(), 0);
    auto p = pupil(2005);
    p->besonderheit = QStringLiteral("Brille");
    pupils().put(2005, p);
    turns();
    EXPECT_EQ(screen->table()->scrollPosition(), scrolled);
    EXPECT_EQ(screen->model().selected(), 2);
    screen->table()->setScrollPosition({0, 0});
    turns();
    shot(window, QStringLiteral("pupil_table_30"));
}

TEST_F(PupilScreenNeuTest, TheMenuStoresAtOnceAndHidesItself)
{
    show({1280, 800});
    auto* slider = window.findChild<QSlider*>(QStringLiteral("fontSizeSlider"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->minimum(), 200);
    EXPECT_EQ(slider->maximum(), 500);
    // The slider counts in tenths of the font size: 425 is stored as 42.5, which gives a unit of
    // 14.875. No turns() comes before the checks, so storing and resizing have to happen within
    // the call.
    slider->setValue(425);
    EXPECT_EQ(settings().get("schuelerFontSize"), wisp::Value(42.5));
    EXPECT_DOUBLE_EQ(screen->model().sizes().unit, 630 * 42.5 / 1800);

    auto* mail = window.findChild<ToggleSwitch*>(QStringLiteral("mailSwitch"));
    ASSERT_TRUE(mail);
    mail->click();
    EXPECT_EQ(settings().get("mailZeigen"), wisp::Value(false));
    EXPECT_EQ(screen->model().columnWidth(PupilTableModel::Mail), 0);

    window.findChild<QToolButton*>(QStringLiteral("menuHide"))->click();
    turns();
    EXPECT_EQ(settings().get("schuelerMenu"), wisp::Value(false));
    // turns() does not carry out deferred deletes outside a running event loop. After this line
    // the menu's widgets are gone, so `slider` and `mail` must not be used again; the checks below
    // search anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.findChild<QSlider*>(QStringLiteral("fontSizeSlider")));
    auto* show = window.findChild<QToolButton*>(QStringLiteral("menuShow"));
    ASSERT_TRUE(show);
    show->click();
    turns();
    EXPECT_EQ(settings().get("schuelerMenu"), wisp::Value(true));
    EXPECT_TRUE(window.findChild<QSlider*>(QStringLiteral("fontSizeSlider")));
}

} // namespace
