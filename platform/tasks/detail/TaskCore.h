// The shared state behind a Task: its outcome and the continuations waiting for it. Producers (a coroutine frame, a
// completion source, a scheduler wait, a combinator) finish it once; every Task copy reads it.
#pragma once

#include "platform/core/Exceptions.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// Sends an error nobody observed to TaskScheduler::UnobservedException (defined with the scheduler).
void ReportUnobserved(std::exception_ptr error);
// True while waits are torn down (a scheduler reset, or a core that goes away with waiters left): finished cores
// then destroy the waiting frames instead of resuming them, so no game code runs from a destructor.
bool Abandoning();
class AbandonScope {
public:
    AbandonScope();
    ~AbandonScope();
    AbandonScope(const AbandonScope&) = delete;
    AbandonScope& operator=(const AbandonScope&) = delete;
};

// Owns a suspended coroutine frame: it is either resumed once or destroyed unresumed, never both, never leaked.
class UniqueResume {
public:
    UniqueResume() = default;
    explicit UniqueResume(std::coroutine_handle<> h) : h_(h) {}
    UniqueResume(UniqueResume&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    UniqueResume& operator=(UniqueResume&& o) noexcept {
        if (this != &o) {
            Drop();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~UniqueResume() { Drop(); }
    explicit operator bool() const { return static_cast<bool>(h_); }
    void Resume() {
        if (auto h = std::exchange(h_, {})) h.resume();
    }
    void Drop() {
        if (auto h = std::exchange(h_, {})) h.destroy();
    }

private:
    std::coroutine_handle<> h_;
};

class TaskCoreBase {
public:
    TaskCoreBase() = default;
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;
    ~TaskCoreBase();

    TaskStatus Status() const { return status_; }
    bool IsDone() const { return status_ != TaskStatus::Pending; }

    // The frame is resumed (or, during a reset, destroyed) when the core finishes.
    void AddFrame(std::coroutine_handle<> h) { continuations_.push_back({UniqueResume(h), {}}); }
    // Runs once when the core finishes, or at once if it already has. It does not mark the outcome observed:
    // a combinator that passes the outcome on calls MarkObserved.
    void AddCallback(std::function<void()> callback);

    // Ends the core with an error; OperationCanceledException (and derived) makes it Canceled, others Faulted.
    bool TryFail(std::exception_ptr error);
    std::exception_ptr Error() const { return error_; }
    void MarkObserved() { observed_ = true; }
    void MarkForgotten();
    // Throws the stored error (marks it observed); does nothing after success.
    void RethrowIfFailed();

protected:
    bool TryFinish(TaskStatus status, std::exception_ptr error);

private:
    struct Continuation {
        UniqueResume frame;
        std::function<void()> callback;
    };
    void ReportIfUnobserved();
    void RunContinuations();

    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    bool observed_ = false, forgotten_ = false, reported_ = false;
    std::vector<Continuation> continuations_;
};

template <typename T> class TaskCore : public TaskCoreBase {
public:
    template <typename U> bool TrySucceed(U&& value) {
        if (IsDone()) return false;
        value_.emplace(std::forward<U>(value));
        return TryFinish(TaskStatus::Succeeded, nullptr);
    }
    // A coroutine's return value, kept until its frame is destroyed and the core finishes.
    template <typename U> void Store(U&& value) { value_.emplace(std::forward<U>(value)); }
    bool TrySucceedStored() { return TryFinish(TaskStatus::Succeeded, nullptr); }
    // Result of a successful core, or its error thrown. Results are copied so that several awaiters can read them.
    T Get() {
        RethrowIfFailed();
        if (!value_) throw InvalidOperationException("The task has not completed yet.");
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <> class TaskCore<void> : public TaskCoreBase {
public:
    bool TrySucceed() { return TryFinish(TaskStatus::Succeeded, nullptr); }
    bool TrySucceedStored() { return TrySucceed(); }
    void Get() {
        RethrowIfFailed();
        if (!IsDone()) throw InvalidOperationException("The task has not completed yet.");
    }
};

std::exception_ptr MakeCanceled(const char* message = "The operation was canceled.");
bool IsCancellation(const std::exception_ptr& error);

} // namespace detail
} // namespace platform
