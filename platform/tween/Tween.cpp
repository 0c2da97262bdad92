/*
 * Implements the handle on top of a weak reference to the core. Setters go through With, which
 * skips a core that is gone or killed; the rest lock the reference themselves. A setter only
 * stores a value, which the core reads when it is next stepped.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace platform {

namespace {
// Negative, NaN and infinite delays become 0.
double Seconds(float s) {
    return s > 0 && std::isfinite(s) ? s : 0;
}
} // namespace

Tween& Tween::SetDelay(float seconds) {
    return With([&](detail::TweenCore& c) { c.delay = Seconds(seconds); });
}
Tween& Tween::SetLoops(int n, LoopType type) {
    return With([&](detail::TweenCore& c) {
        c.loops = n < 0 ? -1 : (n == 0 ? 1 : n);
        c.loopType = type;
    });
}
Tween& Tween::SetUpdate(bool unscaled) {
    return With([&](detail::TweenCore& c) { c.unscaled = unscaled; });
}
Tween& Tween::SetEase(Ease ease) {
    return With([&](detail::TweenCore& c) {
        c.ease = ease;
        // A custom curve takes precedence over the named ease when the core renders, so it has to
        // be cleared for the new ease to show. The other overload keeps the named ease, which
        // applies again if the curve given is empty.
        c.customEase = nullptr;
    });
}
Tween& Tween::SetEase(EaseFunction curve) {
    return With([&](detail::TweenCore& c) { c.customEase = std::move(curve); });
}
Tween& Tween::OnStart(std::function<void()> fn) {
    return With([&](detail::TweenCore& c) { c.onStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    return With([&](detail::TweenCore& c) { c.onUpdate = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    return With([&](detail::TweenCore& c) { c.onComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
    return With([&](detail::TweenCore& c) { c.onKill = std::move(fn); });
}
Tween& Tween::SetId(std::string id) {
    return With([&](detail::TweenCore& c) { c.id = std::move(id); });
}
Tween& Tween::SetTarget(const void* target) {
    return With([&](detail::TweenCore& c) { c.target = target; });
}
Tween& Tween::SetLink(std::function<bool()> alive) {
    return With([&](detail::TweenCore& c) { c.alive = std::move(alive); });
}
Tween& Tween::Pause() {
    // Only Advance looks at this flag; a tween that a sequence drives through Seek is not held by
    // it.
    return With([](detail::TweenCore& c) { c.paused = true; });
}
Tween& Tween::Play() {
    return With([](detail::TweenCore& c) { c.paused = false; });
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the core alive until the call returns, even if a callback drops its
    // other owners.
    if (auto c = core_.lock()) c->Kill(complete);
}
void Tween::Complete() {
    if (auto c = core_.lock()) c->Complete();
}

bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && !c->killed;
}
bool Tween::IsPlaying() const {
    auto c = core_.lock();
    // Also true while the delay is still running.
    return c && !c->killed && !c->paused;
}
bool Tween::IsComplete() const {
    auto c = core_.lock();
    return c && c->completed;
}
float Tween::Duration() const {
    auto c = core_.lock();
    // Length of a single loop, without the delay.
    return c ? static_cast<float>(c->Duration()) : 0.0f;
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    // Play time over all loops so far; the delay is not counted.
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

} // namespace platform
