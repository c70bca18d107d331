/*
 * Plays the user of the category selection dialog: a queued lambda clicks one named button while
 * the dialog is open, and the value returned by auswahlSerieMdl has to be the number on that tile,
 * or nullopt for the cross.
 */
#include "screens/noten/auswahl_serie_mdl.h"
#include "ui/shell/dialog_runner.h"

#include <QDialog>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(AuswahlSerieMdl, EachTileItsCategoryTheCrossNothing)
{
    struct Fall {
        QString knopf;
        std::optional<qint64> ergebnis;
    };
    const Fall faelle[] = {{QStringLiteral("kategorie2"), 2},
                           {QStringLiteral("kategorie3"), 3},
                           {QStringLiteral("kategorie4"), 4},
                           {QStringLiteral("kategorie5"), 5},
                           {QStringLiteral("closeButton"), std::nullopt}};
    for (const Fall& f : faelle) {
        DialogRunner::setNextAnswer([&f](QDialog& d) {
            EXPECT_EQ(d.findChildren<QPushButton*>().size(), 4);
            d.findChild<QAbstractButton*>(f.knopf)->click();
            return d.result();
        });
        EXPECT_EQ(auswahlSerieMdl(nullptr), f.ergebnis) << f.knopf.toStdString();
    }
    // A bare result code ends the dialog without a click; this too must give nullopt.
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    EXPECT_EQ(auswahlSerieMdl(nullptr), std::nullopt);
    DialogRunner::clearAnswers();
}

} // namespace
} // namespace kobrix
