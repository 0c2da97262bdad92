// Plain delays on scaled game time, owned by one board component: a thin layer over the platform's delay tasks, so
// the frame clock (and a test clock) drives them. A delay of s seconds scheduled in frame N runs in the first later
// frame by which s seconds of scaled time have passed since N; the scheduling frame does not count, and a zero delay
// runs in the next frame. Delays due in the same frame run in the order they were scheduled, after the frame's
// updates. Destroying or clearing the list cancels what is still pending; a copy starts empty.
#pragma once

#include "platform/tasks/Cancellation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameplay {

class DelayList {
public:
    using Id = std::uint64_t;

    DelayList() = default;
    DelayList(const DelayList&) : DelayList() {}
    DelayList& operator=(const DelayList& other);
    ~DelayList();

    Id Schedule(float seconds, std::function<void()> callback);
    // Forgets a pending delay; false when it already ran or never existed.
    bool Cancel(Id id);
    bool IsPending(Id id) const;
    void Clear();
    bool Empty() const { return state_->pending.empty(); }

private:
    struct Pending {
        Id id;
        platform::CancellationTokenSource source;
        std::function<void()> callback;
    };
    struct State {
        std::vector<Pending> pending;
        Id nextId = 0;
    };
    static void Fire(const std::weak_ptr<State>& state, Id id);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace gameplay
