// Plain delays on scaled game time, owned by one board component and advanced from its per-frame hook. Callbacks run
// in due order (ties in the order they were scheduled); a callback may schedule further delays.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gameplay {

class DelayList {
public:
    using Id = std::uint64_t;

    Id Schedule(float seconds, std::function<void()> callback);
    // Forgets a pending delay; false when it already ran or never existed.
    bool Cancel(Id id);
    bool IsPending(Id id) const;
    // Advances by `deltaSeconds` and runs every delay that came due.
    void Advance(float deltaSeconds);
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        Id id;
        double due;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    double now_ = 0;
    Id nextId_ = 0;
};

} // namespace gameplay
