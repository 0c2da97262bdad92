/*
 * Maps layer names to bit positions through one shared table of 32 strings, built from the
 * defaults on first use and edited in place afterwards.
 */
#include "platform/core/LayerMask.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = Defaults();
    return n;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 with the default names.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    LayerMask mask;
    // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48 by default, and adding an
    // unknown name still gives 48.
    for (auto n : list)
        if (int layer = NameToLayer(n); layer >= 0) mask.value |= 1u << layer;
    return mask;
}

void LayerMask::Reset() {
    names() = Defaults();
}

} // namespace platform
