// A multicast event whose subscribing and removing are safe from any thread. Raising takes a snapshot under the
// lock and calls the handlers outside it, so a handler may subscribe or unsubscribe; its exception escapes.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Event.h"

#include <mutex>

namespace Kettlevane::Essentials {

template <typename... Args> class AtomicEvent {
public:
    using Handler = typename platform::Event<Args...>::Handler;

    platform::EventToken Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        return event_.Subscribe(std::move(handler));
    }
    platform::EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    bool Unsubscribe(platform::EventToken token) {
        std::lock_guard lock(mutex_);
        return event_.Unsubscribe(token);
    }
    void operator-=(platform::EventToken token) { Unsubscribe(token); }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return event_.Empty();
    }
    void Raise(Args... args) const { Snapshot().Raise(args...); }

private:
    platform::Event<Args...> Snapshot() const {
        std::lock_guard lock(mutex_);
        return event_;
    }

    mutable std::mutex mutex_;
    platform::Event<Args...> event_;
};

} // namespace Kettlevane::Essentials
