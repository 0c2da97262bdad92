// Tasks made of other tasks: all of them, the first of them, and a wait bounded by a token.
#pragma once

#include "platform/tasks/Waits.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
template <typename T> void Transfer(TaskCore<T>& from, TaskCore<T>& to) {
    from.MarkObserved();
    if (from.Status() != TaskStatus::Succeeded) {
        to.TryFail(from.Error());
    } else if constexpr (std::is_void_v<T>) {
        to.TrySucceed();
    } else {
        to.TrySucceed(from.Get());
    }
}

// The first failure in list order wins; a fault goes before a cancellation.
template <typename T> std::exception_ptr FirstError(const std::vector<Task<T>>& tasks) {
    std::exception_ptr canceled;
    for (const auto& t : tasks) {
        if (!t.IsValid()) continue;
        t.CoreState()->MarkObserved();
        if (t.IsFaulted()) return t.CoreState()->Error();
        if (t.IsCanceled() && !canceled) canceled = t.CoreState()->Error();
    }
    return canceled;
}

template <typename T, typename R, typename Finish> Task<R> JoinAll(std::vector<Task<T>> tasks, Finish finish) {
    struct State {
        std::vector<Task<T>> tasks;
        std::size_t left = 0;
        std::shared_ptr<TaskCore<R>> core = std::make_shared<TaskCore<R>>();
    };
    auto state = std::make_shared<State>();
    state->tasks = std::move(tasks);
    state->left = state->tasks.size() + 1; // one extra so that tasks already done cannot finish it early
    Task<R> result(state->core);
    auto arrive = [state, finish] {
        if (--state->left > 0) return;
        if (auto error = FirstError(state->tasks)) {
            state->core->TryFail(error);
        } else {
            finish(state->tasks, *state->core);
        }
        state->tasks.clear();
    };
    for (const auto& t : std::vector<Task<T>>(state->tasks)) {
        if (t.IsValid()) {
            t.CoreState()->AddCallback(arrive);
        } else {
            arrive();
        }
    }
    arrive();
    return result;
}

Task<int> FirstOf(const std::vector<std::shared_ptr<TaskCoreBase>>& cores);
// An empty task takes part as one that is already done.
template <typename T> std::shared_ptr<TaskCoreBase> BaseCore(const Task<T>& t) {
    if (t.IsValid()) return t.CoreState();
    return CompletedTask().CoreState();
}
} // namespace detail

// Ends when every task has; fails with the first fault in list order (else the first cancellation).
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) requires(!std::is_void_v<T>) {
    return detail::JoinAll<T, std::vector<T>>(std::move(tasks), [](const auto& all, auto& core) {
        std::vector<T> values;
        values.reserve(all.size());
        for (const auto& t : all)
            values.push_back(t.GetResult());
        core.TrySucceed(std::move(values));
    });
}
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    return detail::JoinAll<void, void>(std::move(tasks), [](const auto&, auto& core) { core.TrySucceed(); });
}
template <typename... Ts> Task<void> WhenAll(const Task<void>& first, const Ts&... rest) {
    return WhenAll(std::vector<Task<void>>{first, rest...});
}

// Index of the first task to finish, whatever its outcome (the caller reads that task); ArgumentException if empty.
template <typename T> Task<int> WhenAny(const std::vector<Task<T>>& tasks) {
    std::vector<std::shared_ptr<detail::TaskCoreBase>> cores;
    for (const auto& t : tasks)
        cores.push_back(t.IsValid() ? t.CoreState() : CompletedTask().CoreState());
    return detail::FirstOf(cores);
}
template <typename T, typename... Ts> Task<int> WhenAny(const Task<T>& first, const Task<Ts>&... rest) {
    return detail::FirstOf({detail::BaseCore(first), detail::BaseCore(rest)...});
}
// As WhenAny, or -1 when `timeoutSeconds` of scaled (or unscaled) time pass first.
Task<int> WhenAnyCores(std::vector<std::shared_ptr<detail::TaskCoreBase>> cores, double timeoutSeconds, bool unscaled);
template <typename T>
Task<int> WhenAny(const std::vector<Task<T>>& tasks, double timeoutSeconds, bool unscaled = false) {
    std::vector<std::shared_ptr<detail::TaskCoreBase>> cores;
    for (const auto& t : tasks)
        cores.push_back(t.IsValid() ? t.CoreState() : CompletedTask().CoreState());
    return WhenAnyCores(std::move(cores), timeoutSeconds, unscaled);
}

// Awaits `task` but gives up with OperationCanceledException as soon as the token is cancelled; the task itself runs
// on, and a failure it has after being abandoned is reported as unobserved.
template <typename T> Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    if (!token.CanBeCanceled() || task.IsCompleted()) return task;
    if (token.IsCancellationRequested()) return Task<T>::FromCanceled();
    struct State {
        std::shared_ptr<detail::TaskCore<T>> core = std::make_shared<detail::TaskCore<T>>();
        CancellationTokenRegistration registration;
    };
    auto state = std::make_shared<State>();
    Task<T> result(state->core);
    std::weak_ptr<State> weak = state;
    state->registration = token.Register([weak] {
        if (auto s = weak.lock()) s->core->TryFail(detail::MakeCanceled());
    });
    auto source = task.CoreState();
    std::weak_ptr<detail::TaskCore<T>> weakSource = source;
    source->AddCallback([state, weakSource] {
        auto from = weakSource.lock();
        if (!from) return;
        state->registration.Dispose();
        if (state->core->IsDone()) {
            if (from->Status() == TaskStatus::Faulted) detail::ReportUnobserved(from->Error());
            from->MarkObserved();
            return;
        }
        detail::Transfer(*from, *state->core);
    });
    return result;
}

} // namespace platform
