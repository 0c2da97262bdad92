// Where content sits inside a larger box: world-space text, interface text and layout groups.
#pragma once

#include <cstdint>

namespace platform {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace platform
