// The live events the game runs, in the order the orchestrator constructs, initialises and ticks them.
#pragma once

#include "liveevents/core/LiveOpsEventRow.h"

#include <vector>

namespace liveevents {

std::vector<LiveOpsEventRow> LiveOpsEventTable();

} // namespace liveevents
