/*
 * Runs a job's body so that its outcome never reaches the awaiting schedule as an exception.
 * Execute filters out jobs with nothing to do, and RunBody awaits the body, sorting the result
 * into finished, cancelled or failed.
 */
#include "foundation/scheduling/TaskAction.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/tasks/Combinators.h"

namespace Kettlevane::Essentials {

namespace {

platform::Task<void> RunBody(TaskAction::TaskFunc body, std::string text, platform::CancellationToken token,
                             bool debug) {
    if (debug) LoggerUtils::Log("Started " + text);
    std::exception_ptr error;
    bool canceled = false;
    try {
        // The token goes to the body and also bounds the wait, so a body that ignores it does not
        // hold up the schedule.
        co_await platform::WithCancellation(body(token), token);
        if (debug) LoggerUtils::Log("Finished " + text);
    } catch (const platform::OperationCanceledException&) {
        canceled = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (canceled && debug) LoggerUtils::Log("Canceled " + text);
    if (error) LoggerUtils::LogException(error, "TaskAction::Error executing task [" + text + "]");
}

} // namespace

std::string TaskAction::ToString() const {
    return "[" + _tag + "]-Group:[" + std::to_string(_group) + "]-Prio:[" + std::to_string(_priority) + "]-Parallel:[" +
           (_isParallel ? "True" : "False") + "]";
}

platform::Task<void> TaskAction::Execute(platform::CancellationToken cToken, bool debug) const {
    if (!_task || cToken.IsCancellationRequested()) return platform::CompletedTask();
    // The body and text are passed by value, so the coroutine needs nothing from this object
    // afterwards.
    return RunBody(_task, ToString(), cToken, debug);
}

} // namespace Kettlevane::Essentials
