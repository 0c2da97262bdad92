// A session start over stand-in start-up services, for headless runs of the executable before the real services
// exist: each stand-in logs when it initialises or starts, so the log shows the ordered start.
#pragma once

#include "foundation/Essentials.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace Kettlevane::Essentials {

// Binds the stand-ins in a container of its own (deliberately not in order), runs SessionInitializer.Initialize and
// completes once the startables have started. Needs the frame loop to resume its waits.
platform::Task<void> RunStandInSessionStart(platform::CancellationToken ctoken = {});

} // namespace Kettlevane::Essentials
