// Cooperative cancellation: a source cancels, tokens observe. Callbacks registered on a token run once, on the
// thread that cancels (the main thread), in registration order; a callback registered after cancellation runs at once.
#pragma once

#include "platform/core/Exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    bool disposed = false;
    std::uint64_t nextId = 0;
    std::uint64_t timerGeneration = 0; // the latest CancelAfter wins
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};
} // namespace detail

// Removes its callback when disposed or destroyed. Move-only.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& o) noexcept { *this = std::move(o); }
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& o) noexcept {
        if (this != &o) {
            Dispose();
            state_ = std::move(o.state_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // The default token never cancels.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
    }
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;
    bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) = default;
    ~CancellationTokenSource() = default;

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel() { state_->Cancel(); }
    // Cancels after `seconds` of unscaled game time (counted by TaskScheduler ticks; pauses do not hold it). A later
    // call replaces the earlier timer; a negative or NaN delay is an ArgumentOutOfRangeException.
    void CancelAfter(double seconds);
    // Dropping the callbacks; the tokens already handed out keep their current state.
    void Dispose() {
        state_->disposed = true;
        state_->callbacks.clear();
    }
    bool IsDisposed() const { return state_->disposed; }

    // A source that is cancelled when any of the given tokens is (or at once if one already is).
    static std::unique_ptr<CancellationTokenSource>
    CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(const CancellationToken& a,
                                                                            const CancellationToken& b) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{a, b});
    }

private:
    std::shared_ptr<detail::CancellationState> state_;
    std::vector<CancellationTokenRegistration> links_;
};

} // namespace platform
