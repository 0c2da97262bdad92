// One finger on the screen during a frame. Positions are screen pixels with the origin at the bottom-left corner.
#pragma once

#include "platform/math/Vector2.h"

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

} // namespace platform::input
