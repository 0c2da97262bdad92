// An axis-aligned box collider in the object's local space (full width and height).
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Negative or NaN components are stored as 0.
    void SetSize(Vector2 value);

protected:
    physics::ColliderDef2D LocalShape() const override { return physics::ColliderDef2D::Box(size_, offset()); }

private:
    Vector2 size_{1.0f, 1.0f};
};

} // namespace platform
