// A notification that also reaches late subscribers: each subscriber gets the latest value once through the
// executor, and every later value as it is published. Unsubscribing before a delivery runs cancels it.
#pragma once

#include "platform/core/Event.h"
#include "platform/sdk/detail/MainThreadExecutor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform::sdk {

template <typename T> class Replayed {
public:
    using Handler = std::function<void(const T&)>;

    explicit Replayed(MainThreadExecutor& executor) : executor_(executor) {}

    EventToken Subscribe(Handler handler) {
        if (!handler) return 0;
        EventToken token = ++nextToken_;
        (*subscribers_)[token] = std::make_shared<Handler>(std::move(handler));
        if (value_) Post(token, *value_);
        return token;
    }
    void Unsubscribe(EventToken token) { subscribers_->erase(token); }
    void Publish(const T& value) {
        value_ = value;
        for (const auto& entry : *subscribers_)
            Post(entry.first, value);
    }
    const std::optional<T>& Latest() const { return value_; }
    size_t Count() const { return subscribers_->size(); }

private:
    void Post(EventToken token, const T& value) {
        std::weak_ptr<Map> subscribers = subscribers_;
        executor_.Post([subscribers, token, value] {
            auto map = subscribers.lock();
            if (!map) return;
            auto found = map->find(token);
            if (found == map->end()) return;
            auto handler = found->second; // the handler may unsubscribe itself
            (*handler)(value);
        });
    }

    using Map = std::map<EventToken, std::shared_ptr<Handler>>;
    MainThreadExecutor& executor_;
    std::shared_ptr<Map> subscribers_ = std::make_shared<Map>();
    std::optional<T> value_;
    EventToken nextToken_ = 0;
};

} // namespace platform::sdk
