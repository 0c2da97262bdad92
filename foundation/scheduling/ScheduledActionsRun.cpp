/*
 * Runs a schedule's jobs as one coroutine: RunSchedule sorts them by group and cuts out each run
 * of equal groups, and RunGroup orders that slice by priority and executes it. A group must end
 * before the next begins. The token is tested before each group and each sequential job, and it
 * also bounds every wait.
 */
#include "foundation/scheduling/ScheduledActionsRun.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/tasks/Combinators.h"

#include <algorithm>

namespace Kettlevane::Essentials::detail {

namespace {

using Jobs = std::vector<std::shared_ptr<TaskAction>>;

void SortStably(Jobs& jobs, bool byGroup) {
    std::stable_sort(jobs.begin(), jobs.end(), [byGroup](const auto& a, const auto& b) {
        return byGroup ? a->GetGroup() < b->GetGroup() : a->GetPriority() < b->GetPriority();
    });
}

// Runs one group; false when the token ended the run before the group was over.
platform::Task<bool> RunGroup(Jobs group, platform::CancellationToken token, bool debug) {
    SortStably(group, false);
    std::vector<platform::Task<void>> parallel;
    Jobs sequential;
    for (const auto& job : group) {
        // Parallel jobs are begun in priority order ahead of the sequential ones, which are only
        // collected here and run one after another below.
        if (job->IsParallel())
            parallel.push_back(platform::WithCancellation(job->Execute(token, debug), token));
        else
            sequential.push_back(job);
    }
    for (const auto& job : sequential) {
        if (token.IsCancellationRequested()) co_return false;
        co_await platform::WithCancellation(job->Execute(token, debug), token);
    }
    // Joining here keeps the next group from starting while parallel jobs of this one are still
    // running.
    if (!parallel.empty()) co_await platform::WithCancellation(platform::WhenAll(std::move(parallel)), token);
    co_return true;
}

} // namespace

platform::Task<void> RunSchedule(Jobs jobs, platform::CancellationToken token, bool debug, std::string text) {
    // Null jobs must go before the sorting, whose comparison dereferences every entry.
    std::erase(jobs, nullptr);
    try {
        SortStably(jobs, true);
        if (debug) LoggerUtils::LogCustom(text + " Started", LoggerUtils::LIGHT_BLUE);
        for (auto begin = jobs.begin(); begin != jobs.end();) {
            // Relies on the sort above, which puts equal groups side by side: groups 0, 0, 2 give
            // one slice of two jobs and then one of a single job.
            auto end =
                std::find_if(begin, jobs.end(), [&](const auto& j) { return j->GetGroup() != (*begin)->GetGroup(); });
            if (token.IsCancellationRequested()) co_return;
            const std::string group = std::to_string((*begin)->GetGroup());
            if (debug) LoggerUtils::LogCustom("Group [" + group + "] Started", LoggerUtils::LIGHT_BLUE);
            // False means cancelled, so the run ends without the "Finished" messages.
            if (!co_await RunGroup(Jobs(begin, end), token, debug)) co_return;
            if (debug) LoggerUtils::LogCustom("Group [" + group + "] Finished", LoggerUtils::LIGHT_BLUE);
            begin = end;
        }
        if (debug) LoggerUtils::LogCustom(text + " Finished", LoggerUtils::LIGHT_BLUE);
    } catch (const platform::OperationCanceledException&) {
        if (debug) LoggerUtils::Log(text + " canceled");
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
    }
}

} // namespace Kettlevane::Essentials::detail
