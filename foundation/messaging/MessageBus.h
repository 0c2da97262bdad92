// The typed message bus of the level's events. Delivery is synchronous and in bind order; a handler that throws is
// passed to OnHandleMessageException (or dropped while nobody listens) and the next handler still runs.
// A handler that binds or unbinds handlers of the type being delivered ends that Send with an
// InvalidOperationException once it returns; the walk itself is never invalidated.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/messaging/AtomicEvent.h"
#include "foundation/messaging/MessageHandler.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kettlevane::Essentials {

namespace detail {

struct BindingListBase {
    virtual ~BindingListBase() = default;
    std::uint64_t version = 0; // bumped by every change of the list
};

template <typename TMessage> struct BindingList final : BindingListBase {
    std::vector<std::shared_ptr<const MessageHandler<TMessage>>> bindings;
};

} // namespace detail

class MessageBus {
public:
    using HandlerMap = std::unordered_map<std::type_index, std::shared_ptr<detail::BindingListBase>>;

    MessageBus() : handlers_(std::make_shared<HandlerMap>()) {}
    // A bus over the given map; buses built on one map share their bindings.
    explicit MessageBus(std::shared_ptr<HandlerMap> handlers)
        : handlers_(handlers ? std::move(handlers) : std::make_shared<HandlerMap>()) {}

    template <typename TMessage> void Bind(MessageHandler<TMessage> handler) {
        auto& list = ListOf<TMessage>();
        list.bindings.push_back(std::make_shared<const MessageHandler<TMessage>>(std::move(handler)));
        ++list.version;
    }
    template <typename TMessage, typename C, typename M> void Bind(C* target, M method) {
        Bind<TMessage>(MessageHandler<TMessage>::Of(target, method));
    }

    // Removes every binding equal to `handler`, keeping the order of the others.
    template <typename TMessage> void UnBind(const MessageHandler<TMessage>& handler) {
        auto* list = FindList<TMessage>();
        if (!list) return;
        auto& b = list->bindings;
        auto kept = std::remove_if(b.begin(), b.end(), [&](const auto& entry) { return *entry == handler; });
        if (kept == b.end()) return;
        b.erase(kept, b.end());
        ++list->version;
    }
    template <typename TMessage, typename C, typename M> void UnBind(C* target, M method) {
        UnBind<TMessage>(MessageHandler<TMessage>::Of(target, method));
    }

    // Delivers a copy of `message` to each handler of TMessage in bind order.
    template <typename TMessage> void Send(const TMessage& message) {
        auto listOwner = FindListShared<TMessage>();
        if (!listOwner) return;
        auto& list = static_cast<detail::BindingList<TMessage>&>(*listOwner);
        const std::uint64_t version = list.version;
        for (size_t i = 0; i < list.bindings.size(); ++i) {
            auto binding = list.bindings[i]; // keeps the handler alive if it unbinds itself
            TMessage copy = message;
            try {
                (*binding)(copy);
            } catch (...) {
                RaiseHandlerError(std::current_exception());
            }
            if (list.version != version) ThrowModified();
        }
    }

    // Told of each handler error; while nobody subscribes, handler errors are dropped. A subscriber's own error
    // ends the Send and reaches the sender.
    AtomicEvent<std::exception_ptr> OnHandleMessageException;

private:
    template <typename TMessage> detail::BindingList<TMessage>* FindList() const {
        auto it = handlers_->find(std::type_index(typeid(TMessage)));
        return it == handlers_->end() ? nullptr : static_cast<detail::BindingList<TMessage>*>(it->second.get());
    }
    template <typename TMessage> std::shared_ptr<detail::BindingListBase> FindListShared() const {
        auto it = handlers_->find(std::type_index(typeid(TMessage)));
        return it == handlers_->end() ? nullptr : it->second;
    }
    template <typename TMessage> detail::BindingList<TMessage>& ListOf() {
        auto& slot = (*handlers_)[std::type_index(typeid(TMessage))];
        if (!slot) slot = std::make_shared<detail::BindingList<TMessage>>();
        return static_cast<detail::BindingList<TMessage>&>(*slot);
    }

    void RaiseHandlerError(std::exception_ptr error);
    [[noreturn]] static void ThrowModified();

    std::shared_ptr<HandlerMap> handlers_;
};

} // namespace Kettlevane::Essentials
