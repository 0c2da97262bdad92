// One awaitable job of a schedule: a body run with the schedule's token, ordered by group and then by priority, and
// either run in sequence or side by side with the group's other parallel jobs. Built with TaskAction::Builder.
#pragma once

#include "foundation/Essentials.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Kettlevane::Essentials {

class TaskAction {
public:
    using TaskFunc = std::function<platform::Task<void>(platform::CancellationToken)>;

    class Builder {
    public:
        Builder() : _action(std::make_shared<TaskAction>()) {}
        Builder& SetTask(TaskFunc taskFunc) {
            _action->_task = std::move(taskFunc);
            return *this;
        }
        Builder& Priority(std::int32_t priority) {
            _action->_priority = priority;
            return *this;
        }
        Builder& Tag(std::string tag) {
            _action->_tag = std::move(tag);
            return *this;
        }
        Builder& Group(std::int32_t group) {
            _action->_group = group;
            return *this;
        }
        Builder& Parallel() {
            _action->_isParallel = true;
            return *this;
        }
        // The job under construction; the same object on every call.
        std::shared_ptr<TaskAction> Build() const { return _action; }

    private:
        std::shared_ptr<TaskAction> _action;
    };

    virtual ~TaskAction() = default;

    std::int32_t GetPriority() const { return _priority; }
    std::int32_t GetGroup() const { return _group; }
    bool IsParallel() const { return _isParallel; }
    // "[tag]-Group:[g]-Prio:[p]-Parallel:[True|False]".
    virtual std::string ToString() const;

    // Runs the body bounded by cToken. Always completes normally: a cancellation is swallowed, any other error is
    // reported with "TaskAction::Error executing task [<ToString()>]". The job may go away while it runs.
    platform::Task<void> Execute(platform::CancellationToken cToken, bool debug) const;

private:
    TaskFunc _task;
    std::int32_t _priority = 0;
    std::int32_t _group = 0;
    bool _isParallel = false;
    std::string _tag;
};

} // namespace Kettlevane::Essentials
