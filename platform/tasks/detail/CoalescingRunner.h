// Runs an async job with at most one run going and one booked: a call while a run goes books one more run after it,
// and every call made before that booked run starts shares it. Saves use it so that bursts of changes write twice at
// most, and the last write always sees the last change.
#pragma once

#include "platform/tasks/TaskCompletionSource.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class CoalescingRunner {
public:
    using Work = std::function<Task<void>()>;
    explicit CoalescingRunner(Work work);

    // Ends when the run that covers this call has ended, with that run's outcome.
    Task<void> Run();
    bool IsRunning() const { return state_->running; }
    bool HasPending() const { return state_->pending.has_value(); }

private:
    struct State {
        Work work;
        bool running = false;
        std::optional<TaskCompletionSource<void>> pending;
    };
    static Task<void> Drive(std::shared_ptr<State> state, TaskCompletionSource<void> current);
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace platform
