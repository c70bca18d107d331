/*
 * Finds a plan's description by comparing room numbers, with the main plan as fallback.
 */
#include "models/sitzplan/plan_spec.h"

namespace kobrix::sitzplan {

const PlanSpec& planSpec(qint64 raumSitzplan)
{
    for (const PlanSpec* spec : kPlanSpecs)
        if (spec->room->nummer == raumSitzplan)
            return *spec;
    return kHauptplanSpec;
}

} // namespace kobrix::sitzplan
