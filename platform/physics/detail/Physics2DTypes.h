// Definitions and reports of the 2D physics world: body and collider definitions with defaults, and the trigger,
// contact and query results handed back to callers. Angles are in degrees, angular speeds in degrees per second.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/detail/PhysicsIds.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

enum class BodyType2D { Dynamic, Kinematic, Static };

// Force is continuous (applied over the next step, then cleared); Impulse changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

struct BodyDef2D {
    BodyType2D type = BodyType2D::Dynamic;
    Vector2 position;
    float angle = 0.0f;
    Vector2 velocity;
    float angularVelocity = 0.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool bullet = false; // continuous collision against other moving bodies
    bool enabled = true;
    std::uint64_t owner = 0; // the scene object this body belongs to, for mapping reports back
    void* userData = nullptr;

    static BodyDef2D Of(BodyType2D type, Vector2 position = {}, std::uint64_t owner = 0) {
        BodyDef2D d;
        d.type = type;
        d.position = position;
        d.owner = owner;
        return d;
    }
};

enum class ColliderShape2D { Circle, Box, Edge };

struct ColliderDef2D {
    ColliderShape2D shape = ColliderShape2D::Circle;
    Vector2 offset;              // circle and box centre in the body's frame
    float radius = 0.5f;         // circle
    Vector2 size{1.0f, 1.0f};    // box, full width and height
    float angle = 0.0f;          // box rotation in the body's frame
    std::vector<Vector2> points; // edge: two points make one segment, more a chain; edges are solid on both sides
    bool loop = false;           // edge with three or more points: close the chain
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;
    bool isTrigger = false;
    int layer = 0;
    bool enabled = true;
    std::uint64_t owner = 0;
    void* userData = nullptr;

    static ColliderDef2D Circle(float radius, Vector2 offset = {}) {
        ColliderDef2D d;
        d.radius = radius;
        d.offset = offset;
        return d;
    }
    static ColliderDef2D Box(Vector2 size, Vector2 offset = {}, float angle = 0.0f) {
        ColliderDef2D d;
        d.shape = ColliderShape2D::Box;
        d.size = size;
        d.offset = offset;
        d.angle = angle;
        return d;
    }
    static ColliderDef2D Edge(std::vector<Vector2> points, bool loop = false) {
        ColliderDef2D d;
        d.shape = ColliderShape2D::Edge;
        d.points = std::move(points);
        d.loop = loop;
        return d;
    }
};

// A collider as seen in a report: ids stay checkable after the objects are gone, the owners are copied.
struct ColliderRef2D {
    ColliderId2D collider;
    BodyId2D body;
    std::uint64_t owner = 0;
    std::uint64_t bodyOwner = 0;
    void* userData = nullptr;
    void* bodyUserData = nullptr;
};

enum class TouchPhase2D { Enter, Stay, Exit };

// One trigger overlap transition or continuation. When both colliders are triggers, `trigger` is the one with
// the lower id. A component layer delivers it to both sides.
struct TriggerEvent2D {
    TouchPhase2D phase = TouchPhase2D::Enter;
    ColliderRef2D trigger;
    ColliderRef2D other;
};

// One contact between two solid colliders; `a` has the lower collider id, the normal points from a to b.
// Point and normal are those of the last step the two touched.
struct ContactEvent2D {
    TouchPhase2D phase = TouchPhase2D::Enter;
    ColliderRef2D a;
    ColliderRef2D b;
    Vector2 point;
    Vector2 normal;
};

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    ColliderRef2D collider;
};

} // namespace platform::physics
