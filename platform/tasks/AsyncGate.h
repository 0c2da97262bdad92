// A one-slot gate (a semaphore of count 1, maximum 1) that tasks await in FIFO order. Only one holder at a time;
// Release hands the slot straight to the oldest waiter. A waiter whose token is cancelled leaves the queue at once
// with OperationCanceledException. Dispose fails every waiter with ObjectDisposedException, as it does later waits;
// a Release after Dispose does nothing, so a holder that releases in its clean-up never throws.
#pragma once

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <deque>
#include <memory>

namespace platform {

class AsyncGate {
public:
    explicit AsyncGate(bool open = true);
    AsyncGate(const AsyncGate&) = delete;
    AsyncGate& operator=(const AsyncGate&) = delete;
    ~AsyncGate() { Dispose(); }

    // Completes (at once when the slot is free) once this caller holds the slot.
    Task<void> WaitAsync(CancellationToken token = {});
    // Takes the slot if it is free and nobody waits.
    bool TryEnter();
    // InvalidOperationException when the slot is not held.
    void Release();
    void Dispose();

    int CurrentCount() const { return state_->held || state_->disposed ? 0 : 1; }
    std::size_t WaitingCount() const { return state_->queue.size(); }
    bool IsDisposed() const { return state_->disposed; }

private:
    struct Waiter {
        std::shared_ptr<detail::TaskCore<void>> core = std::make_shared<detail::TaskCore<void>>();
        CancellationTokenRegistration registration;
    };
    struct State {
        bool held = false, disposed = false;
        std::deque<std::shared_ptr<Waiter>> queue;
    };
    static void Leave(const std::weak_ptr<State>& state, const std::weak_ptr<Waiter>& waiter);
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Releases a held gate when the guarded block ends, however it ends (a release that throws is swallowed).
struct AsyncGateRelease {
    std::shared_ptr<AsyncGate> gate;
    ~AsyncGateRelease() {
        try {
            if (gate) gate->Release();
        } catch (...) {}
    }
};

} // namespace platform
