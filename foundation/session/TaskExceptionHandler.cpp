/*
 * Logs what failed tasks left unobserved, with the subscription's token kept in `attached` so that
 * a repeated Install replaces the handler instead of adding a second one.
 */
#include "foundation/session/TaskExceptionHandler.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/tasks/TaskScheduler.h"

namespace Kettlevane::Essentials {

namespace {
platform::EventToken attached = 0;
const platform::RuntimeInitializer setUp(platform::RuntimeInitializeLoadType::BeforeSplashScreen,
                                         &TaskExceptionHandler::Install);
} // namespace

void TaskExceptionHandler::Install() {
    platform::TaskScheduler::UnobservedException.Unsubscribe(attached);
    attached = platform::TaskScheduler::UnobservedException.Subscribe(&TaskExceptionHandler::OnUnobservedException);
}

void TaskExceptionHandler::OnUnobservedException(std::exception_ptr error) {
    if (!error) {
        LoggerUtils::LogException(
            std::make_exception_ptr(platform::NullReferenceException("An unobserved task failed without an error.")));
        return;
    }
    // The type behind an exception_ptr shows only when it is rethrown. A cancellation returns from
    // here; anything else is swallowed and then logged through the pointer, which still holds it.
    try {
        std::rethrow_exception(error);
    } catch (const platform::OperationCanceledException&) {
        return;
    } catch (...) {}
    LoggerUtils::LogException(error);
}

} // namespace Kettlevane::Essentials
