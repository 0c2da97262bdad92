/*
 * Shapes a rod between two points, plays the take-down of a link as a chain of tweens, and knocks
 * planks off a customer's crate. The take-down gives its callbacks handles and copied values, so
 * each stage looks its objects up again and skips those that are gone. Updates of the left
 * ornament's tweens drive the rod's shape through CalculateConnectorLengthAndRotation. The crate
 * component stands apart from this: its plank list is the hit counter, and destroyed_ makes the
 * break happen once.
 */
#include "mechanics/customers/CustomerConnector.h"

#include "foundation/extensions/AnimatorExtensions.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/core/Templates.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <limits>

namespace mechanics::customers {

using platform::Handle;
using platform::SceneObject;
using platform::Vector3;

void CustomerConnector::CalculateConnectorLengthAndRotation(SceneObject* connector, Vector3 pos, Vector3 targetPos,
                                                            Vector3 up) {
    if (!connector) return;
    platform::Transform* rod = connector->transform();
    const Vector3 d = targetPos - pos;
    // This fixes only where the rod points; the roll about its own axis is still arbitrary, and
    // the steps below settle it.
    const platform::Quaternion along = platform::Quaternion::FromToRotation(Vector3::Up(), d);
    rod->SetRotation(along);
    Vector3 r = rod->right();
    const float length2 = d.SqrMagnitude();
    // Coinciding points give no axis, and dividing by their zero length would fill the rotation
    // with invalid numbers.
    if (length2 >= std::numeric_limits<float>::denorm_min()) {
        const Vector3 axis = d * (1.0f / std::sqrt(length2));
        // Both vectors are flattened onto the plane across the rod, so turning one into the other
        // rolls the rod without tilting it off its line.
        up = up - axis * Vector3::Dot(up, axis);
        r = r - axis * Vector3::Dot(r, axis);
    }
    // An up vector nearly parallel to the rod flattens to almost nothing and names no roll, so the
    // first rotation stays.
    if (up.SqrMagnitude() > 0.001f && r.SqrMagnitude() > 0.001f) {
        platform::Quaternion turn = platform::Quaternion::FromToRotation(r, up);
        // Either side of the rod may face up, so the shorter roll wins: a turn of 150 degrees
        // becomes one of 30 degrees towards the opposite direction.
        if (platform::Quaternion::Angle(platform::Quaternion::Identity(), turn) > 90.0f)
            turn = platform::Quaternion::FromToRotation(r, up * -1.0f);
        rod->SetRotation(turn * along);
    }
    // Half the distance goes into the y scale, so a mesh two units tall spans the gap: points 3
    // apart give 1.5.
    rod->SetLocalScale({0.25f, std::sqrt(length2) * 0.5f, 0.25f});
}

namespace {
// Moves `object` to `to`, then runs `done` (when the object still exists); `step` runs on every update.
void MoveTo(Handle<SceneObject> object, Vector3 to, float seconds, platform::Ease ease, std::function<void()> done,
            std::function<void()> step) {
    platform::Tweens::To<Vector3>([object]() { return object.Alive() ? object->transform()->position() : Vector3{}; },
                                  [object](Vector3 p) {
                                      if (SceneObject* o = object.Get()) o->transform()->SetPosition(p);
                                  },
                                  to, seconds)
        .SetEase(ease)
        .SetLink([object]() { return object.Alive(); })
        .OnUpdate(step)
        .OnComplete([object, done]() {
            // The object can vanish before the completion runs, and the next stage must not start
            // for it.
            if (object.Alive() && done) done();
        });
}
} // namespace

void CustomerConnector::PlayConnectionAnimation(SceneObject* from, SceneObject* to, SceneObject* connector) {
    // An incomplete set cannot be animated, so whatever is left of it is destroyed at once. The
    // method thus disposes of the objects it is given on this path too.
    if (!connector || !from || !to) {
        for (SceneObject* o : {from, to, connector})
            if (o) platform::Object::Destroy(o);
        return;
    }
    // The rod is detached so that a parent which moves or is destroyed during the animation does
    // not take it along.
    connector->transform()->SetParent(nullptr, true);
    // Sides go by world x, not by argument order: with from at 2 and to at -1, to is the left one.
    // On equal x, to also counts as left.
    SceneObject* leftOne = from->transform()->position().x < to->transform()->position().x ? from : to;
    SceneObject* rightOne = leftOne == from ? to : from;
    const Vector3 leftPos = leftOne->transform()->position() - Vector3(1, 0, 0) + from->transform()->up();
    const Vector3 rightPos = rightOne->transform()->position() + Vector3(1, 0, 0) + to->transform()->up();
    const Vector3 centerPoint = (leftPos + rightPos) * 0.5f;
    centerPoint_ = centerPoint;
    Handle<SceneObject> left(leftOne), right(rightOne), rod(connector);
    Handle<CustomerConnector> self(this);
    const std::string burst = DestroyFX;
    auto shape = [left, right, rod, self]() {
        SceneObject* l = left.Get();
        SceneObject* r = right.Get();
        SceneObject* c = rod.Get();
        CustomerConnector* shaper = self.Get();
        if (!l || !c || !shaper) return;
        c->transform()->SetPosition(l->transform()->position());
        const Vector3 back{0, 0, 0.1f};
        // Without a right ornament the target falls back to the left one, so the distance is zero
        // and the rod shrinks to no length.
        const Vector3 target = r ? r->transform()->position() : l->transform()->position();
        shaper->CalculateConnectorLengthAndRotation(c, l->transform()->position() - back, target - back,
                                                    l->transform()->forward());
    };
    // Both ornaments use the same stage times, so they meet together: 0.13 + 0.2 + 0.12 = 0.45
    // seconds. Only the left chain carries the shape step, which keeps the rod from being reshaped
    // twice per update.
    platform::Tweens::DelayedCall(SpreadDelaySeconds, [left, right, rod, leftPos, rightPos, centerPoint, burst,
                                                       shape]() {
        MoveTo(
            left, leftPos, SpreadSeconds, platform::Ease::OutCubic,
            [left, rod, centerPoint, shape]() {
                MoveTo(
                    left, centerPoint, JoinSeconds, platform::Ease::InCubic,
                    [left, rod]() {
                        if (SceneObject* c = rod.Get()) platform::Object::Destroy(c);
                        if (SceneObject* l = left.Get()) platform::Object::Destroy(l);
                    },
                    shape);
            },
            shape);
        MoveTo(right, rightPos, SpreadSeconds, platform::Ease::OutCubic,
               [right, centerPoint, burst]() {
                   MoveTo(right, centerPoint, JoinSeconds, platform::Ease::InCubic,
                          [right, centerPoint, burst]() {
                              // The burst hangs on the right ornament's arrival alone, so it
                              // appears once for the pair.
                              if (!burst.empty() && platform::Templates::Contains(burst))
                                  if (SceneObject* fx =
                                          platform::Instantiate(burst, centerPoint, platform::Quaternion::Identity()))
                                      platform::Object::Destroy(fx, 2.0f);
                              if (SceneObject* r = right.Get()) platform::Object::Destroy(r);
                          },
                          {});
               },
               {});
    });
}

// With two planks, the first two calls return false, the third breaks the crate and returns true,
// and later calls return false.
bool CustomerCrateComponent::RemovePlank() {
    if (destroyed_) return false;
    gameplay::SoundManager* sound = gameplay::SoundManager::Instance();
    if (!Planks.empty()) {
        if (sound) sound->PlayWoodenCrateSound();
        if (auto* animator = Anim.Get()) animator->SetTrigger("Destroy");
        Handle<SceneObject> last = Planks.back();
        // The entry goes even if its plank object is already gone, so a hit is used up and the
        // list shrinks either way.
        Planks.pop_back();
        if (SceneObject* plank = last.Get()) {
            if (auto* animator = plank->GetComponent<platform::render::Animator>())
                Kettlevane::Essentials::AnimatorExtensions::SetBoolParameter(animator, "Destroy", true);
            platform::Object::Destroy(plank, 0.7f);
        }
        return false;
    }
    // Set at once, because the crate object can live on for DestroyFXDelay and calls in that time
    // must not break it again.
    destroyed_ = true;
    if (sound) sound->PlayWoodenCrateSound();
    Handle<SceneObject> crate(gameObject());
    if (DestroyFX.Alive()) {
        Handle<SceneObject> fx = DestroyFX;
        platform::Tweens::DelayedCall(DestroyFXDelay, [crate, fx]() {
            SceneObject* c = crate.Get();
            if (!c) return;
            if (SceneObject* f = fx.Get()) {
                // The effect leaves the crate before the crate is destroyed; as a child it would
                // go with it.
                f->transform()->SetParent(nullptr, true);
                f->SetActive(true);
            }
            platform::Object::Destroy(c);
        });
    } else {
        platform::Object::Destroy(gameObject());
    }
    return true;
}

void CustomerCrateComponent::ForceOpen() {
    // The loop ends because a standing crate loses one entry per call. The call after it is the
    // one that breaks the crate.
    while (!Planks.empty())
        RemovePlank();
    RemovePlank();
}

} // namespace mechanics::customers
