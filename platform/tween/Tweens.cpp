/*
 * Builds sequences and delayed calls, registers each core with TweenManager and returns a handle
 * on it, and turns a tween's end into a task.
 */
#include "platform/tween/Tweens.h"

#include "platform/tasks/TaskCompletionSource.h"

namespace platform::Tweens {

platform::Sequence Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    TweenManager::Add(core);
    return platform::Sequence(core);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // NaN fails the comparison, so it becomes 0 just as negative and infinite delays do.
    const double s = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    auto core = std::make_shared<detail::DelayedCallCore>(s, std::move(fn));
    core->unscaled = unscaled;
    TweenManager::Add(core);
    return Tween(core);
}

Task<bool> WaitForCompletion(const Tween& tween) {
    auto core = tween.Core();
    if (!core) return FromResult(false);
    // Listeners are told once, so one added to a dead tween would leave the task pending.
    if (core->killed) return FromResult(core->completed);
    TaskCompletionSource<bool> tcs;
    core->endListeners.push_back([tcs](bool completed) mutable { tcs.TrySetResult(completed); });
    return tcs.Task();
}

} // namespace platform::Tweens
