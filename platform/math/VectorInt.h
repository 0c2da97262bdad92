// Integer grid vectors (cell coordinates, wall positions), usable as hash-map keys. Arithmetic wraps on overflow
// instead of being undefined.
#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

namespace detail {
// Unsigned addition is defined modulo 2^32, and the cast back brings the result into int range:
// the largest int plus 1 gives the smallest.
constexpr int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// The low 32 bits of a product are the same for signed and unsigned operands, so negative factors
// work: -2 times 3 still gives -6.
constexpr int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
} // namespace detail

// Equality and the std::hash specialisation below both use x and y; a new field has to go into
// both for map lookups to stay correct.
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vector2Int operator+(Vector2Int o) const { return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y)}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y)}; }
    constexpr Vector2Int operator*(int s) const { return {detail::WrapMul(x, s), detail::WrapMul(y, s)}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Explicit because a float holds every integer exactly only up to 16777216 in magnitude;
    // larger coordinates may be rounded.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    // Leaving out z puts the cell on layer 0.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const {
        return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y), detail::WrapAdd(z, o.z)};
    }
    constexpr Vector3Int operator-(Vector3Int o) const {
        return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y), detail::WrapSub(z, o.z)};
    }
    constexpr Vector3Int operator*(int s) const {
        return {detail::WrapMul(x, s), detail::WrapMul(y, s), detail::WrapMul(z, s)};
    }
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr explicit operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
};

} // namespace platform

// Lets the type be a key in unordered containers without naming a hasher. It must be visible
// before the first such use.
template <> struct std::hash<platform::Vector2Int> {
    std::size_t operator()(platform::Vector2Int v) const noexcept {
        // x fills the upper half and y the lower, so different vectors give different 64-bit
        // values: (1, 2) becomes 4294967298. The cast to 32 unsigned bits comes first, since a
        // negative y widened directly would set the upper half and wipe out x.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                          static_cast<std::uint32_t>(v.y));
    }
};

template <> struct std::hash<platform::Vector3Int> {
    std::size_t operator()(platform::Vector3Int v) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        // Three ints are 96 bits and cannot be packed into 64, so they are mixed one after
        // another. Multiplying after each step makes the order of the components count. Different
        // vectors may still collide, and operator== then tells them apart.
        for (int c : {v.x, v.y, v.z})
            h = (h ^ static_cast<std::uint32_t>(c)) * 1099511628211ull;
        // Where size_t has 32 bits, only the lower half of the mix is kept.
        return static_cast<std::size_t>(h);
    }
};
