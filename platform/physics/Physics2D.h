// The 2D physics of the running engine: one PhysicsWorld2D per engine (scenes share it; it is made on first use and
// dropped when the engine ends), its settings and queries in terms of collider components.
//
// Each physics step (Simulate, called by the engine's standard systems in the Fixed phase): transforms that were
// moved since the last step are pushed into their bodies, the world steps, the simulated poses are written back to
// the transforms, and then the trigger and collision reports of the step are delivered to the components that
// implement ITriggerReceiver2D / ICollisionReceiver2D. A report whose collider was destroyed before delivery is
// dropped, and destroyed receivers are skipped. Queries see the bodies as of the last step or SyncTransforms().
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <cstddef>
#include <span>

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

// A ray hit in component terms; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = physics::AllLayers;

    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Colliders overlapping the circle on the mask's layers; writes at most results.size() (the lowest collider ids
    // when there are more) and returns how many.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = AllLayers);
    template <std::size_t N> static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D* (&results)[N],
                                                              int layerMask = AllLayers) {
        return OverlapCircleNonAlloc(point, radius, std::span<Collider2D*>(results, N), layerMask);
    }
    // The same, nearest first (distance to the collider's surface, 0 inside).
    static int OverlapCircleNearestNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                            int layerMask = AllLayers);
    // The overlapping collider with the lowest id, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1.0e6f, int layerMask = AllLayers);

    // Pushes moved transforms and changed object layers into the world now (also done before every step).
    static void SyncTransforms();
    // One physics step of dt seconds as described above.
    static void Simulate(float dt);

    // The world itself, made on first use.
    static physics::PhysicsWorld2D& world();
    // Drops the world and everything known about colliders. Only between engines: components still alive keep
    // ids of the dropped world.
    static void Reset();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static void WriteBack();
    static void Deliver();
    static int MapResults(const physics::ColliderId2D* ids, int n, Collider2D** results);
};

} // namespace platform
