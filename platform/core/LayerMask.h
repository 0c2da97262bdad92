// Named layers (0..31) and masks of them, for physics queries and render filters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(); }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }

    // -1 for an unknown name. Built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer (out-of-range indices are ignored); game code names its own layers at start-up.
    static void SetLayerName(int layer, std::string name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

} // namespace platform
