#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/my_alert_dialog.h"
#include "ui/picker_placement.h"
#include "ui/shell/dialog_runner.h"
#include "ui/time_picker.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// Runs `action` on the modal dialog once it shows. If the dialog is still
// open a second later, it is closed by force and `forced` is set, so a
// broken close fails the test instead of hanging it.
void whenModalShows(std::function<void(QWidget*)> action, bool* forced)
{
    // The poll holds itself only weakly; the timer that runs it next holds it,
    // so it goes once it has run its action.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, self = std::weak_ptr(poll), forced] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            QTimer::singleShot(10, [next = self.lock()] { (*next)(); });
            return;
        }
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
        action(modal);
        QTimer::singleShot(1000, [dialog, forced] {
            if (dialog && dialog->isVisible()) {
                *forced = true;
                dialog->done(42);
            }
        });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

} // namespace

TEST(MyAlertDialog, ShowsTextPlainOnWhiteRoundedPanel)
{
    MyAlertDialog dialog(Qt::white, QStringLiteral("<b>Fehler</b>"), 15);
    auto* title = dialog.findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("<b>Fehler</b>"));
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

TEST(MyAlertDialog, EscapeClosesIt)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    bool sawDialog = false;
    bool forced = false;
    whenModalShows(
        [&](QWidget* modal) {
            sawDialog = modal->objectName() == QStringLiteral("MyAlertDialog");
            QTest::keyClick(modal, Qt::Key_Escape);
        },
        &forced);
    showMyAlertDialog(&window, QStringLiteral("Ungültige Zahl"));
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(forced);
}

TEST(MyAlertDialog, ClickBesideThePanelClosesIt)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    MyAlertDialog dialog(Qt::white, QStringLiteral("Hinweis"), 15, &window);
    int panelClicks = -1;
    bool forced = false;
    whenModalShows(
        [&](QWidget* modal) {
            auto* d = static_cast<BackdropDialog*>(modal);
            // A click on the panel keeps it open, one beside it closes it.
            QTest::mouseClick(d, Qt::LeftButton, {}, d->panel()->geometry().center());
            panelClicks = d->isVisible() ? 1 : 0;
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
        },
        &forced);
    EXPECT_EQ(DialogRunner::exec(dialog), int(QDialog::Rejected));
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(dialog.geometry(), window.geometry());
}

// Where the backdrop is a picture of the window beneath, a change of that
// window while the dialog is open (a page rebuilt after a save) shows in it,
// and taking the picture does not keep the window repainting.
TEST(BackdropDialog, PictureBeneathFollowsTheWindow)
{
    BackdropDialog::setPicturesBeneath(true);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.resize(400, 300);
    window.show();
    MyAlertDialog dialog(Qt::white, QStringLiteral("Hinweis"), 15, &window);
    QColor before, after;
    int repaintsWhileIdle = -1;
    bool forced = false;
    struct CountRepaints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::UpdateRequest;
            return false;
        }
    } counter;
    whenModalShows(
        [&](QWidget* modal) {
            QCoreApplication::processEvents();
            before = modal->grab().toImage().pixelColor(3, 3);
            QPalette red = window.palette();
            red.setColor(QPalette::Window, Qt::red);
            window.setPalette(red);
            QTest::qWait(50);
            after = modal->grab().toImage().pixelColor(3, 3);
            window.installEventFilter(&counter);
            QTest::qWait(200);
            repaintsWhileIdle = counter.count;
            static_cast<QDialog*>(modal)->accept();
        },
        &forced);
    DialogRunner::exec(dialog);
    BackdropDialog::setPicturesBeneath(std::nullopt);
    EXPECT_FALSE(forced);
    // Black at 54 % over white, then over red.
    EXPECT_GT(before.green(), 100);
    EXPECT_GT(after.red(), 100);
    EXPECT_LT(after.green(), 20);
    EXPECT_LE(repaintsWhileIdle, 1);
}

TEST(DialogRunner, QueuedAnswersAreUsedInOrder)
{
    DialogRunner::setNextAnswer(QDialog::Accepted);
    QString seen;
    DialogRunner::setNextAnswer([&seen](QDialog& d) {
        seen = d.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Rejected);
    });
    MyAlertDialog first(Qt::white, QStringLiteral("eins"), 15);
    MyAlertDialog second(Qt::white, QStringLiteral("zwei"), 15);
    EXPECT_EQ(DialogRunner::exec(first), int(QDialog::Accepted));
    EXPECT_EQ(DialogRunner::exec(second), int(QDialog::Rejected));
    EXPECT_EQ(seen, QStringLiteral("zwei"));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_FALSE(first.isVisible());
}

TEST(Pickers, DateAndTimePickerOrderAbbrechenAndOkAlike)
{
    QWidget window;
    window.resize(800, 600);
    QStringList orders;
    const auto order = [&orders](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
        EXPECT_NE(cancel, nullptr);
        EXPECT_NE(ok, nullptr);
        if (cancel && ok) {
            const int cancelX = cancel->mapTo(&dialog, QPoint(0, 0)).x();
            const int okX = ok->mapTo(&dialog, QPoint(0, 0)).x();
            orders << (cancelX < okX ? QStringLiteral("Abbrechen OK") : QStringLiteral("OK Abbrechen"));
        }
        return int(QDialog::Rejected);
    };
    kobrix::DialogRunner::setNextAnswer(order);
    kobrix::showDatePicker(&window, QDate(2025, 3, 1), QDate(2020, 1, 1), QDate(2050, 1, 1));
    kobrix::DialogRunner::setNextAnswer(order);
    kobrix::showTimePicker(&window, QTime(8, 0));
    EXPECT_EQ(orders, (QStringList{QStringLiteral("Abbrechen OK"), QStringLiteral("Abbrechen OK")}));
}

TEST(Pickers, OpenBesideTheControlThatAskedForThem)
{
    // Below the control, left edges aligned; above it where there is no room
    // below; shifted back into the window at its edges.
    struct Case {
        QRect anchor;
        QPoint expected;
    };
    const QRect area(0, 0, 800, 600);
    const QSize size(200, 150);
    const Case cases[] = {
        {QRect(100, 50, 80, 20), QPoint(100, 74)},
        {QRect(100, 500, 80, 20), QPoint(100, 346)},
        {QRect(700, 50, 80, 20), QPoint(600, 74)},
        {QRect(-20, 50, 80, 20), QPoint(0, 74)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickerGeometry(size, c.anchor, area), QRect(c.expected, size)) << c.anchor.x() << "," << c.anchor.y();
    // Larger than the area: its top left corner stays inside.
    EXPECT_EQ(pickerGeometry(QSize(900, 700), QRect(100, 50, 80, 20), area).topLeft(), QPoint(0, 0));

    // The time picker's panel beside its field, in a real window.
    QWidget window;
    window.resize(800, 600);
    auto* field = new QPushButton(QStringLiteral("von"), &window);
    field->setGeometry(500, 100, 80, 24);
    window.show();
    QRect panel;
    QRect fieldThere;
    kobrix::DialogRunner::setNextAnswer([&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        auto* backdrop = static_cast<BackdropDialog*>(&dialog);
        panel = QRect(backdrop->panel()->mapToGlobal(QPoint(0, 0)), backdrop->panel()->size());
        fieldThere = QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
        return int(QDialog::Rejected);
    });
    kobrix::showTimePicker(&window, QTime(8, 0), field);
    EXPECT_EQ(panel.left(), fieldThere.left());
    EXPECT_EQ(panel.top(), fieldThere.bottom() + 5);
}
