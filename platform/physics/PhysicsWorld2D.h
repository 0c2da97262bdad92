// A 2D physics world: bodies, colliders, a layer collision matrix, triggers and contacts reported after each
// step, and circle overlap and ray queries.
//
// Reports. Step() simulates, then works out what touches and only then raises its events, so handlers may change
// the world freely (they must not call Step). Contacts between solid colliders come first, ordered by the pair's
// collider ids (lower id first); a touch that began and ended within one step is reported as Enter then Exit.
// Triggers follow, ordered by trigger id, then other id. Trigger overlaps are computed by shape tests after every
// step, not by the simulation's contacts, so kinematic bodies are seen by static triggers, changing a body's type
// never causes a false Exit, and each pair gets exactly one Enter, a Stay every step in between, and one Exit
// (also when a collider is disabled or destroyed: the Exit comes with the next step). A trigger pair needs an
// enabled collider on an enabled body on each side, two different bodies that are not both static, and layers
// that collide in the matrix.
#pragma once

#include "platform/core/Event.h"
#include "platform/physics/Layers.h"
#include "platform/physics/detail/Physics2DTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::physics {

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Vector2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    // Whether overlap and ray queries report trigger colliders (they do by default).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Advances the simulation by dt seconds (dt >= 0), then raises the contact and trigger reports. Step(0)
    // moves nothing but still reports what teleports changed.
    void Step(float dt);
    // Where a report handler's exception goes. Without a sink it escapes Step and the step's later reports are
    // dropped; with one, it is handed over and the other reports are still raised.
    void SetHandlerErrorSink(std::function<void(std::exception_ptr)> sink) { errorSink_ = std::move(sink); }

    // Bodies. Functions taking a body id throw ArgumentException when it is not valid.
    BodyId2D CreateBody(const BodyDef2D& def = {});
    void DestroyBody(BodyId2D body); // with its colliders; an invalid id is ignored
    bool IsValid(BodyId2D body) const;
    size_t BodyCount() const;

    // Setting the position or angle teleports the body; reading gives the simulated pose. A teleport wakes the body
    // unless `wake` is false: a resting kinematic body moved that way stays asleep and costs the step nothing, while
    // queries and trigger areas still find it where it now is (nothing it lands on is pushed until it wakes).
    Vector2 Position(BodyId2D body) const;
    void SetPosition(BodyId2D body, Vector2 position, bool wake = true);
    float Angle(BodyId2D body) const;
    void SetAngle(BodyId2D body, float degrees, bool wake = true);
    Vector2 Velocity(BodyId2D body) const;
    void SetVelocity(BodyId2D body, Vector2 velocity);
    float AngularVelocity(BodyId2D body) const;
    void SetAngularVelocity(BodyId2D body, float degreesPerSecond);
    // Acts on dynamic bodies only, like the simulation itself.
    void AddForce(BodyId2D body, Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    BodyType2D Type(BodyId2D body) const;
    void SetType(BodyId2D body, BodyType2D type);
    float GravityScale(BodyId2D body) const;
    void SetGravityScale(BodyId2D body, float scale);
    // A body with its rotation fixed never turns, whatever touches it.
    void SetFixedRotation(BodyId2D body, bool fixed);
    bool BodyEnabled(BodyId2D body) const;
    void SetBodyEnabled(BodyId2D body, bool enabled);
    bool IsAwake(BodyId2D body) const;
    std::uint64_t BodyOwner(BodyId2D body) const;
    // The body's colliders in creation order; valid until one is added to or removed from the body.
    std::span<const ColliderId2D> Colliders(BodyId2D body) const;
    void* BodyUserData(BodyId2D body) const;

    // Colliders. Functions taking a collider id throw ArgumentException when it is not valid.
    ColliderId2D CreateCollider(BodyId2D body, const ColliderDef2D& def);
    void DestroyCollider(ColliderId2D collider); // an invalid id is ignored
    bool IsValid(ColliderId2D collider) const;
    BodyId2D ColliderBody(ColliderId2D collider) const;
    ColliderRef2D Ref(ColliderId2D collider) const;
    // The reference stays valid until a collider is created or its shape is changed.
    const ColliderDef2D& Definition(ColliderId2D collider) const;

    bool ColliderEnabled(ColliderId2D collider) const;
    void SetColliderEnabled(ColliderId2D collider, bool enabled);
    bool IsTrigger(ColliderId2D collider) const;
    void SetIsTrigger(ColliderId2D collider, bool isTrigger);
    int Layer(ColliderId2D collider) const;
    void SetLayer(ColliderId2D collider, int layer); // 0..31, else ArgumentOutOfRangeException
    void SetFriction(ColliderId2D collider, float friction);
    void SetBounciness(ColliderId2D collider, float bounciness);
    // Rebuilds the collider's shape (offset, radius, size, points) keeping its id, flags and layer.
    void SetShape(ColliderId2D collider, const ColliderDef2D& shape);

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    const LayerCollisionMatrix& Matrix() const { return matrix_; }

    // Colliders overlapping the circle on the layers of the mask. Writes at most maxResults ids and returns how
    // many it wrote: the lowest ids when there are more. The Nearest form writes the nearest ones, nearest first
    // (distance from the centre to the collider's surface, 0 inside; ties by id).
    int OverlapCircle(Vector2 center, float radius, int layerMask, ColliderId2D* results, int maxResults) const;
    int OverlapCircle(Vector2 center, float radius, int layerMask, std::span<ColliderId2D> results) const {
        return OverlapCircle(center, radius, layerMask, results.data(), static_cast<int>(results.size()));
    }
    int OverlapCircleNearest(Vector2 center, float radius, int layerMask, ColliderId2D* results, int maxResults) const;

    // Nearest collider hit by the segment from origin along direction for distance units. A ray that starts
    // inside a shape does not hit that shape.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                        int layerMask = AllLayers) const;

    // Whether steps make contact reports (the default). Without them the world still follows which pairs touch,
    // so that reports taken up again go on from the pairs' true state, but reads no contact points and raises no
    // ContactReported.
    void SetContactReportsWanted(bool wanted);

    // Raised after each step, in the order described above.
    Event<const ContactEvent2D&> ContactReported;
    Event<const TriggerEvent2D&> TriggerReported;

    struct Impl; // private state, opaque to users

private:
    std::unique_ptr<Impl> impl_;
    LayerCollisionMatrix matrix_;
    bool queriesHitTriggers_ = true;
    bool delivering_ = false;
    std::function<void(std::exception_ptr)> errorSink_;

    template <typename E> void Deliver(const Event<const E&>& event, const std::vector<E>& reports);
};

} // namespace platform::physics
