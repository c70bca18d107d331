#pragma once

// The year of HubFixture with a home page of the test's in the navigator,
// and the two ways a tap on a class there goes, through real mouse events:
// a double click opens its dialog and leaves no trace in the data folder, a
// click holds the class ready without writing while it is undecided and
// then shows its hub on the class's written boxes.

#include "app/support/data_folder_state.h"
#include "app/support/hub_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "app/ui/mouse.h"
#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_paths.h"
#include "models/records/record_adapters.h"
#include "screens/klasse/start_unterricht_screen.h"

#include <QDialog>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <functional>

namespace kobrix::test {

class ClassTapFixture : public HubFixture {
protected:
    // `page` becomes the navigator's page (and the navigator's to delete).
    void showPage(QWidget* page)
    {
        navigator->pushReplacement(page);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        nextTurns();
    }
    StartUnterrichtScreen* hub() const { return qobject_cast<StartUnterrichtScreen*>(navigator->currentWidget()); }
    QString folderOf(const KlasseData& klasse) const { return klassenPath(root, kYear, *klasse.klassenID); }

    // A double click at `at` of `target` opens one dialog that `isTheDialog`
    // takes for the one expected, and no hub, and leaves the data folder as
    // it was: no write, no lock file, no new file or folder.
    void expectDoubleClickLeavesNoTrace(QWidget* target, QPoint at, const std::function<bool(QDialog&)>& isTheDialog)
    {
        QWidget* page = navigator->currentWidget();
        const auto before = dataFolderState(root);
        int dialogs = 0;
        DialogRunner::setNextAnswer([&dialogs, isTheDialog](QDialog& dialog) {
            dialogs += isTheDialog(dialog);
            return int(QDialog::Rejected);
        });
        // As the platform delivers it: press, release, press, double click, release.
        mouse::doubleClick(target, at);
        QTest::qWait(mouse::doubleClickInterval() + 100);
        DialogRunner::clearAnswers();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(navigator->currentWidget(), page);
        EXPECT_FALSE(wisp::Wisp().hasHeldBoxes());
        EXPECT_FALSE(wisp::Wisp().isBoxOpen(boxnames::kSettingsboxKlasse));
        EXPECT_EQ(dataFolderState(root), before);
    }

    // A click at `at` of `target`: while it is undecided the class is held
    // ready and nothing is written; once the interval has passed the hub
    // stands on the class, whose opening is written and locked.
    void expectClickOpensClass(QWidget* target, QPoint at, const KlasseData& klasse)
    {
        QWidget* page = navigator->currentWidget();
        const auto before = dataFolderState(root);
        // A long interval for this click, so that the look at the undecided
        // tap comes well inside it also on a slow (sanitized, loaded) run.
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(3000);
        mouse::click(target, at);
        QTest::qWait(200);
        hints->setMouseDoubleClickInterval(interval);
        EXPECT_TRUE(wisp::Wisp().hasHeldBoxes());
        EXPECT_EQ(navigator->currentWidget(), page);
        EXPECT_EQ(dataFolderState(root), before);
        QTRY_VERIFY_WITH_TIMEOUT(hub() != nullptr, 10000);
        EXPECT_TRUE(hub()->isVisible());
        EXPECT_FALSE(wisp::Wisp().hasHeldBoxes());
        const std::string folder = folderOf(klasse).mid(root.size()).toStdString();
        EXPECT_EQ(dataFolderState(root).count(folder + "/settingsboxklasse.lock"), 1u);
        EXPECT_EQ(read(wisp::Wisp().box(boxnames::kPfadbox), pfadkeys::kAktKlasse), *klasse.klassenID);
        EXPECT_EQ(read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kKlassenID), *klasse.klassenID);

        // On the disk: read again from the files once the class is left.
        changeToHome(nullptr, timer);
        wisp::WispImpl reader;
        registerRecordAdapters(reader);
        reader.init(folderOf(klasse).toStdString());
        EXPECT_EQ(reader.openBox(boxnames::kSettingsboxKlasse).get("firstTime"), wisp::Value(false));
        EXPECT_EQ(reader.openBox(boxnames::kUnterrichtstage).length(), 7u);
        reader.close();
    }
};

} // namespace kobrix::test
