// The state and timeline of one tween: delay, loops, ease, callbacks and liveness. Value tweens, delayed calls and
// sequences derive from it and only say how long one loop lasts and what a point of it looks like.
#pragma once

#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    double delay = 0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Ease ease = Ease::Unset;
    EaseFunction customEase;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::string id;
    const void* target = nullptr;
    std::function<bool()> alive;

    // State.
    bool killed = false, completed = false, paused = false, started = false, nested = false;
    double delayElapsed = 0, elapsed = 0;
    std::vector<std::function<void(bool)>> endListeners; // told once, with whether it completed

    virtual double Duration() const = 0;
    // Seconds of play after the delay: every loop (infinite for endless loops), or 0 for a zero-length tween.
    double PlayDuration() const;
    // Length inside a sequence: the delay and every loop; endless loops count once there.
    double Span() const;

    // A frame of a top-level tween.
    void Advance(double dt);
    // A nested tween placed at `local` seconds of its span by its sequence.
    void Seek(double local);
    void Complete();
    void Kill(bool complete);
    // Ends without any callback (its linked target died, or it failed); listeners learn it did not complete.
    void DieSilently();
    // Ends a nested tween together with its sequence, without callbacks of its own.
    void EndWithSequence(bool completedNow);
    bool LinkAlive() const;

protected:
    virtual void Startup() {}
    // Shows the point `loopTime` seconds into loop `loopIndex`, with `eased` its eased progress.
    virtual void Render(double loopTime, float eased, int loopIndex) = 0;
    virtual void BeforeComplete() {}
    virtual void Ended(bool completed) { (void)completed; }
    static void Call(const std::function<void()>& fn);

    void Goto(double playTime);
    void GotoLoopEnd(int loopIndex);
    void Start();
    void End(bool completedNow);
    void NotifyEnd(bool completedNow);
};

} // namespace detail
} // namespace platform
