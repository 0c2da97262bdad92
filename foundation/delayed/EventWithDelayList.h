// Delayed events raised and stopped together, in list order; absent entries are skipped.
#pragma once

#include "foundation/delayed/EventWithDelay.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

template <typename... T> class EventWithDelayList {
public:
    EventWithDelayList() = default;
    // A copy owns copies of the entries (clones of a component must not share pending state).
    EventWithDelayList(const EventWithDelayList& other) { CopyFrom(other); }
    EventWithDelayList& operator=(const EventWithDelayList& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    void Invoke(T... obj) {
        for (auto& entry : Snapshot())
            if (entry) entry->Invoke(obj...);
    }
    void Stop() {
        for (auto& entry : Snapshot())
            if (entry) entry->Stop();
    }
    void Dispose() requires(sizeof...(T) == 0) { Stop(); }

    std::vector<std::shared_ptr<EventWithDelay<T...>>> list;

private:
    void CopyFrom(const EventWithDelayList& other) {
        list.clear();
        for (const auto& entry : other.list)
            list.push_back(entry ? std::make_shared<EventWithDelay<T...>>(*entry) : nullptr);
    }
    // An immediate raise may change the list; the walk keeps to the entries it started with.
    std::vector<std::shared_ptr<EventWithDelay<T...>>> Snapshot() const { return list; }
};

} // namespace Kettlevane::Essentials
