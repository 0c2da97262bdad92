// A designer-bound event: handlers bound to scene objects (or to nothing) and raised together. A handler whose
// object was destroyed is skipped, so a raise that comes late never reaches freed memory. Raising lets a handler's
// exception travel to the caller.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

template <typename... Args> class SceneEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // A handler that needs no object.
    Token AddListener(Handler handler) { return Add(nullptr, false, std::move(handler)); }
    // A handler of `target`: skipped once the target is destroyed (a null target binds nothing).
    Token AddListener(platform::Object* target, Handler handler) {
        if (!target) return 0;
        return Add(target, true, std::move(handler));
    }
    bool RemoveListener(Token token) {
        auto list = std::make_shared<List>(*entries_);
        auto removed = std::erase_if(*list, [token](const Entry& e) { return e.token == token; });
        entries_ = std::move(list);
        return removed != 0;
    }
    void RemoveAllListeners() { entries_ = std::make_shared<List>(); }
    std::size_t Count() const { return entries_->size(); }

    // Runs on a snapshot of the handlers, in binding order.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : *snapshot)
            if (!entry.bound || entry.target.Alive()) entry.handler(args...);
    }

private:
    struct Entry {
        Token token;
        platform::Handle<platform::Object> target;
        bool bound;
        Handler handler;
    };
    using List = std::vector<Entry>;

    Token Add(platform::Object* target, bool bound, Handler handler) {
        if (!handler) return 0;
        auto list = std::make_shared<List>(*entries_);
        list->push_back({++nextToken_, platform::Handle<platform::Object>(target), bound, std::move(handler)});
        entries_ = std::move(list);
        return nextToken_;
    }

    std::shared_ptr<List> entries_ = std::make_shared<List>();
    Token nextToken_ = 0;
};

} // namespace Kettlevane::Essentials
