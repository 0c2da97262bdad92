/*
 * Sends failures caught by InvokeSafe's default reporter to the engine log.
 */
#include "platform/core/Event.h"

#include "platform/log/Log.h"

namespace platform {

void LogHandlerFailure::Report(std::exception_ptr error, std::string_view context) {
    Log::Exception(error, context);
}

} // namespace platform
