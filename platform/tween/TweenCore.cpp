/*
 * Runs the life of one tween: delay, start, loops, end. Advance moves a tween by time steps and
 * ends it, while Seek lets a sequence put it at any time and leaves the ending to the sequence.
 * Both start it once and show the position through Goto, which works out loop and progress for
 * Render. Every way of ending sets killed first and finishes in NotifyEnd.
 */
#include "platform/tween/detail/TweenCore.h"

#include "platform/math/Mathf.h"
#include "platform/tasks/detail/TaskCore.h"

#include <cmath>
#include <limits>

namespace platform::detail {

double TweenCore::PlayDuration() const {
    const double d = Duration();
    // Tested before the endless case, so an endless tween without length lasts 0 and ends on its
    // first step.
    if (!(d > 0)) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return d * (loops < 1 ? 1 : loops);
}

// Room taken in a sequence, delay included: a 0.5 s delay and 3 loops of 2 s give 6.5. An endless
// tween counts as one loop to keep the sequence finite.
double TweenCore::Span() const {
    const double d = Duration() > 0 ? Duration() : 0;
    return delay + (loops < 0 ? d : PlayDuration());
}

bool TweenCore::LinkAlive() const {
    if (!alive) return true;
    try {
        return alive();
    } catch (...) {
        ReportUnobserved(std::current_exception());
        // A link test that throws counts as a dead target.
        return false;
    }
}

void TweenCore::Call(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        ReportUnobserved(std::current_exception());
    }
}

void TweenCore::Start() {
    // Set before the callbacks, so that completing from OnStart does not start the tween again.
    started = true;
    Startup();
    Call(onStart);
}

void TweenCore::Advance(double dt) {
    if (killed) return;
    // Comes before the pause test, so a paused tween still dies with its target.
    if (!LinkAlive()) return DieSilently();
    if (paused) return;
    if (!(dt > 0)) dt = 0;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is played at once: delay 0.5, 0.4 already waited and a step of 0.2
        // leave 0.1.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        Start();
        if (killed) return;
    }
    elapsed += dt;
    const double total = PlayDuration();
    const bool done = elapsed >= total;
    if (done) elapsed = total;
    Goto(elapsed);
    Call(onUpdate);
    if (done) End(true);
}

void TweenCore::Seek(double local) {
    if (killed) return;
    if (!LinkAlive()) return DieSilently();
    double t = local - delay;
    // Once started, a time before the delay is not skipped but clamped to 0, which shows the start
    // when a sequence runs backwards.
    if (t < 0 && !started) return;
    if (!started) Start();
    const double d = Duration() > 0 ? Duration() : 0;
    const double total = loops < 0 ? d : PlayDuration();
    t = t < 0 ? 0 : (t > total ? total : t);
    elapsed = t;
    Goto(t);
    Call(onUpdate);
}

void TweenCore::Goto(double playTime) {
    const double d = Duration();
    if (!(d > 0)) {
        Render(0, 1.0f, loops > 1 ? loops - 1 : 0);
        return;
    }
    // The exact end needs its own path: 3 loops of 2 s at time 6 would floor to loop 3 at local
    // time 0 and show the start instead of the end.
    if (playTime >= PlayDuration()) return GotoLoopEnd(loops - 1);
    const double k = std::floor(playTime / d);
    const int loop = Mathf::SaturateCast<int>(k);
    double local = playTime - k * d;
    // Odd loops run backwards: with 2 s loops, time 2.5 is loop 1 at 0.5, mirrored to 1.5, so t is
    // 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
    const float t = static_cast<float>(local / d);
    Render(local, customEase ? customEase(t) : EaseEvaluate(ease, t), loop);
}

void TweenCore::GotoLoopEnd(int loopIndex) {
    if (loopIndex < 0) loopIndex = 0;
    const double d = Duration() > 0 ? Duration() : 0;
    // An odd Yoyo loop finishes where the tween began.
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float t = backwards ? 0.0f : 1.0f;
    Render(backwards ? 0 : d, customEase ? customEase(t) : EaseEvaluate(ease, t), loopIndex);
}

void TweenCore::Complete() {
    if (killed) return;
    if (!LinkAlive()) return DieSilently();
    if (!started) Start();
    if (killed) return;
    delayElapsed = delay;
    const double d = Duration();
    int lastLoop = loops - 1;
    if (loops < 0) {
        // Endless loops complete at the end of the loop they are in.
        lastLoop = d > 0 ? Mathf::SaturateCast<int>(std::floor(elapsed / d)) : 0;
        // For 2 s loops at time 5, the loop is 2 and elapsed becomes 6.
        elapsed = d * lastLoop + d;
    } else {
        elapsed = PlayDuration();
    }
    GotoLoopEnd(lastLoop);
    Call(onUpdate);
    End(true);
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) return Complete();
    End(false);
}

void TweenCore::End(bool completedNow) {
    if (killed) return;
    // Marked before any callback runs, so a Kill or Complete from inside one returns at once.
    killed = true;
    completed = completedNow;
    if (completedNow) {
        BeforeComplete();
        Call(onComplete);
    }
    Call(onKill);
    NotifyEnd(completedNow);
}

// The target is gone, so no user callback runs, but the end listeners are still told.
void TweenCore::DieSilently() {
    if (killed) return;
    killed = true;
    completed = false;
    NotifyEnd(false);
}

void TweenCore::EndWithSequence(bool completedNow) {
    if (killed) return;
    killed = true;
    completed = completedNow;
    NotifyEnd(completedNow);
}

void TweenCore::NotifyEnd(bool completedNow) {
    // Taking the list out first means each listener runs once and may add to endListeners without
    // disturbing the loop.
    auto listeners = std::move(endListeners);
    endListeners.clear();
    for (auto& l : listeners) {
        try {
            l(completedNow);
        } catch (...) {
            ReportUnobserved(std::current_exception());
        }
    }
    Ended(completedNow);
}

} // namespace platform::detail
