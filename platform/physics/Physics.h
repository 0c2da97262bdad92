// 3D queries of the running engine over collider components: ray casts, box casts and overlaps with layer masks.
// One query scene per engine (dropped when the engine ends). Before every query the pose, layer and rigidbody of
// each enabled collider are read from its object, so a query always sees the transforms as they are now; this is
// one pass over the enabled colliders, cheap for the boards this engine runs and never stale.
// Hits are nearest first (equal distances by collider creation), overlaps by collider creation.
#pragma once

#include "platform/math/Ray.h"
#include "platform/physics/Layers.h"
#include "platform/physics/detail/PhysicsScene3D.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's attached rigidbody, null if none
    // The rigidbody's transform when there is one, else the collider's.
    Transform* transform = nullptr;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

class Physics {
public:
    static constexpr int AllLayers = physics::AllLayers;
    static constexpr float Unlimited = Mathf::Infinity;

    static bool Raycast(const Ray& ray, float maxDistance = Unlimited, int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Unlimited, int layerMask = AllLayers);
    // Writes at most hits.size() hits (the nearest) and returns how many.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = Unlimited,
                               int layerMask = AllLayers);
    template <std::size_t N> static int RaycastNonAlloc(const Ray& ray, RaycastHit (&hits)[N],
                                                        float maxDistance = Unlimited, int layerMask = AllLayers) {
        return RaycastNonAlloc(ray, std::span<RaycastHit>(hits, N), maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Unlimited, int layerMask = AllLayers);
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::Identity(),
                                              float maxDistance = Unlimited, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(),
                                             int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);

    // Reads every enabled collider's pose from its object (queries do this themselves).
    static void SyncTransforms();
    static physics::PhysicsScene3D& scene();
    // Drops the scene and the collider list (engine shutdown, tests).
    static void Reset();

private:
    friend class Collider;
    static void Register(Collider* c);
    static void Unregister(Collider* c);
};

} // namespace platform
