// Awaitable main-thread work. A coroutine returning Task<T> is eager (hot): it starts when called and runs until its
// first suspension, like the tasks of the managed runtime the game's logic was written for. Task copies share one
// outcome; awaiting a task gives its result or rethrows its error (cancellation as OperationCanceledException).
// The frame belongs to whatever will resume it, so dropping every Task copy does not stop the work (see Forget).
#pragma once

#include "platform/tasks/detail/TaskCore.h"

#include <coroutine>
#include <memory>
#include <type_traits>

namespace platform {

template <typename T = void> class Task;

namespace detail {

template <typename T> struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) const noexcept {
        // The frame goes first, then waiters run: nothing they do can reach a half-finished frame.
        auto core = std::move(h.promise().core);
        auto error = std::move(h.promise().error);
        h.destroy();
        if (error) {
            core->TryFail(std::move(error));
        } else {
            core->TrySucceedStored();
        }
    }
    void await_resume() const noexcept {}
};

template <typename T> struct TaskPromiseBase {
    std::shared_ptr<TaskCore<T>> core = std::make_shared<TaskCore<T>>();
    std::exception_ptr error;

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed while suspended (a reset dropped what it waited on): it never resumes; its waiters learn it.
        if (core && !core->IsDone()) core->TryFail(MakeCanceled("The task was abandoned before it finished."));
    }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <typename T> struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    TaskFinalAwaiter<T> final_suspend() const noexcept { return {}; }
    // The value waits in the core until the frame is gone.
    template <typename U = T> void return_value(U&& v) { this->core->Store(std::forward<U>(v)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    TaskFinalAwaiter<void> final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
};

} // namespace detail

template <typename T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Core = detail::TaskCore<T>;

    // An empty task: Task<void> counts as completed; awaiting an empty Task<T> throws InvalidOperationException.
    Task() = default;
    explicit Task(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    bool IsValid() const { return core_ != nullptr; }
    TaskStatus Status() const { return core_ ? core_->Status() : EmptyStatus(); }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The error of a failed task (marks it observed), else null.
    std::exception_ptr Exception() const {
        if (!core_) return nullptr;
        core_->MarkObserved();
        return core_->Error();
    }
    // Result of a finished task; rethrows its error; InvalidOperationException while it runs.
    T GetResult() const {
        if (!core_) return EmptyResult();
        return core_->Get();
    }
    // Fire and forget: the work goes on; a failure other than cancellation is reported once through
    // TaskScheduler::UnobservedException.
    void Forget() const {
        if (core_) core_->MarkForgotten();
    }
    const std::shared_ptr<Core>& CoreState() const { return core_; }

    struct Awaiter {
        std::shared_ptr<Core> core;
        bool await_ready() const noexcept { return !core || core->IsDone(); }
        void await_suspend(std::coroutine_handle<> h) const { core->AddFrame(h); }
        T await_resume() const {
            if (!core) return EmptyResult();
            return core->Get();
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{core_}; }

    static Task FromException(std::exception_ptr error) {
        auto core = std::make_shared<Core>();
        core->TryFail(std::move(error));
        return Task(std::move(core));
    }
    static Task FromCanceled() { return FromException(detail::MakeCanceled()); }

private:
    static TaskStatus EmptyStatus() { return std::is_void_v<T> ? TaskStatus::Succeeded : TaskStatus::Faulted; }
    static T EmptyResult() {
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            throw InvalidOperationException("The task is empty.");
        }
    }
    std::shared_ptr<Core> core_;
};

template <typename T> Task<std::decay_t<T>> FromResult(T&& value) {
    auto core = std::make_shared<detail::TaskCore<std::decay_t<T>>>();
    core->TrySucceed(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(core));
}
inline Task<void> CompletedTask() {
    auto core = std::make_shared<detail::TaskCore<void>>();
    core->TrySucceed();
    return Task<void>(std::move(core));
}

// Fire and forget (see Task::Forget).
template <typename T> void Forget(const Task<T>& task) {
    task.Forget();
}

template <typename T> Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->core);
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(this->core);
}

} // namespace platform
