// A message handler with an identity, so that unbinding can name it again. Handlers built from the same method of
// the same object (or the same free function) are equal even when built separately; a handler built from any other
// callable is equal only to its own copies.
#pragma once

#include "foundation/Essentials.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Kettlevane::Essentials {

namespace detail {

struct HandlerIdentity {
    virtual ~HandlerIdentity() = default;
    virtual bool Equals(const HandlerIdentity& other) const = 0;
};

template <typename C, typename M> struct MemberIdentity final : HandlerIdentity {
    MemberIdentity(const C* t, M m) : target(t), method(m) {}
    bool Equals(const HandlerIdentity& other) const override {
        auto* o = dynamic_cast<const MemberIdentity*>(&other);
        return o && o->target == target && o->method == method;
    }
    const C* target;
    M method;
};

template <typename F> struct FunctionIdentity final : HandlerIdentity {
    explicit FunctionIdentity(F f) : function(f) {}
    bool Equals(const HandlerIdentity& other) const override {
        auto* o = dynamic_cast<const FunctionIdentity*>(&other);
        return o && o->function == function;
    }
    F function;
};

struct UniqueIdentity final : HandlerIdentity {
    bool Equals(const HandlerIdentity& other) const override { return &other == this; }
};

} // namespace detail

template <typename TMessage> class MessageHandler {
public:
    using Callback = std::function<void(TMessage&)>;

    // Any callable taking the message (by value, const reference or reference); equal only to its own copies.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, MessageHandler> && std::is_invocable_v<F&, TMessage&>)
        MessageHandler(F&& callable)
        : callback_(std::forward<F>(callable)), identity_(std::make_shared<detail::UniqueIdentity>()) {}

    // A member function of `target`; equal to every handler made from the same target and method.
    template <typename C, typename M> static MessageHandler Of(C* target, M method) {
        return MessageHandler([target, method](TMessage& m) { (target->*method)(m); },
                              std::make_shared<detail::MemberIdentity<C, M>>(target, method));
    }
    // A free function; equal to every handler made from the same function.
    template <typename Arg> static MessageHandler Of(void (*function)(Arg)) {
        using F = void (*)(Arg);
        return MessageHandler([function](TMessage& m) { function(m); },
                              std::make_shared<detail::FunctionIdentity<F>>(function));
    }

    void operator()(TMessage& message) const { callback_(message); }
    bool operator==(const MessageHandler& other) const { return identity_->Equals(*other.identity_); }

private:
    MessageHandler(Callback callback, std::shared_ptr<detail::HandlerIdentity> identity)
        : callback_(std::move(callback)), identity_(std::move(identity)) {}

    Callback callback_;
    std::shared_ptr<detail::HandlerIdentity> identity_;
};

} // namespace Kettlevane::Essentials
