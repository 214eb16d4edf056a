// The balancing table as people read it and as programs read it.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/Simulation.h"

namespace app {

// One block per skill, one line per level.
void writeSimTable(const SimPlan& plan, const std::vector<SimRow>& rows, std::ostream& out);

// One object: the plan's control and seeds, and "rows", one per level and skill.
void writeSimJson(const SimPlan& plan, const std::vector<SimRow>& rows, std::ostream& out);

}  // namespace app
