/*
 * Grants a single slot in arrival order through a queue kept in shared state. WaitAsync either
 * completes at once or queues a waiter, which then ends in one of three ways: Release hands it the
 * slot, Leave cancels it, or Dispose fails it. Whichever takes the waiter off the queue decides
 * its outcome.
 */
#include "platform/tasks/AsyncGate.h"

#include <algorithm>

namespace platform {

namespace {
std::exception_ptr Disposed() {
    return std::make_exception_ptr(ObjectDisposedException("The gate was disposed."));
}
} // namespace

AsyncGate::AsyncGate(bool open) {
    state_->held = !open;
}

Task<void> AsyncGate::WaitAsync(CancellationToken token) {
    if (state_->disposed) return Task<void>::FromException(Disposed());
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    if (TryEnter()) return CompletedTask();
    auto waiter = std::make_shared<Waiter>();
    state_->queue.push_back(waiter);
    Task<void> task(waiter->core);
    // Weak pointers keep the token's callback from holding the gate's state or the waiter alive.
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Waiter> weakWaiter = waiter;
    waiter->registration = token.Register([weakState, weakWaiter] { Leave(weakState, weakWaiter); });
    return task;
}

void AsyncGate::Leave(const std::weak_ptr<State>& weakState, const std::weak_ptr<Waiter>& weakWaiter) {
    auto state = weakState.lock();
    auto waiter = weakWaiter.lock();
    if (!state || !waiter) return;
    auto& q = state->queue;
    auto it = std::find(q.begin(), q.end(), waiter);
    // A cancel already working through its snapshot can still call in after Release took this
    // waiter; absence from the queue means there is nothing left to cancel.
    if (it == q.end()) return;
    q.erase(it);
    waiter->core->TryFail(detail::MakeCanceled());
}

bool AsyncGate::TryEnter() {
    if (state_->disposed || state_->held || !state_->queue.empty()) return false;
    state_->held = true;
    return true;
}

void AsyncGate::Release() {
    if (state_->disposed) return;
    if (!state_->held) throw InvalidOperationException("The gate is not held.");
    if (state_->queue.empty()) {
        state_->held = false;
        return;
    }
    // The slot passes to the oldest waiter without ever being free.
    auto next = state_->queue.front();
    state_->queue.pop_front();
    next->registration.Dispose();
    next->core->TrySucceed();
}

void AsyncGate::Dispose() {
    if (state_->disposed) return;
    // Set before any waiter fails, so a WaitAsync made in reaction is refused instead of queued.
    state_->disposed = true;
    auto waiters = std::move(state_->queue);
    state_->queue.clear();
    for (auto& w : waiters) {
        w->registration.Dispose();
        w->core->TryFail(Disposed());
    }
}

} // namespace platform
