/*
 * Checks styled labels, the form body with its footer and error line, the form dialog's title bar
 * and a small information dialog, using real widgets. The form tests click buttons, count the
 * callbacks and compare rectangles once the layout has settled. The form dialog is shown and
 * closed by a click, while the information dialog is answered by a callback that must be queued
 * with DialogRunner before the dialog opens.
 */
#include "ui/form_dialog.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

TEST(TextStyle, SetsWhatItGivesInheritsTheRestAndKeepsTextPlain)
{
    // The parent gets a size, weight and colour unlike the usual ones, so that an inherited value
    // can be told from a default.
    QWidget parent;
    QFont parentFont = parent.font();
    parentFont.setPixelSize(21);
    parentFont.setWeight(QFont::Bold);
    parent.setFont(parentFont);
    QPalette parentColours = parent.palette();
    parentColours.setColor(QPalette::WindowText, Qt::darkGreen);
    parent.setPalette(parentColours);

    // A style and what the label must show once the parent's values fill its gaps.
    struct Case {
        TextStyle style;
        int size;
        QFont::Weight weight;
        bool italic;
        QColor color;
        bool wrap;
        Qt::Alignment alignment;
    };
    // A bare label supplies the default alignment, which a style without one must leave alone.
    const QLabel reference;
    const Qt::Alignment usual = reference.alignment();
    // The empty style takes everything from the parent. A size of 14.7 gives 14 pixels: the
    // fraction is cut off, not rounded.
    const Case cases[] = {
        {{}, 21, QFont::Bold, false, Qt::darkGreen, false, usual},
        {{.size = 13}, 13, QFont::Bold, false, Qt::darkGreen, false, usual},
        {{.size = 14.7, .weight = QFont::DemiBold, .italic = true},
         14,
         QFont::DemiBold,
         true,
         Qt::darkGreen,
         false,
         usual},
        {{.color = Qt::red, .wrap = true, .alignment = Qt::AlignCenter},
         21,
         QFont::Bold,
         false,
         Qt::red,
         true,
         Qt::AlignCenter},
    };
    for (const Case& c : cases) {
        // The markup characters must come back unchanged, as they would be shown as formatting if
        // the label guessed its text format. The parent owns the label, so the loop deletes
        // nothing.
        QLabel* label = styledLabel(QStringLiteral("<b>Müller</b> & <i>Söhne</i>"), c.style, &parent);
        SCOPED_TRACE(label->font().toString().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), QStringLiteral("<b>Müller</b> & <i>Söhne</i>"));
        EXPECT_EQ(label->font().pixelSize(), c.size);
        EXPECT_EQ(label->font().weight(), c.weight);
        EXPECT_EQ(label->font().italic(), c.italic);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
        EXPECT_EQ(label->wordWrap(), c.wrap);
        EXPECT_EQ(label->alignment(), c.alignment);
    }
}

// A form with all three footer actions in a shown host; each action raises its own counter, so a
// click that reaches the wrong one is noticed.
class FormBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host cannot grow, so whatever room the error line takes has to come from a widget
        // inside it.
        host.setFixedSize(480, 320);
        FormBodyOptions options;
        options.onBack = [this] { ++backs; };
        options.onSave = [this] { ++saves; };
        options.onDelete = [this] { ++deletes; };
        options.deleteText = QStringLiteral("Klasse löschen");
        body = buildFormBody(&host, options);
        // The content widget arrives without a layout; the caller installs its own.
        auto* fields = new QVBoxLayout(body.content);
        fields->addWidget(plainLabel(QStringLiteral("Klasse*"), body.content));
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Where `w` stands in the host, after the host laid itself out again.
    QRect placeOf(QWidget* w)
    {
        // activate() applies the host's pending layout now, and processEvents() lets the posted
        // layout requests of nested widgets run. Without both, the rectangle could be from before
        // the change.
        host.layout()->activate();
        QApplication::processEvents();
        return {w->mapTo(&host, QPoint(0, 0)), w->size()};
    }

    QWidget host;
    // Its pointers lead to widgets inside the host, so they are good for as long as the host
    // lives.
    FormBody body{};
    int backs = 0;
    int saves = 0;
    int deletes = 0;
};

TEST_F(FormBodyTest, FooterButtonsAnswerClicks)
{
    QTest::mouseClick(body.save, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    QTest::mouseClick(body.back, Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    // Found by object name, which makes the name "delete" part of what the form must keep.
    auto* del = host.findChild<QWidget*>(QStringLiteral("delete"));
    ASSERT_NE(del, nullptr);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(deletes, 1);
    // The click on delete must not have set off one of its neighbours.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(backs, 1);
    // The footer lies under the scroll body, the back arrow left of the save button.
    EXPECT_GE(placeOf(body.save).top(), placeOf(body.scroll).bottom());
    // From left to right: back, delete, save.
    EXPECT_LT(placeOf(body.back).left(), placeOf(del).left());
    EXPECT_LT(placeOf(del).right(), placeOf(body.save).left());
    EXPECT_EQ(body.scroll->frameShape(), QFrame::NoFrame);
}

TEST_F(FormBodyTest, ErrorLineTakesItsRoomFromTheBodyNotTheFooter)
{
    // The places are taken while the error line is hidden, as the reference for both messages and
    // for the return to the empty state.
    const QRect save = placeOf(body.save);
    const QRect back = placeOf(body.back);
    const int scrollHeight = placeOf(body.scroll).height();
    EXPECT_FALSE(body.error->isVisible());

    // One short message, and one repeated four times so that it has to wrap; the footer must hold
    // still for both.
    for (const QString& message : {QStringLiteral("Die Box konnte nicht geschrieben werden."),
                                   QStringLiteral("Eine Meldung, so lang, dass sie umbrechen muss: ").repeated(4)}) {
        showMessage(body.error, message);
        EXPECT_TRUE(body.error->isVisible());
        // The footer stays on the very same pixels, the scroll area gets shorter, and the line
        // stands between the two.
        EXPECT_EQ(placeOf(body.save), save);
        EXPECT_EQ(placeOf(body.back), back);
        EXPECT_LT(placeOf(body.scroll).height(), scrollHeight);
        EXPECT_LE(placeOf(body.error).bottom(), save.top());
        EXPECT_GE(placeOf(body.error).top(), placeOf(body.scroll).bottom());
    }
    // An empty message hides the line, and the scroll area gets back exactly the height it had.
    showMessage(body.error, QString());
    EXPECT_FALSE(body.error->isVisible());
    EXPECT_EQ(placeOf(body.save), save);
    EXPECT_EQ(placeOf(body.scroll).height(), scrollHeight);
}

TEST(FormBody, WithoutDeleteActionHasNoDeleteButton)
{
    QWidget host;
    int saves = 0;
    // Just the save action is given. A missing delete action leaves its button out, while the back
    // button exists even without an action.
    const FormBody body = buildFormBody(&host, {.onSave = [&] { ++saves; }});
    EXPECT_EQ(host.findChild<QWidget*>(QStringLiteral("delete")), nullptr);
    EXPECT_EQ(body.error->objectName(), QStringLiteral("speicherFehler"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(body.back, Qt::LeftButton); // no back action: nothing happens
    QTest::mouseClick(body.save, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
}

TEST(FormDialog, TitleBarBackAndCloseRejectIt)
{
    // Runs once with the back arrow and once with the close button; the one not asked for must not
    // exist.
    for (const bool back : {true, false}) {
        FormDialog dialog({.objectName = QStringLiteral("LnwDialog"),
                           .title = QStringLiteral("Neuen Leistungsnachweis hinzufügen"),
                           .titleBack = back,
                           .titleClose = !back});
        // Made without a parent: setBody() puts it under the panel, which then owns and deletes
        // it.
        auto* body = new QWidget;
        dialog.setBody(body);
        EXPECT_EQ(body->parentWidget(), dialog.panel());
        auto* title = dialog.titleBar()->findChild<QLabel*>(QStringLiteral("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Neuen Leistungsnachweis hinzufügen"));
        const QString button = back ? QStringLiteral("titleBack") : QStringLiteral("closeButton");
        const QString other = back ? QStringLiteral("closeButton") : QStringLiteral("titleBack");
        EXPECT_EQ(dialog.titleBar()->findChild<QToolButton*>(other), nullptr);
        auto* leave = dialog.titleBar()->findChild<QToolButton*>(button);
        ASSERT_NE(leave, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(leave, Qt::LeftButton);
        // Rejected is 0, which is also the result of a QDialog that has not been answered yet.
        // That the dialog is gone is what shows that the click worked.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(SmallInformation, ShowsTitleInItsColourOverThePlainText)
{
    // The queue of answers is shared between tests, so one left over would be used here in place
    // of the callback below.
    DialogRunner::clearAnswers();
    QString title;
    QColor colour;
    QString text;
    // Copies the values out while the dialog exists; the test has no hold on it once inform()
    // returns.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* t = dialog.findChild<QLabel*>(QStringLiteral("title"));
        auto* body = dialog.findChild<QLabel*>(QStringLiteral("text"));
        if (t && body) {
            title = t->text();
            colour = t->palette().color(QPalette::WindowText);
            text = body->text();
        }
        return int(QDialog::Accepted);
    });
    inform(nullptr, QStringLiteral("Alle weg :)"), QStringLiteral("<b>Max</b> sitzt schon."), Qt::blue);
    // Nothing left in the queue means that the callback did run.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(title, QStringLiteral("Alle weg :)"));
    EXPECT_EQ(colour, QColor(Qt::blue));
    // The body label holds markup, so the message must be escaped in it: <b> arrives as &lt;b&gt;
    // and the reader sees the tags as typed.
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;b&gt;Max&lt;/b&gt; sitzt schon.")));
}

} // namespace
