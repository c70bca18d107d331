/*
 * Resolves a plan number to one of four constant tables, so returned references never dangle.
 */
#include "models/sitzplan/plan_table.h"

namespace kobrix::sitzplan {

const PlanSpec& planSpec(qint64 raumSitzplan)
{
    for (const PlanSpec* plan : kPlanSpecs)
        if (plan->room->nummer == raumSitzplan)
            return *plan;
    return kHauptplanTabelle;
}

} // namespace kobrix::sitzplan
