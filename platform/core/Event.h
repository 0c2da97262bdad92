// A multicast event. Subscribing returns a token; removing takes it. Raising copies the handler list first, so a
// handler that subscribes or unsubscribes changes only later raises. Raise() lets a handler's exception escape
// (stopping the rest); RaiseSafe() reports each failure to the given sink and goes on with the others; InvokeSafe()
// is RaiseSafe() with a reporter type and the caller's context text (by default the engine log).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using EventToken = std::uint64_t;

// The default reporter of InvokeSafe: the engine log's exception line under the context.
struct LogHandlerFailure {
    static void Report(std::exception_ptr error, std::string_view context);
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        if (!handler) return 0;
        EventToken token = ++nextToken_;
        auto list = std::make_shared<List>(*handlers_);
        list->push_back({token, std::make_shared<Handler>(std::move(handler))});
        handlers_ = std::move(list);
        return token;
    }
    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    bool Unsubscribe(EventToken token) {
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].token == token) {
                auto list = std::make_shared<List>(*handlers_);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(list);
                return true;
            }
        }
        return false;
    }
    void operator-=(EventToken token) { Unsubscribe(token); }
    void Clear() { handlers_ = std::make_shared<List>(); }
    size_t Count() const { return handlers_->size(); }
    bool Empty() const { return handlers_->empty(); }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& entry : *snapshot)
            (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    // Each handler runs; one that throws is reported to onError and the remaining handlers still run.
    template <typename OnError> void RaiseSafe(OnError&& onError, Args... args) const {
        auto snapshot = handlers_;
        for (auto& entry : *snapshot) {
            try {
                (*entry.handler)(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    // RaiseSafe reporting each failure through Reporter::Report(error, context).
    template <typename Reporter = LogHandlerFailure> void InvokeSafe(std::string_view context, Args... args) const {
        RaiseSafe([context](std::exception_ptr error) { Reporter::Report(std::move(error), context); }, args...);
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> handlers_ = std::make_shared<List>();
    EventToken nextToken_ = 0;
};

} // namespace platform
