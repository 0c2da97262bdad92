// Linear RGBA colour with float channels in [0, 1], and its 8-bit form.
#pragma once

#include <cstdint>

#include "platform/math/Mathf.h"
#include "platform/math/detail/Vector4.h"

namespace platform {

// Holds a colour as four floats and supplies the arithmetic, blending and conversions around it.
// Nothing here clamps the stored channels, so sums and scaled colours may leave [0, 1] until
// Color32::From clamps them. The operators treat alpha like any other channel, while Darken and
// WithAlpha deal with it separately. Equality is exact, so a computed colour may differ from a
// constant through rounding.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Slightly warm rather than pure: the green and blue channels are 235/255 and 4/255.
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value in [0, 1].
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // Hue wraps, so 1.25 equals 0.25; saturation, value and alpha are used as given.
    static Color HSVToRGB(float h, float s, float v, float alpha = 1.0f);
    // Multiplies the RGB channels by (1 - amount), keeping alpha.
    constexpr Color Darken(float amount) const {
        float k = 1.0f - Mathf::Clamp01(amount);
        return {r * k, g * k, b * k, a};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false and no change on bad text.
    static bool TryParseHtmlString(const char* text, Color& out);
};

// Stores a colour in four bytes, opaque black by default. From clamps and rounds to the nearest
// step, so 0.5 becomes 127.5 + 0.5 = 128 and 1 becomes 255.5, cut to 255. Converting bytes to
// Color and back returns the same bytes.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static constexpr Color32 From(Color c) {
        auto q = [](float f) { return static_cast<std::uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace platform
