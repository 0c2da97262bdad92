// A coloured rectangle or circle drawn by the debug view at its object's world position, scaled by the lossy scale.
// It stands in for real renderers until they exist.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace app {

struct DebugShape : platform::Component {
    enum class Kind { Rect, Circle };
    Kind kind = Kind::Rect;
    platform::Color colour = platform::Color::White();
    // World units before scale: width and height for a rect, diameter (x) for a circle.
    platform::Vector2 size{1, 1};
    // Larger draws later (on top).
    int order = 0;

    DebugShape() = default;
    DebugShape(Kind k, platform::Color c, platform::Vector2 s, int o = 0) : kind(k), colour(c), size(s), order(o) {}
};

} // namespace app
