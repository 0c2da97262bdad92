#include "platform/tasks/RoutineRunner.h"

#include "platform/log/Assert.h"
#include "platform/tasks/detail/TaskCore.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

RoutineRunner::~RoutineRunner() {
    running_.clear();
}

RoutineId RoutineRunner::Start(Routine routine) {
    if (!routine.Valid()) return 0;
    auto r = std::make_unique<Running>();
    r->id = ++nextId_;
    r->stack.push_back(std::move(routine));
    Running& ref = *r;
    running_.push_back(std::move(r));
    Step(ref);
    const RoutineId id = ref.stopped ? 0 : ref.id;
    if (depth_ == 0) Sweep();
    return id;
}

bool RoutineRunner::Stop(RoutineId id) {
    for (auto& r : running_) {
        if (r->id == id && !r->stopped) {
            r->stopped = true;
            if (depth_ == 0) Sweep();
            return true;
        }
    }
    return false;
}

void RoutineRunner::StopAll() {
    for (auto& r : running_)
        r->stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineRunner::Tick() {
    // A routine ticking its own runner would resume routines that are still running (its own among them).
    TL_ASSERT(depth_ == 0);
    // Routines started during this tick already ran their first step; they wait for the next one.
    const std::size_t count = running_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (!r.stopped && Ready(r)) Step(r);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(running_.begin(), running_.end(), [id](const auto& r) { return r->id == id && !r->stopped; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; }));
}

bool RoutineRunner::Ready(Running& r) {
    using Kind = RoutineWait::Kind;
    const std::int64_t frame = Time::frameCount();
    if (frame == r.lastFrame) return false; // never in the frame the wait began
    r.lastFrame = frame;
    switch (r.wait.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::Seconds:
        r.elapsed += Time::deltaTime();
        return r.elapsed + 1e-7 >= r.wait.seconds;
    case Kind::SecondsUnscaled:
        r.elapsed += Time::unscaledDeltaTime();
        return r.elapsed + 1e-7 >= r.wait.seconds;
    case Kind::Until:
    case Kind::While:
        try {
            return !r.wait.predicate || r.wait.predicate() == (r.wait.kind == Kind::Until);
        } catch (...) {
            detail::ReportUnobserved(std::current_exception());
            r.stopped = true;
            return false;
        }
    }
    return true;
}

void RoutineRunner::Step(Running& r) {
    ++depth_;
    while (!r.stopped && !r.stack.empty()) {
        Routine& top = r.stack.back();
        top.Resume();
        auto& p = top.Promise();
        if (p.error) {
            detail::ReportUnobserved(p.error);
            r.stopped = true;
        } else if (top.Done()) {
            r.stack.pop_back(); // the parent goes on in this same step
        } else if (p.nested) {
            auto nested = std::move(p.nested);
            if (nested->Valid()) r.stack.push_back(std::move(*nested));
        } else {
            Arm(r);
            break;
        }
    }
    if (r.stack.empty()) r.stopped = true;
    --depth_;
}

void RoutineRunner::Arm(Running& r) {
    r.wait = std::move(r.stack.back().Promise().wait);
    r.elapsed = 0;
    r.lastFrame = Time::frameCount();
    // A condition already true at the yield still waits for the next frame, as frame-stepped routines do.
}

void RoutineRunner::Sweep() {
    // Moving the finished ones out first: destroying a frame may run destructors that start or stop routines.
    std::vector<std::unique_ptr<Running>> dead;
    auto it = std::stable_partition(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; });
    std::move(it, running_.end(), std::back_inserter(dead));
    running_.erase(it, running_.end());
    dead.clear();
}

} // namespace platform
