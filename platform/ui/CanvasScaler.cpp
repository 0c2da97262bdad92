#include "platform/ui/CanvasScaler.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace platform::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        float t = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
        factor = std::exp2(logWidth + (logHeight - logWidth) * t);
    }
    return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

} // namespace platform::ui
