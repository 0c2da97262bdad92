// A weak handle on a playing tween. Every call is safe after the tween ended: setters do nothing, queries say
// "not active". Setters return the handle for chaining; callbacks replace the ones set before.
#pragma once

#include "platform/tween/detail/TweenCore.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

    Tween& SetDelay(float seconds);
    // n loops (-1 forever, 0 counts as 1) of the given kind.
    Tween& SetLoops(int n, LoopType type = LoopType::Restart);
    // true: plays on unscaled time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& SetId(std::string id);
    Tween& SetTarget(const void* target);
    // The tween dies with its target: once `alive` says false it is killed at its next step, with no callback.
    Tween& SetLink(std::function<bool()> alive);
    Tween& Pause();
    Tween& Play();

    // Kill without completing runs OnKill only; with completing it jumps to the end, then OnComplete and OnKill.
    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;
    std::shared_ptr<detail::TweenCore> Core() const { return core_.lock(); }

protected:
    template <typename F> Tween& With(F f) {
        if (auto c = core_.lock(); c && !c->killed) f(*c);
        return *this;
    }
    std::weak_ptr<detail::TweenCore> core_;
};

} // namespace platform
