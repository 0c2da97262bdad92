/*
 * Builds tweens that belong to a transform or another object. Getters and setters reach the
 * transform through a handle, never a bare pointer, so a step after its destruction does nothing.
 * Each transform tween and delayed call is also given its object as target, by which KillTweensOf
 * finds it, and a link that ends it with that object. The single-axis functions share Axis, which
 * wraps OfTransform.
 */
#include "platform/tween/TweenExtensions.h"

#include "platform/core/SceneObject.h"

namespace platform::TweenExtensions {

namespace {
// A tween of one transform property; getter and setter do nothing once the transform is gone.
template <typename T, typename Get, typename Set>
Tween OfTransform(Transform* target, T end, float duration, Get get, Set set) {
    Handle<Transform> h(target);
    Tween t = Tweens::To<T>(
        [h, get]() -> T {
            Transform* tr = h.Get();
            return tr ? get(*tr) : T{};
        },
        [h, set](T v) {
            if (Transform* tr = h.Get()) set(*tr, v);
        },
        end, duration);
    // This pointer only serves to match tweens; it is the Transform, not its SceneObject, which
    // matters to KillTweensOf.
    t.SetTarget(target);
    return SetLink(t, h);
}

// Any axis other than 0 or 1 means z. The result refers into v, so v must outlive it.
float& AxisOf(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

template <typename Get, typename Set>
Tween Axis(Transform* target, float end, float duration, int axis, Get get, Set set) {
    return OfTransform<float>(
        target, end, duration,
        [get, axis](Transform& t) {
            Vector3 p = get(t);
            return AxisOf(p, axis);
        },
        [get, set, axis](Transform& t, float v) {
            // The whole vector is read afresh at each step and one component replaced. That lets
            // DOMoveX and DOMoveY run on the same transform together without undoing each other.
            Vector3 p = get(t);
            AxisOf(p, axis) = v;
            set(t, p);
        });
}

// World and local access differ only in these pairs, which the move functions below pass in.
auto WorldPos = [](Transform& t) { return t.position(); };
auto SetWorldPos = [](Transform& t, Vector3 v) { t.SetPosition(v); };
auto LocalPos = [](Transform& t) { return t.localPosition(); };
auto SetLocalPos = [](Transform& t, Vector3 v) { t.SetLocalPosition(v); };
} // namespace

Tween DOMove(Transform* target, Vector3 end, float duration) {
    return OfTransform<Vector3>(target, end, duration, WorldPos, SetWorldPos);
}
Tween DOMoveX(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 0, WorldPos, SetWorldPos);
}
Tween DOMoveY(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 1, WorldPos, SetWorldPos);
}
Tween DOMoveZ(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 2, WorldPos, SetWorldPos);
}
Tween DOLocalMove(Transform* target, Vector3 end, float duration) {
    return OfTransform<Vector3>(target, end, duration, LocalPos, SetLocalPos);
}
Tween DOLocalMoveX(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 0, LocalPos, SetLocalPos);
}
Tween DOLocalMoveY(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 1, LocalPos, SetLocalPos);
}
Tween DOLocalMoveZ(Transform* target, float end, float duration) {
    return Axis(target, end, duration, 2, LocalPos, SetLocalPos);
}

// FastBeyond360 tweens the Euler angles as plain numbers, so going from 0 to 720 makes two full
// turns. Any other mode goes by quaternion, which cannot hold whole turns: 720 degrees is the same
// orientation as 0.
Tween DORotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return OfTransform<Vector3>(
            target, endEuler, duration, [](Transform& t) { return t.eulerAngles(); },
            [](Transform& t, Vector3 e) { t.SetEulerAngles(e); });
    return DORotateQuaternion(target, Quaternion::Euler(endEuler), duration);
}
Tween DORotateQuaternion(Transform* target, Quaternion end, float duration) {
    return OfTransform<Quaternion>(
        target, end, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, Quaternion q) { t.SetRotation(q); });
}
// Same choice as DORotate, but relative to the parent.
Tween DOLocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return OfTransform<Vector3>(
            target, endEuler, duration, [](Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, Vector3 e) { t.SetLocalEulerAngles(e); });
    return DOLocalRotateQuaternion(target, Quaternion::Euler(endEuler), duration);
}
Tween DOLocalRotateQuaternion(Transform* target, Quaternion end, float duration) {
    return OfTransform<Quaternion>(
        target, end, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, Quaternion q) { t.SetLocalRotation(q); });
}

Tween DOScale(Transform* target, Vector3 end, float duration) {
    return OfTransform<Vector3>(
        target, end, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}
Tween DOScale(Transform* target, float end, float duration) {
    // All three axes go to the same end, each from its own present scale.
    return DOScale(target, Vector3{end, end, end}, duration);
}

Tween& SetLink(Tween& tween, Object* owner) {
    return SetLink(tween, Handle<Object>(owner));
}

// Cancelling kills the tween without completing it, so OnKill runs and OnComplete does not. The
// end listener added below runs on every way of ending, so the registration does not outlast the
// tween's play.
Tween& SetCancellation(Tween& tween, const CancellationToken& token) {
    auto core = tween.Core();
    // With the tween gone or a token that can never fire, nothing is registered.
    if (!core || !token.CanBeCanceled()) return tween;
    // Weak on purpose: the core will own the registration through its listener, and a strong
    // pointer in the callback could keep the core alive through itself.
    std::weak_ptr<detail::TweenCore> weak = core;
    auto registration = std::make_shared<CancellationTokenRegistration>(token.Register([weak] {
        if (auto c = weak.lock(); c && !c->killed) Tween(c).Kill();
    }));
    // The registration lives as long as the tween and is dropped when it ends.
    core->endListeners.push_back([registration](bool) { registration->Dispose(); });
    return tween;
}

Tween DOFloat(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration) {
    return To<float>(owner, std::move(getter), std::move(setter), end, duration);
}

// The call is dropped if the owner dies first: the link kills the waiting tween, and the callback
// checks the owner again as it fires. Because the owner is the target, KillTweensOf on it cancels
// the call as well.
Tween DelayedCall(Object* owner, float seconds, std::function<void()> fn, bool unscaled) {
    Handle<Object> h(owner);
    Tween t = Tweens::DelayedCall(
        seconds,
        [h, fn = std::move(fn)] {
            if (h.Alive() && fn) fn();
        },
        unscaled);
    t.SetTarget(owner);
    return SetLink(t, h);
}

// Matches the exact pointer given to SetTarget. A Transform pointer arrives here, while a
// SceneObject pointer picks the overload below.
int KillTweensOf(const void* target, bool complete) {
    return TweenManager::KillByTarget(target, complete);
}
int KillTweensOf(SceneObject* target, bool complete) {
    if (!target) return 0;
    // Two searches, because delayed calls carry the owner as target while the transform tweens
    // above carry its Transform. The result is the sum of both; a null object gives 0.
    return TweenManager::KillByTarget(target, complete) + TweenManager::KillByTarget(target->transform(), complete);
}

} // namespace platform::TweenExtensions
