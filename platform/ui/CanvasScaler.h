// Scales a canvas so that a layout made for a reference resolution (the portrait 1080x1920 screen) fits the real
// screen, matching its width, its height or a blend of both (interpolated in log space, so 0.5 is a fair middle).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace platform::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    // Used with ConstantPixelSize.
    float scaleFactor = 1;

    // The factor for a screen of the given size; never zero, negative or NaN.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    // The last factor worked out and what it was worked out from: layout and drawing ask for it several times a
    // frame, and it changes only with the screen or the fields above.
    struct Computed {
        ScaleMode mode;
        Vector2 reference, screen;
        float match, constant;
        float factor;
    };
    mutable std::optional<Computed> computed_;
};

} // namespace platform::ui
