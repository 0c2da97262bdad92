#include "platform/tasks/detail/TaskCore.h"

namespace platform::detail {

namespace {
int abandonDepth = 0;
} // namespace

AbandonScope::AbandonScope() {
    ++abandonDepth;
}
AbandonScope::~AbandonScope() {
    --abandonDepth;
}
bool Abandoning() {
    return abandonDepth > 0;
}

TaskCoreBase::~TaskCoreBase() {
    // A failure nobody awaited, read or forgot would otherwise vanish: report it when the last copy goes.
    if (status_ == TaskStatus::Faulted && !observed_) ReportIfUnobserved();
    if (!continuations_.empty()) {
        // Nothing can finish this core any more; its waiters go with it.
        AbandonScope scope;
        continuations_.clear();
    }
}

void TaskCoreBase::AddCallback(std::function<void()> callback) {
    if (IsDone()) {
        callback();
        return;
    }
    continuations_.push_back({UniqueResume(), std::move(callback)});
}

bool TaskCoreBase::TryFail(std::exception_ptr error) {
    const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return TryFinish(status, std::move(error));
}

void TaskCoreBase::MarkForgotten() {
    forgotten_ = true;
    observed_ = true;
    if (status_ == TaskStatus::Faulted) ReportIfUnobserved();
}

void TaskCoreBase::RethrowIfFailed() {
    observed_ = true;
    if (error_) std::rethrow_exception(error_);
}

bool TaskCoreBase::TryFinish(TaskStatus status, std::exception_ptr error) {
    if (IsDone()) return false;
    status_ = status;
    error_ = std::move(error);
    if (forgotten_ && status_ == TaskStatus::Faulted) ReportIfUnobserved();
    RunContinuations();
    return true;
}

void TaskCoreBase::ReportIfUnobserved() {
    if (reported_) return;
    reported_ = true;
    ReportUnobserved(error_);
}

void TaskCoreBase::RunContinuations() {
    // A continuation may add more to this core (it is done, so those run at once) or finish other cores.
    auto pending = std::move(continuations_);
    continuations_.clear();
    const bool abandoning = Abandoning();
    for (auto& c : pending) {
        if (c.frame) {
            if (abandoning) {
                c.frame.Drop();
            } else {
                c.frame.Resume();
            }
        } else if (c.callback) {
            try {
                c.callback();
            } catch (...) {
                ReportUnobserved(std::current_exception());
            }
        }
    }
}

std::exception_ptr MakeCanceled(const char* message) {
    return std::make_exception_ptr(OperationCanceledException(message));
}

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace platform::detail
