/*
 * The current slot frees only when InvokeNext finds nothing waiting.
 */
#include "liveops/storage/ActionQueue.h"

namespace liveops {

void ActionQueue::EnqueueAction(std::function<void()> action) {
    if (!action) return;
    if (hasCurrent_) {
        queue_.push_back(std::move(action));
        return;
    }
    hasCurrent_ = true;
    action();
}

void ActionQueue::InvokeNext() {
    if (queue_.empty()) {
        hasCurrent_ = false;
        return;
    }
    // Taken out of the queue before it runs, as the action may itself call InvokeNext or
    // EnqueueAction.
    auto next = std::move(queue_.front());
    queue_.pop_front();
    hasCurrent_ = true;
    next();
}

} // namespace liveops
