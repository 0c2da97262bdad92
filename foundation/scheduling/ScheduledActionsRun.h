// The engine of ScheduledActions: runs jobs group by group (ascending), by priority inside a group (stable), the
// group's parallel jobs started first and joined last. Cancellation ends the run quietly; it never fails.
#pragma once

#include "foundation/scheduling/TaskAction.h"

#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Essentials::detail {

platform::Task<void> RunSchedule(std::vector<std::shared_ptr<TaskAction>> jobs, platform::CancellationToken token,
                                 bool debug, std::string text);

} // namespace Kettlevane::Essentials::detail
