#pragma once

// The start of a demo over the full school year, in one object: the
// application started as every demo starts (startDemo), the clock standing
// still at a given moment, and the school year open.

#include "platform/app_clock.h"
#include "support/demo_shots.h"
#include "support/open_school_year.h"

#include <QApplication>
#include <QDateTime>

namespace kobrix::bench {

struct SchoolYearDemo {
    SchoolYearDemo(int& argc, char** argv, const QDateTime& jetzt)
        : app(argc, argv), started((startDemo(app, argc, argv), true)), clock(jetzt)
    {}

    QApplication app;
    bool started;
    ScopedAppClock clock;
    OpenSchoolYear year;
};

} // namespace kobrix::bench
