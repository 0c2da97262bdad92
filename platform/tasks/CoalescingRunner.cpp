/*
 * Runs the work one pass at a time; calls made during a pass share a single follow-up, since the
 * running pass may have begun before their changes.
 */
#include "platform/tasks/detail/CoalescingRunner.h"

namespace platform {

CoalescingRunner::CoalescingRunner(Work work) {
    if (!work) throw ArgumentNullException("work");
    state_->work = std::move(work);
}

Task<void> CoalescingRunner::Run() {
    if (state_->running) {
        if (!state_->pending) state_->pending.emplace();
        return state_->pending->Task();
    }
    // Set before Drive starts, so a Run made from inside the work queues a pass instead of
    // starting a second loop.
    state_->running = true;
    TaskCompletionSource<void> first;
    auto task = first.Task();
    Drive(state_, first).Forget();
    return task;
}

Task<void> CoalescingRunner::Drive(std::shared_ptr<State> state, TaskCompletionSource<void> current) {
    for (;;) {
        std::exception_ptr error;
        try {
            co_await state->work();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            current.TrySetException(error);
        } else {
            current.TrySetResult();
        }
        if (!state->pending) break;
        current = *state->pending;
        // Cleared before the next pass begins, so calls during that one get a new follow-up.
        state->pending.reset();
    }
    state->running = false;
}

} // namespace platform
