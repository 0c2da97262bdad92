// One run of a schedule of jobs that independent features contribute: the owner appends its own jobs, asks the
// features through the static OnCollectTasks event of its concrete schedule type, then awaits Execute. A job that
// fails is reported and skipped; cancelling Cts (or Stop) ends the run quietly.
#pragma once

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/scheduling/ScheduledActionsRun.h"
#include "foundation/scheduling/TaskAction.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Essentials {

template <typename TScheduler, typename TScheduledActions> class ScheduledActions {
public:
    using CtsPtr = std::shared_ptr<platform::CancellationTokenSource>;

    // Features subscribe here to append their jobs; one event per concrete schedule type.
    static inline platform::Event<TScheduledActions*> OnCollectTasks;

    ScheduledActions(TScheduler scheduler, CtsPtr cts, bool debug = false)
        : _scheduler(std::move(scheduler)), _cts(std::move(cts)), _debug(debug) {}
    virtual ~ScheduledActions() = default;

    const TScheduler& Scheduler() const { return _scheduler; }
    void SetScheduler(TScheduler value) { _scheduler = std::move(value); }
    const CtsPtr& Cts() const { return _cts; }
    void SetCts(CtsPtr value) { _cts = std::move(value); }

    virtual TScheduledActions* GetSelf() = 0;
    virtual std::string ToString() const { return "ScheduledActions"; }

    // Every subscriber in subscription order; one that throws is reported with the context "self".
    void CollectingTasks() { DelegateExtentions::InvokeSafe(OnCollectTasks, GetSelf(), "self"); }

    void Append(std::shared_ptr<TaskAction> task) {
        if (_debug)
            LoggerUtils::Log("Appended : " + (task ? task->ToString() : std::string()) + " - to : " + ToString());
        _tasks.push_back(std::move(task));
    }

    // Runs the jobs appended so far; always completes normally. The schedule may go away while it runs.
    platform::Task<void> Execute() {
        platform::CancellationToken token = _cts ? _cts->Token() : platform::CancellationToken();
        return detail::RunSchedule(_tasks, token, _debug, ToString());
    }

    void Stop() {
        if (_cts) {
            _cts->Cancel();
            _cts->Dispose();
        }
        _cts.reset();
    }

    const std::vector<std::shared_ptr<TaskAction>>& Tasks() const { return _tasks; }

protected:
    TScheduler _scheduler;
    CtsPtr _cts;
    std::vector<std::shared_ptr<TaskAction>> _tasks;
    bool _debug = false;
};

} // namespace Kettlevane::Essentials
