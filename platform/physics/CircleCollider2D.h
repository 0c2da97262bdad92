// A circle collider; the radius grows with the larger of the object's x and y scale.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // Negative or NaN radii are stored as 0.
    void SetRadius(float value);

protected:
    physics::ColliderDef2D LocalShape() const override { return physics::ColliderDef2D::Circle(radius_, offset()); }

private:
    float radius_ = 0.5f;
};

} // namespace platform
