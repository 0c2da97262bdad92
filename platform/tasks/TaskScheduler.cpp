#include "platform/tasks/TaskScheduler.h"

#include "platform/time/Time.h"

#include <iterator>

namespace platform {

namespace {
// Feeds one wait its frame; true when it is over (error set if it failed).
bool Poll(detail::WaitEntry& w, std::exception_ptr& error) {
    using Kind = detail::WaitEntry::Kind;
    if (w.token.IsCancellationRequested()) {
        error = detail::MakeCanceled();
        return true;
    }
    const std::int64_t frame = Time::frameCount();
    if (w.kind == Kind::EndOfFrame) return true;
    if (w.kind == Kind::Frames) return static_cast<double>(frame - w.startFrame) >= w.duration;
    // Every other wait looks once per frame, and never in the frame it was created in.
    if (frame == w.lastFrame) return false;
    w.lastFrame = frame;
    constexpr double tolerance = 1e-7;
    switch (w.kind) {
    case Kind::Scaled:
        w.elapsed += Time::deltaTime();
        return w.elapsed + tolerance >= w.duration;
    case Kind::Unscaled:
        w.elapsed += Time::unscaledDeltaTime();
        return w.elapsed + tolerance >= w.duration;
    case Kind::Realtime:
        return Time::realtimeSinceStartup() - w.startTime + tolerance >= w.duration;
    default:
        try {
            return w.predicate() == w.until;
        } catch (...) {
            error = std::current_exception();
            return true;
        }
    }
}
} // namespace

void detail::ReportUnobserved(std::exception_ptr error) {
    if (!error || IsCancellation(error)) return;
    TaskScheduler::UnobservedException.RaiseSafe([](std::exception_ptr) {}, error);
}

Task<void> TaskScheduler::Schedule(detail::WaitEntry entry) {
    entry.startFrame = entry.lastFrame = Time::frameCount();
    entry.startTime = Time::realtimeSinceStartup();
    entry.core = std::make_shared<detail::TaskCore<void>>();
    Task<void> task(entry.core);
    auto& list = entry.kind == detail::WaitEntry::Kind::EndOfFrame ? endOfFrameWaits_ : updateWaits_;
    list.push_back(std::move(entry));
    return task;
}

void TaskScheduler::Tick() {
    Run(updateWaits_);
}
void TaskScheduler::EndOfFrameTick() {
    Run(endOfFrameWaits_);
}

void TaskScheduler::Run(Waits& list) {
    if (ticking_) return; // a continuation that ticks again would see a half-processed snapshot
    ticking_ = true;
    // The batch is taken into a buffer kept between ticks, and the list goes on in the batch's old storage: a tick
    // allocates nothing once both have grown, and the waits that go on keep their places without being moved.
    Waits& batch = runBatch_;
    batch.swap(list);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        detail::WaitEntry& w = batch[i];
        std::exception_ptr error;
        if (!Poll(w, error)) {
            if (kept != i) batch[kept] = std::move(w);
            ++kept;
            continue;
        }
        auto core = std::move(w.core);
        if (error) {
            core->TryFail(std::move(error));
        } else {
            core->TrySucceed();
        }
    }
    batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(kept), batch.end());
    // Waits started during this tick come after the older ones.
    batch.insert(batch.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.clear();
    list.swap(batch);
    ticking_ = false;
}

void TaskScheduler::Reset() {
    if (ticking_) throw InvalidOperationException("TaskScheduler::Reset cannot run inside a tick.");
    detail::AbandonScope scope;
    // Dropped frames may own other waits; a few rounds clear chains of them.
    for (int round = 0; round < 64 && PendingWaits() > 0; ++round) {
        Waits a = std::move(updateWaits_), b = std::move(endOfFrameWaits_);
        updateWaits_.clear();
        endOfFrameWaits_.clear();
        for (auto* list : {&a, &b}) {
            for (auto& w : *list)
                w.core->TryFail(detail::MakeCanceled("The scheduler was reset."));
        }
    }
    updateWaits_.clear();
    endOfFrameWaits_.clear();
    UnobservedException.Clear();
}

} // namespace platform
