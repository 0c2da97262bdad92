// Actions queued for the main thread; the frame loop runs them once a frame with Drain(). Every asynchronous answer
// of the SDK stand-in arrives this way, so it never re-enters the caller.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform::sdk {

class MainThreadExecutor {
public:
    // May be called from any thread.
    void Post(std::function<void()> action);
    // Runs the actions queued before the call, in order; actions they queue wait for the next Drain. An action that
    // throws is reported to the crash log and the others still run. Returns how many ran.
    size_t Drain();
    // Drains until nothing is left (tests), at most maxRounds times.
    void DrainAll(int maxRounds = 100);
    size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace platform::sdk
