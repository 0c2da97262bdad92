// A designer-bound event raised now or after a delay of scaled game time. EventWithDelay<> carries no argument,
// EventWithDelay<T> one. A new Invoke restarts the delay; Stop cancels what is pending. Nothing ties a pending raise
// to its owner's life: it holds its own share of the event and fires unless stopped, skipping handlers of destroyed
// objects.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/events/SceneEvent.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Waits.h"

#include <memory>
#include <tuple>

namespace Kettlevane::Essentials {

template <typename... T> class EventWithDelay {
    static_assert(sizeof...(T) <= 1, "a delayed event carries at most one argument");

public:
    using Event = SceneEvent<T...>;

    EventWithDelay() = default;
    explicit EventWithDelay(float delaySeconds, std::shared_ptr<Event> evt = std::make_shared<Event>())
        : delay(delaySeconds), event(std::move(evt)) {}
    // A copy has its own handler list and nothing pending.
    EventWithDelay(const EventWithDelay& other)
        : delay(other.delay), event(other.event ? std::make_shared<Event>(*other.event) : nullptr) {}
    EventWithDelay& operator=(const EventWithDelay& other) {
        if (this != &other) {
            Stop();
            delay = other.delay;
            event = other.event ? std::make_shared<Event>(*other.event) : nullptr;
        }
        return *this;
    }

    // Cancels what is pending; then raises after `delay` seconds, or now (in the caller) when delay <= 0.
    void Invoke(T... obj) {
        Stop();
        if (delay > 0) {
            _cts = std::make_shared<platform::CancellationTokenSource>();
            InvokeAsync(delay, event, _cts->Token(), obj...).Forget();
        } else if (event) {
            event->Invoke(obj...);
        }
    }

    void Stop() {
        if (_cts) {
            _cts->Cancel();
            _cts->Dispose();
        }
        _cts.reset();
    }

    // True from an Invoke with a positive delay until the next Stop or Invoke (also once it has fired).
    bool HasPendingSource() const { return _cts != nullptr; }

    float delay = 0.0f;
    std::shared_ptr<Event> event = std::make_shared<Event>();

private:
    static constexpr const char* kReport = sizeof...(T) == 0 ? "EventWithDelay::Error during delayed invocation"
                                                             : "EventWithDelay<T>::Error during delayed invocation";

    static platform::Task<void> InvokeAsync(float delay, std::shared_ptr<Event> evt, platform::CancellationToken token,
                                            T... obj) {
        try {
            co_await platform::DelayMs(platform::SecondsToMilliseconds(delay, platform::DelayRounding::ToEven), token);
            if (evt) evt->Invoke(obj...);
        } catch (const platform::OperationCanceledException&) {
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), kReport);
        }
    }

    std::shared_ptr<platform::CancellationTokenSource> _cts;
};

} // namespace Kettlevane::Essentials
