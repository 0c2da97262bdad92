// The producer side of a Task: whoever holds it finishes the task once. Copies share one task. When the last copy goes
// away before finishing, the task is cancelled, so its waiters are not left suspended forever. (A task that awaits a
// source only it holds can never go on; nothing can end that wait.)
#pragma once

#include "platform/tasks/Task.h"

#include <memory>
#include <type_traits>

namespace platform {

template <typename T = void> class TaskCompletionSource {
public:
    platform::Task<T> Task() const { return platform::Task<T>(owner_->core); }

    template <typename U> bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        return owner_->core->TrySucceed(std::forward<U>(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return owner_->core->TrySucceed(); }
    template <typename U> void SetResult(U&& value) requires(!std::is_void_v<T>) {
        Check(TrySetResult(std::forward<U>(value)));
    }
    void SetResult() requires std::is_void_v<T> { Check(TrySetResult()); }
    bool TrySetException(std::exception_ptr error) {
        if (!error) throw ArgumentNullException("error");
        return owner_->core->TryFail(std::move(error));
    }
    void SetException(std::exception_ptr error) { Check(TrySetException(std::move(error))); }
    bool TrySetCanceled() {
        return owner_->core->TryFail(std::make_exception_ptr(TaskCanceledException("A task was canceled.")));
    }
    void SetCanceled() { Check(TrySetCanceled()); }

private:
    struct Owner {
        std::shared_ptr<detail::TaskCore<T>> core = std::make_shared<detail::TaskCore<T>>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() { core->TryFail(detail::MakeCanceled("The completion source was dropped before it completed.")); }
    };
    static void Check(bool done) {
        if (!done) throw InvalidOperationException("The task has already completed.");
    }
    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

} // namespace platform
