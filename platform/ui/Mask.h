// Clips the children of an object to its rectangle, for drawing and for raycasts. Mask may hide its own graphic;
// RectMask2D has none. Clipping is rectangular for both.
#pragma once

#include "platform/core/Component.h"

namespace platform::ui {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Component {};

} // namespace platform::ui
