// The shared game library's static toolbox: the clock in whole seconds, hours and days since 1970-01-01 UTC that
// saves and events use, colour darkening, vector quantising and setting a layer on a whole object tree.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Animator.h"
#include "platform/text/DateTime.h"

#include <cstdint>

namespace Kettlevane::Essentials {

class GameUtils {
public:
    // Whole seconds since 1970 (rounded down; 0 before 1970, saturated past 2106).
    static std::uint32_t CurrentTimeInSeconds();
    // Whole UTC days since 1970: a new day starts at 00:00 UTC.
    static std::uint32_t CurrentDay();
    // Whole UTC hours since 1970 (saturated to the 32-bit range).
    static std::int32_t CurrentHour();
    // The same, at a given instant.
    static std::uint32_t TimeInSecondsAt(platform::DateTime utc);
    static std::int32_t HourAt(platform::DateTime utc);

    // Whether a pointer is over an interface element: any touch, in order, by its finger id; without touches the
    // mouse. When true, go is the event system's selected object (none without a selection); else none.
    static bool IsPointerOverUIGameObject(platform::SceneObject*& go);

    // r, g and b times 1 - clamp(percent / 100, 0, 1); alpha unchanged.
    static platform::Color DarkenColor(platform::Color color, float percent);
    // Each component to the nearest multiple of quant, halves to even; unchanged for a zero or NaN quant.
    static platform::Vector3 Quantize(platform::Vector3 vec, float quant);
    // The layer numbered log2 of the mask (its highest set bit) on the object and every descendant, active or
    // not. A mask of 0 names no layer and changes nothing.
    static void SetLayerRecursively(platform::SceneObject* gameObject, platform::LayerMask layerMask);
    // Whether the animator has a parameter of any type named exactly paramName.
    static bool ContainsAnimation(const platform::render::Animator* animator, std::string_view paramName);
};

} // namespace Kettlevane::Essentials
