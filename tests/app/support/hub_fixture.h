#pragma once

// The school year of YearFixture in a shown main window with a navigator, as
// the home screen leaves it: a class opened by openClass pushes its class
// hub there. The class hub's hook is installed; other hooks are empty.

#include "app/support/year_fixture.h"
#include "models/seating_history.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QMainWindow>

namespace kobrix::test {

class HubFixture : public YearFixture {
protected:
    void SetUp() override
    {
        YearFixture::SetUp();
        DialogRunner::clearAnswers();
        hubHooks() = {};
        window.resize(1280, 800);
        navigator = new Navigator(&window);
        window.setCentralWidget(navigator);
        NavigationService::setNavigator(navigator);
        navigator->push(new QWidget); // the home screen the tile was on
        installClassHubHook();
        window.show();
    }
    void TearDown() override
    {
        NavigationService::setNavigator(nullptr);
        hubHooks() = {};
        pieceHistory().clear();
        DialogRunner::clearAnswers();
        YearFixture::TearDown();
    }

    QMainWindow window;
    Navigator* navigator = nullptr;
};

} // namespace kobrix::test
