/*
 * Tests the modal message dialogs and the text field of the forms. A test hands DialogRunner an
 * answer, then calls confirm, inform or showColourPalettePicker; a callback given as the answer
 * gets the dialog, reads its children, clicks a button and returns the result. The answer must be
 * set before the call that opens the dialog. The FormTextField tests use no dialog: they show a
 * real form and check its text limit, error state, focus and painted outline.
 */
#include "styles/palette.h"
#include "ui/colour_palette_picker.h"
#include "ui/form_text_field.h"
#include "ui/message_dialogs.h"
#include "ui/shell/dialog_runner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

class MessageDialogsTest : public ::testing::Test {
protected:
    // Answers are static state of DialogRunner, so one that a test left unused would otherwise be
    // there for the next test's dialog.
    void SetUp() override { DialogRunner::clearAnswers(); }
    void TearDown() override { DialogRunner::clearAnswers(); }
};

TEST_F(MessageDialogsTest, ConfirmationShowsItsTextsFocusesTheChosenButtonAndAnswers)
{
    const Confirmation question{QStringLiteral("Klasse unwiderruflich löschen?"),
                                Qt::red,
                                QStringLiteral("<i>Bist du dir sicher?</i>"),
                                QStringLiteral("Nein"),
                                QStringLiteral("Ja"),
                                false};
    QString title, text, no, yes;
    bool noFocused = false;
    // The callback runs inside confirm below, so what it reads is copied into locals that can be
    // compared after the call.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto& d = static_cast<ConfirmationDialog&>(dialog);
        auto* t = d.findChild<QLabel*>(QStringLiteral("title"));
        title = t->text();
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(Qt::red));
        auto* body = d.findChild<QLabel*>(QStringLiteral("text"));
        text = body->text();
        // Comparing the text is not enough: text() returns the source with its tags whatever the
        // format. Only the plain format makes the label show "<i>" literally.
        EXPECT_EQ(body->textFormat(), Qt::PlainText);
        no = d.noButton()->text();
        yes = d.yesButton()->text();
        // The last member of the question, false, puts the default on "Nein", so that Enter does
        // not confirm the deletion.
        noFocused = d.noButton()->isDefault() && !d.yesButton()->isDefault();
        d.yesButton()->click();
        return d.result();
    });
    EXPECT_TRUE(confirm(nullptr, question));
    EXPECT_EQ(title, question.title);
    EXPECT_EQ(text, question.text);
    EXPECT_EQ(no, QStringLiteral("Nein"));
    EXPECT_EQ(yes, QStringLiteral("Ja"));
    EXPECT_TRUE(noFocused);

    DialogRunner::setNextAnswer([](QDialog& dialog) {
        static_cast<ConfirmationDialog&>(dialog).noButton()->click();
        return dialog.result();
    });
    EXPECT_FALSE(confirm(nullptr, question));
    DialogRunner::setNextAnswer(QDialog::Rejected); // Escape or a click beside it
    EXPECT_FALSE(confirm(nullptr, question));
}

TEST_F(MessageDialogsTest, InformationKeepsBlanksAndBreaksAndEscapesItsRuns)
{
    Information info;
    info.title = QStringLiteral("So benutzt du die Checkliste:");
    info.runs = {{QStringLiteral("(1) <Spalte>\n"), true}, {QStringLiteral("    a) eins & zwei"), false, 3}};
    const QString html = informationHtml(info);
    // The first run is bold by its flag, the second takes its size from the 3. In both the text is
    // escaped, and the line break becomes <br>. The four leading blanks go through as they are,
    // which is why the html also needs pre-wrap: without it they would collapse to one.
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight: 600;\">(1) &lt;Spalte&gt;<br></span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size: 3px;\">    a) eins &amp; zwei</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("white-space: pre-wrap")));

    bool okShown = false;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
        okShown = ok && ok->text() == QStringLiteral("OK");
        ok->click();
        return dialog.result();
    });
    inform(nullptr, info);
    EXPECT_TRUE(okShown);
    // Zero means that inform really ran a dialog that used up the answer.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST_F(MessageDialogsTest, ColourPickerReturnsTheSwatchOrNothing)
{
    // Sixteen rows are a lower bound, ten tones per row an exact count. The lightness is sampled
    // at the first, sixth and last tone, so two neighbours may still be equal.
    const auto& tones = standardHueTones();
    ASSERT_GE(tones.size(), 16u);
    for (const auto& row : tones) {
        ASSERT_EQ(row.size(), 10u);
        // Light to dark.
        EXPECT_GT(row.front().lightness(), row[5].lightness());
        EXPECT_GT(row[5].lightness(), row.back().lightness());
    }
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        // Swatches are named by row and column, both from zero, so this one stands for
        // tones[3][7].
        dialog.findChild<QPushButton*>(QStringLiteral("swatch_3_7"))->click();
        return dialog.result();
    });
    EXPECT_EQ(showColourPalettePicker(nullptr), tones[3][7]);
    DialogRunner::setNextAnswer(QDialog::Rejected);
    // A dismissed picker returns nothing even when it was given a colour, so the caller can tell a
    // dismissal from a choice.
    EXPECT_EQ(showColourPalettePicker(nullptr, tones[0][0]), std::nullopt);
}

TEST(FormTextField, LimitCounterErrorAndEnterMovesOn)
{
    QWidget form;
    auto* name =
        new FormTextField({QStringLiteral("Klasse*"), QStringLiteral("z.B. 5a"), QString(), QString(), 5, true}, &form);
    auto* next = new QLineEdit(&form);
    name->setNextFocus(next);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The limit of 5 cuts the nine characters to "10c-M", and the counter shows the length after
    // the cut.
    name->lineEdit()->setText(QStringLiteral("10c-Mathe"));
    EXPECT_EQ(name->text(), QStringLiteral("10c-M"));
    EXPECT_EQ(name->counterLabel()->text(), QStringLiteral("5/5"));

    name->setError(QStringLiteral("Bitte keine Leer- und Sonderzeichen"));
    EXPECT_TRUE(name->errorLabel()->isVisibleTo(&form));
    EXPECT_TRUE(name->hasError());
    name->setError(QString());
    EXPECT_FALSE(name->hasError());
    // An error state without a message still counts as an error but leaves the label hidden,
    // unlike setError with a text.
    name->setErrorState(true);
    EXPECT_TRUE(name->hasError());
    EXPECT_FALSE(name->errorLabel()->isVisibleTo(&form));

    name->lineEdit()->setFocus();
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());

    // This field has a QPlainTextEdit as its input, hence the cast. The limit of 4 applies here
    // too, and the "§ " of the options is not part of text().
    FormTextField remark({QStringLiteral("Bemerkung"), QString(), QString(), QStringLiteral("§ "), 4, false, 3});
    static_cast<QPlainTextEdit*>(remark.input())->setPlainText(QStringLiteral("Brille und Hörgerät"));
    EXPECT_EQ(remark.text(), QStringLiteral("Bril"));
}

// The outline as the user sees it: its left edge at half height, one and
// two pixels in from the side.
TEST(FormTextField, FocusColourWidensTheOutlineWhileTheFieldHasTheFocus)
{
    const QColor focus = Qt::blue;
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    FormTextFieldOptions withFocus;
    withFocus.focusOutline = focus;
    auto* marked = new FormTextField(withFocus, &form);
    auto* wrong = new FormTextField(withFocus, &form);
    wrong->setErrorState(true);
    auto* plain = new FormTextField({}, &form);
    auto* elsewhere = new QLineEdit(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{marked, wrong, plain, elsewhere})
        column->addWidget(w);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Grabs the outline widget as painted. Half height keeps the sample away from the corners.
    const auto edge = [&](FormTextField* field, int x) {
        QWidget* outline = field->findChild<QWidget*>(QStringLiteral("outline"));
        return outline->grab().toImage().pixelColor(x, outline->height() / 2);
    };
    // Pending layout work must be done before the geometry is stored, since this rectangle is the
    // reference for both later checks that a wider outline does not shift the input.
    QCoreApplication::processEvents();
    const QRect inputBefore = marked->input()->geometry();
    struct Case {
        FormTextField* field;
        QColor outer; // invalid: anything but the focus colour
        QColor inner;
    };
    // The wrong field also has a focus colour, yet stays red while focused: the error wins over
    // the focus. The empty colours of the plain field are invalid and select the other branch
    // below.
    const Case cases[] = {{marked, focus, focus}, {wrong, palette::errorRed, palette::errorRed}, {plain, {}, {}}};
    for (const Case& c : cases) {
        c.field->input()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.field->input()->hasFocus());
        if (c.field == marked) {
            EXPECT_EQ(marked->input()->geometry(), inputBefore);
        }
        if (c.outer.isValid()) {
            EXPECT_EQ(edge(c.field, 0), c.outer);
            EXPECT_EQ(edge(c.field, 1), c.inner);
        } else {
            EXPECT_NE(edge(c.field, 0), focus);
            // Pixel 3 lies inside the field. If pixel 1 has the same colour, the outline is at
            // most one pixel wide.
            EXPECT_EQ(edge(c.field, 1), edge(c.field, 3));
        }
    }
    // The focus gone, the outline is thin and grey again and the input has
    // not moved.
    elsewhere->setFocus();
    QCoreApplication::processEvents();
    EXPECT_NE(edge(marked, 0), focus);
    EXPECT_EQ(edge(marked, 1), edge(marked, 3));
    EXPECT_EQ(marked->input()->geometry(), inputBefore);
}

} // namespace
