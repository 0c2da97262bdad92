// Resumes waiting tasks on the main thread. The frame loop calls Tick() once per frame after the updates and
// EndOfFrameTick() once the frame is drawn; game code never calls either. Each tick works on a snapshot of the waits,
// so a task that finishes, cancels or starts others during a tick is safe: new waits are looked at from the next tick.
#pragma once

#include "platform/core/Event.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace platform {

namespace detail {
// One scheduled wait; its core succeeds when the condition holds, or fails when its token is cancelled.
struct WaitEntry {
    enum class Kind { Scaled, Unscaled, Realtime, Frames, Predicate, EndOfFrame };
    Kind kind = Kind::Frames;
    double duration = 0;  // seconds for the delays, frames for Frames
    double elapsed = 0;   // summed delta time of the frames counted so far
    double startTime = 0; // realtime at creation
    std::int64_t lastFrame = 0;
    std::int64_t startFrame = 0;
    std::function<bool()> predicate;
    bool until = true; // Predicate: finish when predicate() == until
    CancellationToken token;
    std::shared_ptr<TaskCore<void>> core;
};
} // namespace detail

class TaskScheduler {
public:
    static void Tick();
    static void EndOfFrameTick();
    // Tests: destroys every waiting frame without resuming it and drops the unobserved-error handlers.
    static void Reset();
    static std::size_t PendingWaits() { return updateWaits_.size() + endOfFrameWaits_.size(); }

    // Raised once for each failed fire-and-forget task (and each failed task dropped unobserved), cancellations
    // excepted. A handler that throws is ignored.
    static inline Event<std::exception_ptr> UnobservedException;

    // Starts a wait whose frame of creation does not count; used by the wait functions (Waits.h).
    static Task<void> Schedule(detail::WaitEntry entry);

private:
    using Waits = std::vector<detail::WaitEntry>;
    static void Run(Waits& list);
    static inline Waits updateWaits_, endOfFrameWaits_;
    static inline Waits runBatch_; // the batch of the running tick (see Run)
    static inline bool ticking_ = false;
};

} // namespace platform
