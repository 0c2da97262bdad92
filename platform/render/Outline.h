// An outline around the object's renderer: drawn as the same shape grown by `outlineWidth` pixels, behind it.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <cstdint>

namespace platform::render {

enum class OutlineMode : std::uint8_t {
    OutlineAll,
    OutlineVisible,
    OutlineHidden,
    OutlineAndSilhouette,
    SilhouetteOnly
};

class Outline : public Component {
public:
    Outline() { ListWhileEnabled(EnabledComponents<Outline>::List()); }

    OutlineMode outlineMode = OutlineMode::OutlineAll;
    Color outlineColor = Color::White();
    float outlineWidth = 2.0f; // pixels, clamped to [0, 64] when drawn

    // Whether this outline shows anything in the flat look: hidden-only outlines never do.
    bool Draws() const { return isActiveAndEnabled() && outlineWidth > 0 && outlineMode != OutlineMode::OutlineHidden; }
};

} // namespace platform::render
