// Reports the errors of fire-and-forget tasks that nobody observed, once each; cancellations are not errors.
// Attached to the task scheduler by a static set-up before the splash screen.
#pragma once

#include "foundation/Essentials.h"

#include <exception>

namespace Kettlevane::Essentials {

class TaskExceptionHandler {
public:
    // Detaches and attaches the handler, so it is attached exactly once.
    static void Install();
    static void OnUnobservedException(std::exception_ptr error);
};

} // namespace Kettlevane::Essentials
