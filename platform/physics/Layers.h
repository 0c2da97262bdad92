// Physics layers 0..31 and int layer masks (bit n set means layer n is included).
#pragma once

#include <cstdint>

namespace platform::physics {

inline constexpr int MaxLayers = 32;
inline constexpr int AllLayers = -1;

constexpr bool IsValidLayer(int layer) {
    return layer >= 0 && layer < MaxLayers;
}

// Shifts an unsigned copy so layer 31 stays defined.
constexpr bool LayerInMask(int layer, int mask) {
    return IsValidLayer(layer) && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

constexpr int MaskOf(int layer) {
    return IsValidLayer(layer) ? static_cast<int>(static_cast<std::uint32_t>(1u) << layer) : 0;
}

// Which layer pairs may collide or trigger each other; every pair collides until told otherwise.
class LayerCollisionMatrix {
public:
    // Out-of-range layers are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        if (!IsValidLayer(a) || !IsValidLayer(b)) return;
        SetBit(a, b, ignore);
        SetBit(b, a, ignore);
    }
    bool GetIgnoreLayerCollision(int a, int b) const {
        if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
        return ((ignored_[a] >> b) & 1u) != 0;
    }
    bool Collides(int a, int b) const { return IsValidLayer(a) && IsValidLayer(b) && !GetIgnoreLayerCollision(a, b); }
    // Mask of the layers that collide with `layer`.
    int CollisionMask(int layer) const { return IsValidLayer(layer) ? static_cast<int>(~ignored_[layer]) : 0; }

private:
    void SetBit(int row, int column, bool on) {
        std::uint32_t bit = static_cast<std::uint32_t>(1u) << column;
        ignored_[row] = on ? (ignored_[row] | bit) : (ignored_[row] & ~bit);
    }
    std::uint32_t ignored_[MaxLayers] = {};
};

} // namespace platform::physics
