// Runs actions one at a time: the first at once, later ones when the current one calls InvokeNext.
#pragma once

#include <deque>
#include <functional>

namespace liveops {

class ActionQueue {
public:
    void EnqueueAction(std::function<void()> action);
    void InvokeNext();
    bool HasCurrent() const { return hasCurrent_; }
    std::size_t Count() const { return queue_.size(); }

private:
    std::deque<std::function<void()>> queue_;
    bool hasCurrent_ = false;
};

} // namespace liveops
