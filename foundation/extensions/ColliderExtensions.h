// Null-safe helpers over 3D colliders: bounds tests, distances, random points, and the colliders (or their
// components) inside a collider's bounds or within a radius of its centre.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Kettlevane::Essentials {

class ColliderExtensions {
public:
    using Collider = platform::Collider;

    static bool ContainsPointInBounds(const Collider* c, platform::Vector3 point);
    // Squared distance / distance from point to the collider's closest point (0 without a collider).
    static float SqrDistanceToPoint(const Collider* c, platform::Vector3 point);
    static float DistanceToPoint(const Collider* c, platform::Vector3 point);
    // Overlap on all three axes, touching included; false when either is missing.
    static bool BoundsIntersects(const Collider* c, const Collider* other);
    // Uniform in the bounding box, drawn x, then y, then z from the game's generator.
    static platform::Vector3 GetRandomPointInsideBounds(const Collider* c);
    static std::vector<Collider*> GetCollidersWithinRadius(const Collider* c, float radius, int layerMask = -1);
    static bool IsActiveAndEnabled(const Collider* c) { return Exists(c) && c->isActiveAndEnabled(); }

    // The component of type T of each collider overlapping c's bounds (itself skipped when ignoreSelf).
    template <typename T> static std::vector<T*> GetComponentsInside(const Collider* c, bool ignoreSelf = true) {
        std::vector<T*> results;
        GetComponentsInside(c, results, ignoreSelf);
        return results;
    }
    template <typename T>
    static void GetComponentsInside(const Collider* c, std::vector<T*>& results, bool ignoreSelf = true) {
        results.clear();
        for (Collider* hit : Inside(c, ignoreSelf))
            if (T* found = hit->gameObject()->GetComponent<T>()) results.push_back(found);
    }
    template <typename T>
    static void GetComponentsInside(const Collider* c, std::unordered_set<T*>& results, bool ignoreSelf = true) {
        results.clear();
        for (Collider* hit : Inside(c, ignoreSelf))
            if (T* found = hit->gameObject()->GetComponent<T>()) results.insert(found);
    }
    // The first T on each overlapping collider's object or its parents, each once.
    template <typename T>
    static void GetInterfaceComponentsInside(const Collider* c, std::vector<T*>& results, bool ignoreSelf = true) {
        results.clear();
        for (Collider* hit : Inside(c, ignoreSelf)) {
            T* found = hit->gameObject()->GetComponentInParent<T>(true);
            if (found && std::find(results.begin(), results.end(), found) == results.end()) results.push_back(found);
        }
    }

private:
    static bool Exists(const Collider* c) { return c && !c->IsDestroyed(); }
    // The colliders overlapping c's bounding box on every layer.
    static std::vector<Collider*> Inside(const Collider* c, bool ignoreSelf);
};

} // namespace Kettlevane::Essentials
