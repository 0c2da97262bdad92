// The board's orthographic view: maps world points (x right, y up) to screen pixels (bottom-left origin, y up, as
// the input reports them) and back. With a renderer camera on the same object it uses that camera's mapping;
// without one (headless tools) it fits WorldHeight units into the given screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace gameplay {

class BoardCamera : public platform::Component {
public:
    platform::Vector3 Center{0, 0, 0};
    // World units shown across the screen's height.
    float WorldHeight = 24;
    int ScreenWidth = 540, ScreenHeight = 960;

    static BoardCamera* Instance();
    float PixelsPerUnit() const;
    platform::Vector2 WorldToScreenPoint(platform::Vector3 world) const;
    platform::Vector3 ScreenToWorldPoint(platform::Vector2 screen) const;
    // The ray a tap at a screen point casts into the board: the renderer camera's ray when there is one, else a ray
    // along +z from RayDepth units in front of the board plane.
    platform::Ray ScreenPointToRay(platform::Vector2 screen) const;
    static constexpr float RayDepth = 10;
};

} // namespace gameplay
