#pragma once

// The full school year of school_year_data, written into a fresh data root
// of a fake platform and opened as the program opens it, with a main window
// and its navigator for the screens.

#include "models/restartable_timer.h"
#include "platform/fake_platform.h"
#include "support/school_year_data.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kobrix {
class KlasseData;
class Navigator;
class StartUnterrichtScreen;
} // namespace kobrix

namespace kobrix::bench {

struct OpenSchoolYear {
    explicit OpenSchoolYear(YearSize size = {});
    ~OpenSchoolYear();

    QTemporaryDir dir;
    ScopedFakePlatform platform;
    RestartableTimer& timer;
    QMainWindow window;
    Navigator* navigator = nullptr;
    std::vector<std::shared_ptr<KlasseData>> klassen;
};

// Moves into the school year's first class as a tile tap does: its hub, or
// null after a message on stderr.
StartUnterrichtScreen* openFirstClass(OpenSchoolYear& year);

} // namespace kobrix::bench
