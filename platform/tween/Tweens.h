// Making tweens: a value through a getter and setter, a sequence, a delayed call; and awaiting a tween's end.
// Every new tween is played by TweenManager from its next update; the default ease is OutQuad.
#pragma once

#include "platform/tasks/Task.h"
#include "platform/tween/detail/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/detail/Tweener.h"

#include <cmath>
#include <functional>
#include <memory>

namespace platform::Tweens {

// From the value the getter gives when the tween starts to `end` in `duration` seconds (negative or NaN: 0).
template <typename T, typename Getter, typename Setter> Tween To(Getter getter, Setter setter, T end, float duration) {
    const double seconds = duration > 0 && std::isfinite(duration) ? duration : 0;
    auto core = std::make_shared<detail::Tweener<T>>(std::function<T()>(std::move(getter)),
                                                     std::function<void(T)>(std::move(setter)), end, seconds);
    TweenManager::Add(core);
    return Tween(core);
}

platform::Sequence Sequence();

// Calls fn after `seconds` of scaled (or unscaled) time; killing it first means fn never runs.
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

// true when the tween completed, false when it was killed, died with its target or is already gone.
Task<bool> WaitForCompletion(const Tween& tween);

} // namespace platform::Tweens
