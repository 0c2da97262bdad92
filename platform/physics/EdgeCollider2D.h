// A chain of line segments through points of the object's local space, solid on both sides; fewer than two
// points make no shape.
#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);
    int pointCount() const { return static_cast<int>(points_.size()); }

protected:
    physics::ColliderDef2D LocalShape() const override;

private:
    std::vector<Vector2> points_{Vector2{-0.5f, 0.0f}, Vector2{0.5f, 0.0f}};
};

} // namespace platform
