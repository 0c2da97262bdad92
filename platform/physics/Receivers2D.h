// Trigger and collision messages of the 2D physics, delivered after each physics step to every component that
// implements these on the collider's object and on the object of its attached rigidbody, disabled components
// included (destroyed ones never). A collider that is disabled or deactivated gets its Exit at the next step.
// Override the hooks you need; the others do nothing, like the component hooks.
#pragma once

#include "platform/core/LiveInstances.h"
#include "platform/math/Vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// A solid contact as seen from one side: `otherCollider` is the receiver's own collider, `collider` the one it
// touched. The normal points from the other collider towards the receiver's.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;      // the touched collider's body, null when static
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, null when static
    Vector2 point;
    Vector2 normal;
};

class ITriggerReceiver2D {
public:
    virtual ~ITriggerReceiver2D() = default;
    // `other` is the collider on the far side of the overlap.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// Counts its receivers: with none in existence, the step leaves its contact reports out.
class ICollisionReceiver2D : public LiveInstances<ICollisionReceiver2D> {
public:
    virtual ~ICollisionReceiver2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

} // namespace platform
