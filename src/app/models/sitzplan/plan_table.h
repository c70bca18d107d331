#pragma once

// What the seating plan page does differently on the main plan and on the
// three further plans; everything else of the page is one implementation.

#include "models/sitzplan/plan_rooms.h"

#include <array>

namespace kobrix::sitzplan {

// The random-pupil draw: `ticks` draws, the first `fastTicks` of them
// `fastMs` apart from 0 on, the rest all at `slowMs`; the mode goes back to
// 0 after `resetMs` (with a rebuild of the page when `rebuildAtReset`).
struct ZufallsZiehung {
    int ticks;
    int fastTicks;
    int fastMs;
    int slowMs;
    int resetMs;
    bool rebuildAtReset;
};

struct PlanSpec {
    const PlanRoom* room;
    // " !" on the checklist tiles 8 to 11 while some pupil has the date.
    bool checklistMarks;
    // selectedItems is deleted at every build while the mode is not 16.
    bool selectionClearedAtBuild;
    // A seat also shows selected when its key is actualPieceId while a
    // selection list exists.
    bool actualPieceSelected;
    // The label of tool tile 14, and whether it hides on a small screen.
    const char* beobachtenLabel;
    bool beobachtenHiddenOnSmallScreen;
    // Tooltips on the tool grid (shown after one second).
    bool toolTips;
    ZufallsZiehung ziehung;
    // The info box texts: shrink to fit, or fixed through the adaptive text.
    bool infoShrink;
    std::array<int, 3> infoLines;
    // The plan's name on the board in grey (else black).
    bool nameGrey;
    // The mode and gedrueckt go to 0 when the page is made and when the
    // window changes outside edit mode.
    bool modeResetOnWindow;
    // Editing: snapshots for the main plan's undo, the key of the seat last
    // dragged off re-used, the first-tile tip, the help on a tap beside the
    // edit panel's controls.
    bool snapshots;
    bool reuseKey;
    bool firstTileTip;
    bool panelBackgroundHelp;
};

inline constexpr PlanSpec kHauptplanTabelle{
    .room = &kHauptplan,
    .checklistMarks = true,
    .selectionClearedAtBuild = true,
    .actualPieceSelected = false,
    .beobachtenLabel = "Hervorheben",
    .beobachtenHiddenOnSmallScreen = true,
    .toolTips = true,
    .ziehung = {.ticks = 20, .fastTicks = 10, .fastMs = 200, .slowMs = 2000, .resetMs = 4000, .rebuildAtReset = false},
    .infoShrink = true,
    .infoLines = {4, 5, 3},
    .nameGrey = true,
    .modeResetOnWindow = false,
    .snapshots = true,
    .reuseKey = true,
    .firstTileTip = true,
    .panelBackgroundHelp = false,
};
inline constexpr PlanSpec kRaum2Tabelle{
    .room = &kRaum2,
    .checklistMarks = false,
    .selectionClearedAtBuild = false,
    .actualPieceSelected = true,
    .beobachtenLabel = "Beobachten",
    .beobachtenHiddenOnSmallScreen = false,
    .toolTips = false,
    .ziehung = {.ticks = 1, .fastTicks = 1, .fastMs = 0, .slowMs = 0, .resetMs = 2000, .rebuildAtReset = true},
    .infoShrink = false,
    .infoLines = {3, 6, 5},
    .nameGrey = false,
    .modeResetOnWindow = false,
    .snapshots = false,
    .reuseKey = false,
    .firstTileTip = false,
    .panelBackgroundHelp = true,
};
inline constexpr PlanSpec kGruppeATabelle{
    .room = &kGruppeA,
    .checklistMarks = false,
    .selectionClearedAtBuild = false,
    .actualPieceSelected = true,
    .beobachtenLabel = "Beobachten",
    .beobachtenHiddenOnSmallScreen = false,
    .toolTips = false,
    .ziehung = {.ticks = 1, .fastTicks = 1, .fastMs = 0, .slowMs = 0, .resetMs = 2000, .rebuildAtReset = true},
    .infoShrink = false,
    .infoLines = {3, 6, 5},
    .nameGrey = false,
    .modeResetOnWindow = false,
    .snapshots = false,
    .reuseKey = false,
    .firstTileTip = false,
    .panelBackgroundHelp = true,
};
inline constexpr PlanSpec kGruppeBTabelle{
    .room = &kGruppeB,
    .checklistMarks = false,
    .selectionClearedAtBuild = false,
    .actualPieceSelected = true,
    .beobachtenLabel = "Beobachten",
    .beobachtenHiddenOnSmallScreen = false,
    .toolTips = false,
    .ziehung = {.ticks = 1, .fastTicks = 1, .fastMs = 0, .slowMs = 0, .resetMs = 2000, .rebuildAtReset = true},
    .infoShrink = false,
    .infoLines = {3, 6, 5},
    .nameGrey = false,
    .modeResetOnWindow = true,
    .snapshots = false,
    .reuseKey = false,
    .firstTileTip = false,
    .panelBackgroundHelp = true,
};

inline constexpr std::array<const PlanSpec*, 4> kPlanSpecs{&kHauptplanTabelle, &kRaum2Tabelle, &kGruppeATabelle,
                                                           &kGruppeBTabelle};

// The plan of raumSitzplan n (the main plan for any value but 2, 3, 4).
const PlanSpec& planSpec(qint64 raumSitzplan);

} // namespace kobrix::sitzplan
