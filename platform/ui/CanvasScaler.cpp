/*
 * Computes the canvas scale from the screen size and the scaler's fields, and reuses the last
 * result while none of those inputs has changed.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace platform::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // Exact comparisons: a NaN field never matches, so it is worked out (and refused) every time.
    if (computed_ && computed_->mode == uiScaleMode && computed_->reference.x == referenceResolution.x &&
        computed_->reference.y == referenceResolution.y && computed_->screen.x == screen.x &&
        computed_->screen.y == screen.y && computed_->match == matchWidthOrHeight && computed_->constant == scaleFactor)
        return computed_->factor;
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        // A size of zero or less has no usable logarithm or ratio.
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        float t = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
        // A screen twice the reference width and half its height gives logs 1 and -1; at a match
        // of 0.5 they cancel to 0, a factor of 1.
        factor = std::exp2(logWidth + (logHeight - logWidth) * t);
    }
    // Catches a bad constant factor as well as a NaN or overflow from the blend.
    factor = std::isfinite(factor) && factor > 0 ? factor : 1.0f;
    computed_ = Computed{uiScaleMode, referenceResolution, screen, matchWidthOrHeight, scaleFactor, factor};
    return factor;
}

} // namespace platform::ui
