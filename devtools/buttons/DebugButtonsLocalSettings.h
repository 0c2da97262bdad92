// The look and motion of the floating debug buttons. The defaults are those of a new settings asset, and serve as
// fallbacks wherever a button runs without one.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>

namespace devtools {

struct DebugButtonsLocalSettings {
    // The template every button is cloned from (a canvas group, a rect and a text label on a BaseDebugButton).
    std::string DebugButtonTemplate;
    platform::Vector2 ButtonSize{40, 40};
    platform::Vector3 DefaultButtonPosition{0, 0, 0};
    float HideDistanceY = -1200;
    float HideSpeedPerFrame = 100;
    int HideStepDelayMs = 1;
    float MaxDragScale = 1.5f;
    float ScaleStepDrag = 0.2f;
    float LerpDuration = 0.1f;
    int ShowInteractiveDelayMs = 500;
    float OrientationCheckIntervalSeconds = 1;
};

} // namespace devtools
