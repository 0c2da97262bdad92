/*
 * Setters and local shapes of the concrete 2D colliders: each setter stores its value, then
 * rebuilds the world shape through RefreshShape.
 */
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

namespace platform {

namespace {
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
} // namespace

void CircleCollider2D::SetRadius(float value) {
    radius_ = NonNegative(value);
    RefreshShape();
}

void BoxCollider2D::SetSize(Vector2 value) {
    size_ = {NonNegative(value.x), NonNegative(value.y)};
    RefreshShape();
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    RefreshShape();
}

// Edge takes just points, so the offset is added to a copy of them: point (0.5, 0) with offset (0,
// 1) becomes (0.5, 1).
physics::ColliderDef2D EdgeCollider2D::LocalShape() const {
    std::vector<Vector2> shifted = points_;
    for (auto& p : shifted)
        p = p + offset();
    return physics::ColliderDef2D::Edge(std::move(shifted));
}

} // namespace platform
