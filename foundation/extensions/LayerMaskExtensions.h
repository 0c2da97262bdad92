// Layer-mask tests as the board mechanics use them.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/LayerMask.h"

#include <cstdint>

namespace Kettlevane::Essentials {

class LayerMaskExtensions {
public:
    // True when the mask's integer value equals `layer` (kept for the data authored against it), or when the bit
    // (layer mod 32) is set.
    static constexpr bool IsInLayerMask(platform::LayerMask layerMask, int layer) {
        if (static_cast<std::int64_t>(static_cast<std::int32_t>(layerMask.value)) == layer) return true;
        return ((layerMask.value >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) != 0;
    }
};

} // namespace Kettlevane::Essentials
