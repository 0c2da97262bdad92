// Tweens tied to scene objects: transform moves, rotations and scales that die with their transform, value tweens
// and delayed calls linked to an object, links to handles and cancellation tokens, and killing a target's tweens.
// A linked tween whose object is destroyed ends at its next update with no callback at all, and its setter never
// touches the object once it is gone (not even when the tween is completed or killed with completion).
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tween/Tweens.h"

#include <functional>

namespace platform::TweenExtensions {

Tween DOMove(Transform* target, Vector3 end, float duration);
Tween DOMoveX(Transform* target, float end, float duration);
Tween DOMoveY(Transform* target, float end, float duration);
Tween DOMoveZ(Transform* target, float end, float duration);
Tween DOLocalMove(Transform* target, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* target, float end, float duration);
Tween DOLocalMoveY(Transform* target, float end, float duration);
Tween DOLocalMoveZ(Transform* target, float end, float duration);
// Fast: the shortest way to the end orientation. FastBeyond360: the Euler angles themselves are tweened from the
// current ones, so an end of 720 about z turns twice.
enum class RotateMode { Fast, FastBeyond360 };

// World rotation to Euler angles in degrees or to a quaternion.
Tween DORotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* target, Quaternion end, float duration);
Tween DOLocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotateQuaternion(Transform* target, Quaternion end, float duration);
// Local scale to a vector or to the same value on every axis.
Tween DOScale(Transform* target, Vector3 end, float duration);
Tween DOScale(Transform* target, float end, float duration);

// Ties an existing tween to an object's life (the tween dies with it). A null or dead handle kills it at its next
// update.
template <typename T> Tween& SetLink(Tween& tween, const Handle<T>& owner) {
    return tween.SetLink([owner] { return owner.Alive(); });
}
Tween& SetLink(Tween& tween, Object* owner);

// Kills the tween, with its OnKill callback, as soon as the token is cancelled (at once if it already is).
Tween& SetCancellation(Tween& tween, const CancellationToken& token);

// A value tween through getter and setter that lives only as long as `owner`; its target is `owner`, so
// KillTweensOf(owner) ends it.
template <typename T, typename Getter, typename Setter>
Tween To(Object* owner, Getter getter, Setter setter, T end, float duration) {
    Handle<Object> h(owner);
    Tween t = Tweens::To<T>([h, getter] { return h.Alive() ? getter() : T{}; },
                            [h, setter](T v) {
                                if (h.Alive()) setter(v);
                            },
                            end, duration);
    t.SetTarget(owner);
    return SetLink(t, h);
}
// A float tween linked to a component.
Tween DOFloat(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);

// Calls fn after `seconds` unless the owner was destroyed first.
Tween DelayedCall(Object* owner, float seconds, std::function<void()> fn, bool unscaled = false);

// Kills every tween whose target is `target` without completing it (a scene object's tweens include those of its
// transform). Returns how many ended.
int KillTweensOf(const void* target, bool complete = false);
int KillTweensOf(SceneObject* target, bool complete = false);

} // namespace platform::TweenExtensions
